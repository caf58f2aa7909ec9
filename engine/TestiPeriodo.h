#pragma once
// The period text of a row of a revaluation with interest: "m/aaaa" for a month, "aaaa" for a
// year.

#include <QString>

QString gfDescrizionePeriodo(bool mensile, int anno, int mese);
