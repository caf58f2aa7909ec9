#include "engine/BusinessRoulesManager.h"

// The average rate that turns the capital into the final capital over the period.

#include "app/Traccia.h"
#include "engine/TracciaMotore.h"

#include <cmath>

bool BusinessRoulesManager::CalcoloInverso()
{
    gfTraccia(TracciaIngresso, QStringLiteral("CalcoloInverso"), kModuloMotore);
    if (!decorrenza_.isValid() || !scadenza_.isValid())
        return false;
    const double giorni = static_cast<double>(decorrenza_.daysTo(scadenza_));
    const double C = capitale_;
    const double M = capitaleFinale_;
    const double Y = duraraGiorniAnno_;
    // A period of no days, or running backwards, has no rate.
    if (C == 0 || giorni <= 0 || Y == 0)
        return false;

    double tasso = 0;
    switch (anatocismo_) {
    case kAnatocismoNessuno:
        interesse_ = M - C;
        tasso = Y * (M - C) / (C * giorni);
        break;
    case kAnatocismoTrimestrale:
    case kAnatocismoSemestrale:
    case kAnatocismoAnnuale: {
        const double periodiAnno = anatocismo_ == kAnatocismoTrimestrale ? 4 : anatocismo_ == kAnatocismoSemestrale ? 2 : 1;
        const double rapporto = M / C;
        if (rapporto < 0)
            return false;
        const double perPeriodo = std::pow(rapporto, 1 / (giorni / (Y / periodiAnno))) - 1;
        tasso = periodiAnno * perPeriodo;
        break;
    }
    default:
        return false;
    }
    if (!std::isfinite(tasso)) {
        interesse_ = 0;
        return false;
    }
    tassoInteresseInverso_ = tasso;
    return true;
}
