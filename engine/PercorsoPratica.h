#pragma once
// The walk over a case file: interest segment by segment on the capital outstanding, each
// movement applied in its turn (a credit adds to the capital, a payment is imputed to
// interest and capital), a line of the detail for each.

#include "comune/Esatto.h"
#include "engine/CalcoloPratica.h"
#include "engine/TassiPratica.h"

#include <QDate>
#include <QPair>
#include <QVector>

// What the walk leaves outstanding, and the days no rate was in force.
struct SaldoPratica {
    Esatto capitale = 0;
    Esatto interessiResidui = 0;
    Esatto eccedenza = 0;
    QVector<QPair<QDate, QDate>> senzaTasso;
};

// Walks the movements in `ordine` up to `al`: the lines go to esito.righe, the interest
// accrued and paid to its totals; each series records the rates it applied and its last day.
SaldoPratica gfPercorriPratica(const RichiestaPratica& r, const QVector<int>& ordine, const QDate& al, TassiPratica& tassi,
                               RisultatoPratica& esito);
