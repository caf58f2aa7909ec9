#pragma once
// How much of a year a run of days is, by the chosen year length: 360 or 365 days, or the
// civil year with the leap-year divisor (366), where the days falling in a leap year count
// 1/366 and the others 1/365, the run split at each 31 December.

#include "comune/Esatto.h"

#include <QDate>
#include <cstdint>

// The divisor of a day of `giorno`'s year: `durataAnno`, or 365/366 for the civil year.
int gfGiorniAnno(const QDate& giorno, int durataAnno);

// From `inizio` to `fine`, both included; 0 when `fine` precedes `inizio`.
Esatto gfFrazioneAnno(const QDate& inizio, const QDate& fine, int durataAnno);
// The same as giorni / divisore, for the integer loops: the days themselves over 360 or
// 365, or over 365 × 366 each day weighed 366 in a common year and 365 in a leap one.
void gfFrazioneAnnoIntera(const QDate& inizio, const QDate& fine, int durataAnno, int64_t& giorni, int64_t& divisore);
