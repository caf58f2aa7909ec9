#pragma once
// A calculation's detail or a reference table as cells that know their kind, so that each
// export keeps numbers as numbers and dates as dates (the spreadsheet file) while the text
// forms follow Italian use (the CSV file).

#include "app/Esatto.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

struct CellaEsportazione
{
    enum class Tipo { Testo, Numero, Data };

    Tipo tipo = Tipo::Testo;
    QString testo;
    Esatto numero;
    int decimali = 2;
    QDate data;

    static CellaEsportazione daTesto(const QString& testo);
    static CellaEsportazione daNumero(const Esatto& numero, int decimali);
    // A value held as a double (rows, print tables): the shortest decimal that prints it.
    static CellaEsportazione daDouble(double numero, int decimali);
    static CellaEsportazione daData(const QDate& data);

    // The cell as the CSV file writes it: "1234,56" (no grouping, so spreadsheets read it
    // as a number), "31/12/2024", or the text itself.
    QString testoCsv() const;
};

struct TabellaEsportazione
{
    QString titolo;                                  // sheet name, first line of a print
    QStringList intestazione;                        // one header per column
    QList<QList<CellaEsportazione>> righe;
    QList<QPair<QString, QString>> note;             // "Metodo e fonti": label, text
};
