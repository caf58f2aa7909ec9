#include "engine/FrazioneAnno.h"

#include "engine/CodiciCalcolo.h"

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
        frazione += gfFrazione(static_cast<long>(da.daysTo(a) + 1), QDate::isLeapYear(da.year()) ? 366 : 365);
        da = a.addDays(1);
    }
    return frazione;
}
