#pragma once
// The revaluation coefficient of severance pay (art. 2120 c.c.) for a month m of year Y:
// 1,5 % × m / 12 plus 75 % of the FOI increase from December of Y−1 to month m, nothing
// rounded in between, the result rounded to 6 decimals. When the index has fallen the
// variable part is 0: the fund is never revalued downwards.

#include "engine/IndiciFoi.h"

#include <QVector>

struct CoefficienteTfr {
    QDate mese;                 // first day of month m
    ConfrontoIndici confronto;  // December of Y−1 to month m
    Esatto quotaFissa;          // percent
    Esatto variazione;          // percent, exact; negative when the index fell
    Esatto quotaVariabile;      // percent, 75 % of a rise, 0 after a fall
    Esatto coefficiente;        // percent, 6 decimals
    bool indiceInCalo = false;
};

bool gfCoefficienteTfr(IndiciFoi& indici, const QDate& mese, CoefficienteTfr& risultato, QString& errore);
// The coefficients of the months of a year whose index is in the archive (at least one).
bool gfTabellaTfr(IndiciFoi& indici, int anno, QVector<CoefficienteTfr>& tabella, QString& errore);
