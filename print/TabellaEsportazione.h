#pragma once
// A calculation's detail or a reference table as cells that know their kind, so that each
// export keeps numbers as numbers and dates as dates (the spreadsheet file) while the text
// forms follow Italian use (the CSV file).

#include "comune/Esatto.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

struct CellaEsportazione
{
    enum class Tipo { Testo, Numero, Data, Mese };

    Tipo tipo = Tipo::Testo;
    QString testo;
    Esatto numero;
    int decimali = 2;
    QDate data;                 // a date, or any day of the month of a Mese cell
    // Beside a number on screen, on paper and in the spreadsheet's display format ("€ ",
    // "L. " before an amount, " %" after a percentage); the CSV file keeps the bare number.
    QString prefisso, suffisso;

    CellaEsportazione() = default;
    // A text: the notes of "Metodo e fonti" are mostly texts.
    CellaEsportazione(const QString& testo);   // NOLINT(google-explicit-constructor)

    static CellaEsportazione daTesto(const QString& testo);
    static CellaEsportazione daNumero(const Esatto& numero, int decimali);
    // A value held as a double (rows, print tables): the shortest decimal that prints it.
    static CellaEsportazione daDouble(double numero, int decimali);
    static CellaEsportazione daData(const QDate& data);
    // An amount in euro (2 decimals) or lire (0), with its currency sign.
    static CellaEsportazione daImporto(const Esatto& importo, int decimali);
    static CellaEsportazione daPercento(const Esatto& percento, int decimali);
    // A month: a date in the spreadsheet, "Gennaio 2026" in every text form.
    static CellaEsportazione daMese(const QDate& mese);

    // The cell as the CSV file writes it: "1234,56" (no grouping, so spreadsheets read it
    // as a number), "31/12/2024", or the text itself.
    QString testoCsv() const;
};

// The fewest decimals, from `minimi` to `massimi`, that write a value whole (75, 62,5; a
// linking coefficient 1,214 or 1,0009): what a reader sees as the figure itself.
int gfDecimaliNecessari(const Esatto& valore, int minimi, int massimi);
// A share in percent as every report writes it: "75 %", "62,5 %".
QString gfTestoPercento(const Esatto& percento);

struct TabellaEsportazione
{
    QString titolo;                                  // first line of a print, the file's title
    QString foglio;                                  // sheet name (31 characters at most); empty: the title
    QStringList intestazione;                        // one header per column
    QList<QList<CellaEsportazione>> righe;
    // "Metodo e fonti": label and value (the data and results as numbers and dates, the
    // method as texts).
    QList<QPair<QString, CellaEsportazione>> note;
};
