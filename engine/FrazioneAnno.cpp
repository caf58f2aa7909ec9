/*
 * Measures a run of days as an integer fraction of a year, which gfFrazioneAnno then turns into an
 * exact rational.
 */
#include "engine/FrazioneAnno.h"

#include "engine/CodiciCalcolo.h"

int gfGiorniAnno(const QDate& giorno, int durataAnno)
{
    if (durataAnno != kAnnoCivileBisestile)
        return durataAnno;
    return QDate::isLeapYear(giorno.year()) ? 366 : 365;
}

void gfFrazioneAnnoIntera(const QDate& inizio, const QDate& fine, int durataAnno, int64_t& giorni, int64_t& divisore)
{
    giorni = 0;
    // Set before the early return, so an empty run still leaves its divisor beside the zero.
    divisore = durataAnno != kAnnoCivileBisestile ? durataAnno : 365 * 366;
    if (fine < inizio)
        return;
    if (durataAnno != kAnnoCivileBisestile) {
        // Both ends count: the same day twice is one day.
        giorni = inizio.daysTo(fine) + 1;
        return;
    }
    // d / 365 + e / 366 = (366 d + 365 e) / (365 × 366).
    for (QDate da = inizio; da <= fine;) {
        const QDate fineAnno(da.year(), 12, 31);
        const QDate a = fineAnno < fine ? fineAnno : fine;
        // From 30 December 2023 to 2 January 2024: 2 x 366 + 2 x 365 = 1462, over 133590.
        giorni += (da.daysTo(a) + 1) * (365 * 366 / gfGiorniAnno(da, durataAnno));
        da = a.addDays(1);
    }
}

Esatto gfFrazioneAnno(const QDate& inizio, const QDate& fine, int durataAnno)
{
    if (fine < inizio)
        return 0;
    int64_t giorni = 0, divisore = 1;
    gfFrazioneAnnoIntera(inizio, fine, durataAnno, giorni, divisore);
    return gfFrazione(static_cast<long>(giorni), static_cast<long>(divisore));
}
