#include "engine/FrazioneAnno.h"

#include "engine/CodiciCalcolo.h"

int gfGiorniAnno(const QDate& giorno, int durataAnno)
{
    if (durataAnno != kAnnoCivileBisestile)
        return durataAnno;
    return QDate::isLeapYear(giorno.year()) ? 366 : 365;
}

Esatto gfFrazioneAnno(const QDate& inizio, const QDate& fine, int durataAnno)
{
    if (fine < inizio)
        return 0;
    if (durataAnno != kAnnoCivileBisestile)
        return gfFrazione(static_cast<long>(inizio.daysTo(fine) + 1), durataAnno);
    Esatto frazione;
    for (QDate da = inizio; da <= fine;) {
        const QDate fineAnno(da.year(), 12, 31);
        const QDate a = fineAnno < fine ? fineAnno : fine;
        frazione += gfFrazione(static_cast<long>(da.daysTo(a) + 1), gfGiorniAnno(da, durataAnno));
        da = a.addDays(1);
    }
    return frazione;
}
