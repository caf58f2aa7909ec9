/*
 * Turns the option codes of a calculation into the Italian words a report prints, one function for
 * each option, with no state between them. gfPreparaStampaCalcolo passes in the codes of the run
 * and stores the words back in the request. No function can fail: a code without a case of its own
 * gets the last text of its function, so a code added to the engine prints that text until it has
 * a case here.
 */
#include "print/NomiOpzioniStampa.h"

#include "engine/CodiciCalcolo.h"

QString gfNomeStampaIndice(int32_t indice)
{
    // The "cost of living" series of the archive is the FOI from 1967: its figures are FOI figures.
    return indice == kIndiceScalaMobile ? QStringLiteral("Scala mobile")
                                        : QStringLiteral("FOI (famiglie di operai e impiegati)");
}

QString gfNomeStampaInteressi(int32_t interessi)
{
    switch (interessi) {
    case kInteresseMensile:
        return QStringLiteral("Sul capitale rivalutato mese per mese");
    case kInteresseAnnuale:
        return QStringLiteral("Sul capitale rivalutato anno per anno");
    case kInteresseIndiceMedio:
        return QStringLiteral("Sul capitale rivalutato con l’indice medio");
    case kInteresseTotalmenteRivalutato:
        return QStringLiteral("Sul capitale totalmente rivalutato");
    // kInteresseNonCalcolato has no case of its own: it lands here with any code not listed above.
    default:
        return QStringLiteral("Non calcolati");
    }
}

QString gfNomeStampaDurataAnno(int32_t durataAnno)
{
    switch (durataAnno) {
    case kAnnoCommerciale:
        return QStringLiteral("360 giorni (anno commerciale)");
    case kAnnoCivileBisestile:
        return QStringLiteral("365 giorni, 366 negli anni bisestili");
    default:
        return QStringLiteral("365 giorni (anno civile)");
    }
}

QString gfNomeStampaAnatocismo(int32_t anatocismo)
{
    switch (anatocismo) {
    case kAnatocismoTrimestrale:
        return QStringLiteral("Capitalizzazione trimestrale");
    case kAnatocismoSemestrale:
        return QStringLiteral("Capitalizzazione semestrale");
    case kAnatocismoAnnuale:
        return QStringLiteral("Capitalizzazione annuale");
    default:
        return QStringLiteral("Nessuna capitalizzazione");
    }
}

QString gfNomeStampaMaggiorDanno(int32_t maggiorDanno)
{
    switch (maggiorDanno) {
    case kMaggiorDannoCostoVita:
        return QStringLiteral("Sull’indice FOI");
    case kMaggiorDannoScalaMobile:
        return QStringLiteral("Sull’indice Scala mobile");
    case kMaggiorDannoTitoliStato:
        return QStringLiteral("Rendimento titoli di Stato (S.U. 19499/2008)");
    // kMaggiorDannoNessuno ends here, as does any code without a case.
    default:
        return QStringLiteral("Non calcolato");
    }
}
