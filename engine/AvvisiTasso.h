#pragma once
// What a calculation says about the rates it used: a span with no rate in force, a rate
// carried past the last period the archive holds. Shared by every calculation that walks
// rate periods, so that the user reads the same words wherever they meet them.

#include "comune/Esatto.h"

#include <QDate>
#include <QString>

// The last day a rate type's last period is known to hold: the legal rate is set for a
// calendar year, the late-payment rates for a semester. Other types hold until changed
// (invalid date).
QDate gfFineNotaUltimoPeriodo(const QDate& decorrenza, bool legale, bool moratori);

QString gfAvvisoSenzaTasso(const QDate& da, const QDate& a);
QString gfAvvisoOltreUltimoTasso(const Esatto& tasso, const QDate& ultimaDecorrenza, const QDate& fineNota,
                                 const QDate& fineCalcolo);
