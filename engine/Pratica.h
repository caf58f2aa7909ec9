#pragma once
// A case file ("Pratica") of a money debt: the sums that became due, the payments on
// account, the rate chosen, the judicial claim and the imputation of payments. What the
// window edits, the archive keeps and the calculator reads from a file.

#include "comune/Esatto.h"
#include "engine/NaturaPratica.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <cstdint>

enum class TipoMovimento {
    Credito,   // a sum that becomes due and bears interest from the next day
    Acconto,   // a payment on account
};

struct MovimentoPratica {
    QDate data;
    TipoMovimento tipo = TipoMovimento::Credito;
    Esatto importo;
    QString descrizione;
};

enum class SceltaTassoPratica {
    Legale,              // art. 1284 c.1 c.c., the legal-rate periods
    Moratori,            // D.Lgs. 231/2002, transactions after 31/12/2012
    MoratoriFino2012,    // D.Lgs. 231/2002, transactions up to 31/12/2012
    TipoArchivio,        // any other rate type of the archive: a conventional rate
    Fisso,               // a fixed rate agreed by the parties
};

enum class ImputazionePagamenti {
    InteressiPrima,   // art. 1194 c.c.: first the interest, then the capital
    CapitalePrima,
};

struct Pratica {
    int32_t id = 0;   // in the archive; 0 for one never saved
    QString nome;
    QString note;
    QVector<MovimentoPratica> movimenti;   // in the order entered
    SceltaTassoPratica tasso = SceltaTassoPratica::Legale;
    int32_t idTassoInteresse = 0;          // TipoArchivio: the rate type
    QString descrizioneTipo;               // TipoArchivio: its description, as printed
    Esatto tassoFisso;                     // Fisso: percent
    QDate domandaGiudiziale;               // invalid: no judicial claim
    ImputazionePagamenti imputazione = ImputazionePagamenti::InteressiPrima;
    QDate calcoloAl;
    NaturaPratica natura = NaturaPratica::Denaro;
    bool dipendentePubblico = false;       // Lavoro
    DannoPratica danno;                    // Valore
    PeriodicitaValore periodicita = PeriodicitaValore::Annuale;   // Valore
    QDate sentenza;                        // Valore: liquidated on this day; invalid: not yet
};

// Texts of the choices as the window lists them and the report prints them.
QString gfTestoTipoMovimento(TipoMovimento tipo);
QString gfTestoImputazione(ImputazionePagamenti imputazione);
// The rate chosen: "Interesse legale (art. 1284 c.1 c.c.)", the type's description, "Tasso fisso 3,50 %".
QString gfTestoSceltaTasso(const Pratica& pratica);
