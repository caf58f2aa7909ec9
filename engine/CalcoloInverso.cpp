#include "engine/BusinessRoulesManager.h"

// The average rate that turns the capital into the final capital over the period. It rounds
// nothing, so its closed form runs in floating point.

#include "comune/Messaggi.h"
#include "comune/Traccia.h"
#include "engine/FrazioneAnno.h"
#include "engine/TracciaMotore.h"

#include <cmath>

bool BusinessRoulesManager::CalcoloInverso()
{
    gfTraccia(TracciaIngresso, QStringLiteral("CalcoloInverso"), kModuloMotore);
    const qint64 giorni = r_.decorrenza.daysTo(r_.scadenza);
    if (giorni <= 0)
        return rifiuta(1235, gfTestoRisorsa(1235));
    if (sgn(r_.capitale) <= 0)
        return rifiuta(1102, gfTestoRisorsa(1102));
    if (r_.durataAnno != kAnnoCivile && r_.durataAnno != kAnnoCommerciale && r_.durataAnno != kAnnoCivileBisestile)
        return rifiuta(1224, gfTestoRisorsa(1224));
    const double C = gfEsattoInDouble(r_.capitale);
    const double M = gfEsattoInDouble(r_.capitaleFinale);
    // With the leap-year divisor the year of the period is as long as its days over its
    // fraction of a year.
    const double Y = r_.durataAnno != kAnnoCivileBisestile
        ? r_.durataAnno
        : static_cast<double>(giorni) / gfEsattoInDouble(gfFrazioneAnno(r_.decorrenza.addDays(1), r_.scadenza, r_.durataAnno));

    double tasso = 0;
    switch (r_.anatocismo) {
    case kAnatocismoNessuno:
        esito_.interesse = r_.capitaleFinale - r_.capitale;
        tasso = Y * (M - C) / (C * static_cast<double>(giorni));
        break;
    case kAnatocismoTrimestrale:
    case kAnatocismoSemestrale:
    case kAnatocismoAnnuale: {
        const double periodiAnno = r_.anatocismo == kAnatocismoTrimestrale ? 4 : r_.anatocismo == kAnatocismoSemestrale ? 2 : 1;
        if (sgn(r_.capitaleFinale) < 0)
            return rifiuta(1236, gfTestoRisorsa(1236));
        const double perPeriodo = std::pow(M / C, 1 / (static_cast<double>(giorni) / (Y / periodiAnno))) - 1;
        tasso = periodiAnno * perPeriodo;
        break;
    }
    default:
        return rifiuta(1224, gfTestoRisorsa(1224));
    }
    // A rate of a million percent or more is no rate: it only says the inputs are wrong.
    if (!std::isfinite(tasso) || std::fabs(tasso) >= 1e4)
        return rifiuta(1238, gfTestoRisorsa(1238));
    esito_.tassoInteresseInverso = tasso;
    return true;
}
