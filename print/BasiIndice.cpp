/*
 * Works out which base year an ISTAT index is measured against from the starting dates of the
 * series' linking coefficients, and words it for print. Both public functions fetch the chain from
 * the data source and ask annoBase for each month; a year of 0 means unknown and yields no text.
 */
#include "print/BasiIndice.h"

#include "comune/Helpers.h"
#include "engine/CatenaRaccordi.h"
#include "engine/FonteDati.h"

#include <algorithm>

namespace {

// ISTAT publishes the cost-of-living index from 1947 in base 1961=100, up to the base 1966
// that starts in January 1967: the first linking coefficient of the FOI series.
const QDate kInizioBase1966(1967, 1, 1);
constexpr int kBaseIniziale = 1961;

// The year of the base in force in a month, 0 when unknown.
int annoBase(const CatenaRaccordi& catena, const QDate& mese)
{
    // The day is dropped, so every date within a month gets the same base.
    const QDate primo(mese.year(), mese.month(), 1);
    const QVector<CatenaRaccordi::Raccordo> prima = catena.attraversati(QDate(1, 1, 1), primo);
    // The last coefficient crossed decides: one that starts in January 2016 gives base 2015.
    if (!prima.isEmpty())
        return prima.last().decorrenza.year() - 1;
    // No coefficient lies before the month. Only a chain whose first one starts in January 1967
    // tells the base before it, 1961; any other chain gives 0.
    const QVector<CatenaRaccordi::Raccordo> tutti = catena.attraversati(QDate(1, 1, 1), QDate(9999, 12, 31));
    return !tutti.isEmpty() && tutti.first().decorrenza == kInizioBase1966 ? kBaseIniziale : 0;
}

QString testoBase(int anno)
{
    return QStringLiteral("base %1=100").arg(anno);
}

}  // namespace

QString gfBaseIndice(FonteDati& fonte, int32_t serie, const QDate& mese)
{
    QString errore;
    const CatenaRaccordi* catena = fonte.raccordi(serie, errore);
    const int anno = catena && mese.isValid() ? annoBase(*catena, mese) : 0;
    return anno > 0 ? testoBase(anno) : QString();
}

QString gfBasiDegliIndici(FonteDati& fonte, int32_t serie, QVector<QDate> mesi)
{
    QString errore;
    const CatenaRaccordi* catena = fonte.raccordi(serie, errore);
    if (!catena)
        return QString();
    mesi.erase(std::remove_if(mesi.begin(), mesi.end(), [](const QDate& d) { return !d.isValid(); }), mesi.end());
    // Sorting puts months of the same base next to each other, which the grouping below relies on.
    std::sort(mesi.begin(), mesi.end());
    struct Tratto {
        int anno;
        QDate da, a;
    };
    QVector<Tratto> tratti;
    for (const QDate& m : mesi) {
        const int anno = annoBase(*catena, m);
        if (anno <= 0)
            continue;
        // A stretch grows while the base stays the same. It keeps only its first and last month,
        // so January and June of one base print as a range even if the months between were not
        // passed.
        if (!tratti.isEmpty() && tratti.last().anno == anno)
            tratti.last().a = m;
        else
            tratti.push_back({anno, m, m});
    }
    if (tratti.size() == 1)
        return testoBase(tratti.front().anno);
    // With no stretch at all the join gives an empty string; a stretch of one month names it once
    // instead of as a range.
    QStringList parti;
    for (const Tratto& t : tratti)
        parti << (t.da.year() == t.a.year() && t.da.month() == t.a.month()
                      ? QStringLiteral("%1 (%2)").arg(testoBase(t.anno), gfMeseEAnno(t.da))
                      : QStringLiteral("%1 (%2 – %3)").arg(testoBase(t.anno), gfMeseEAnno(t.da), gfMeseEAnno(t.a)));
    return parti.join(QStringLiteral(", "));
}
