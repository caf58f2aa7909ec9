#pragma once
// The yearly ISTAT update of a maintenance allowance: from the month set in the order, each
// year the allowance in force grows by the share (100 % unless the order says otherwise) of
// the FOI change over the twelve months, as ISTAT publishes it; updates compound year by
// year and a fall leaves the allowance as it was. The arrears are what a payer who kept
// paying the original amount owes up to the last month.

#include "engine/IndiciFoi.h"

#include <QVector>

struct RichiestaAssegno {
    Esatto importo;           // monthly, as set in the order
    QDate dal;                // month set in the order
    QDate al;                 // last month to account for
    Esatto quota = 1;         // share of the change, 1 is 100 %
    int decimali = 2;
};

// One year of the allowance: from an anniversary (or the order) to the month before the next.
struct AnnoAssegno {
    QDate da;
    QDate a;
    bool aggiornato = false;  // false for the first year, at the amount of the order
    ConfrontoIndici confronto;
    Esatto variazione;        // percent, one decimal
    Esatto aumento;           // percent applied to the allowance of the year before
    bool indiceInCalo = false;
    Esatto assegno;
    int mesi = 0;
    Esatto differenza;        // assegno − importo, each month
    Esatto arretrati;         // differenza × mesi
};

struct RisultatoAssegno {
    QVector<AnnoAssegno> anni;
    Esatto assegno;           // in force in the last month
    Esatto arretrati;
    bool indiceInCalo = false;
};

bool gfAggiornaAssegno(IndiciFoi& indici, const RichiestaAssegno& richiesta, RisultatoAssegno& risultato, QString& errore);
