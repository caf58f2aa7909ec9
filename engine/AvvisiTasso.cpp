/*
 * Works out how long the last known rate surely holds and words the warnings for days without a
 * rate or beyond that term.
 */
#include "engine/AvvisiTasso.h"

#include "comune/Helpers.h"

QDate gfFineNotaUltimoPeriodo(const QDate& decorrenza, bool legale, bool moratori)
{
    if (legale)
        return QDate(decorrenza.year(), 12, 31);
    // The semester comes from the start month: March gives 30 June, July gives 31 December.
    if (moratori)
        return decorrenza.month() <= 6 ? QDate(decorrenza.year(), 6, 30) : QDate(decorrenza.year(), 12, 31);
    return QDate();
}

QString gfAvvisoSenzaTasso(const QDate& da, const QDate& a)
{
    return QStringLiteral("Nessun tasso in vigore dal %1 al %2: per questo periodo gli interessi sono calcolati allo 0 %.")
        .arg(gfFormattaData(da), gfFormattaData(a));
}

QString gfAvvisoOltreUltimoTasso(const Esatto& tasso, const QDate& ultimaDecorrenza, const QDate& fineNota,
                                 const QDate& fineCalcolo)
{
    // The carried span starts the day after the known end: 31 December gives 1 January.
    return QStringLiteral("Il tasso del %1 in vigore dal %2 è l'ultimo presente in archivio: è stato applicato anche "
                          "dal %3 al %4.")
        .arg(gfFormattaEsatto(tasso, 2) + QStringLiteral(" %"), gfFormattaData(ultimaDecorrenza),
             gfFormattaData(fineNota.addDays(1)), gfFormattaData(fineCalcolo));
}
