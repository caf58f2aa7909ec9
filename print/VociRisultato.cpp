/*
 * Converts a finished calculation into captioned cells and notes, chosen by the tab the
 * calculation was run from. Figures come from the RisultatoCalcolo of the manager, while its
 * settings decide which rows appear and how they are captioned. Nothing is calculated again except
 * the revaluation amount and the scaling of the inverse rate. The order in which rows are added is
 * the order the reader sees, and a tab without a case gives an empty result.
 */
#include "print/VociRisultato.h"

#include "comune/Helpers.h"
#include "engine/BusinessRoulesManager.h"

VociRisultato gfVociRisultato(const BusinessRoulesManager& r)
{
    const RisultatoCalcolo& x = r.Risultato();
    const int decimali = r.Decimali();
    // Amounts take the number of decimals of the run; the other figures have theirs fixed row by
    // row.
    const auto importo = [decimali](const Esatto& v) { return CellaEsportazione::daImporto(v, decimali); };
    const auto numero = [](const Esatto& v, int cifre) { return CellaEsportazione::daNumero(v, cifre); };
    VociRisultato v;
    switch (r.Scheda()) {
    case kSchedaRivalutazione: {
        const bool conInteressi = r.RivalutazioneInteresse() != kInteresseNonCalcolato;
        // capitaleRivalutato already includes capital and interest, so the revaluation alone is
        // what remains without them: with capital 1000, interest 50 and a total of 1250, the row
        // shows 200.
        v.righe.push_back({QStringLiteral("Rivalutazione"), importo(x.capitaleRivalutato - (x.interesse + r.Richiesta().capitale))});
        if (conInteressi)
            v.righe.push_back({QStringLiteral("Interessi"), importo(x.interesse)});
        v.righe.push_back({conInteressi ? QStringLiteral("Capitale Rivalutato + Interessi") : QStringLiteral("Capitale Rivalutato"),
                           importo(x.capitaleRivalutato)});
        // The same message decides both the mark in the caption and the note at the end, so a mark
        // never appears without its explanation. The minimum belongs to the start month, the
        // maximum to the end month.
        const bool minimo = !r.MessaggioIndiceMinimo().isEmpty();
        const bool massimo = !r.MessaggioIndiceMassimo().isEmpty();
        v.righe.push_back({(minimo ? QStringLiteral("(*) Indice di ") : QStringLiteral("Indice di ")) + gfMeseEAnno(r.Decorrenza()),
                           numero(x.indiceMeseDecorrenza, 2)});
        v.righe.push_back({(massimo ? QStringLiteral("(**) Indice di ") : QStringLiteral("Indice di ")) + gfMeseEAnno(r.Scadenza()),
                           numero(x.indiceMeseScadenza, 2)});
        v.righe.push_back({QStringLiteral("Coefficiente di raccordo:"), numero(x.coefficienteDiRaccordo, 8)});
        // Rounded to 3 decimals by the calculation: the window and every report print those 3.
        v.righe.push_back({QStringLiteral("Coefficiente di rivalutazione:"), numero(x.coefficienteDiRivalutazione, 3)});
        if (minimo)
            v.note << QStringLiteral("(*) ") + r.MessaggioIndiceMinimo();
        if (massimo)
            v.note << QStringLiteral("(**) ") + r.MessaggioIndiceMassimo();
        break;
    }
    case kSchedaInteresseLegale:
    case kSchedaInteresseConvenzionale: {
        const bool conDanno = r.TipoMaggiorDanno() != kMaggiorDannoNessuno;
        // The damage counts as incalculable only if one was requested; otherwise its row is left
        // out altogether and the total is captioned as capital plus interest.
        const bool incalcolabile = conDanno && x.dannoIncalcolabile();
        v.righe.push_back({QStringLiteral("Interessi"), importo(x.interesse)});
        if (incalcolabile)
            v.righe.push_back({QStringLiteral("Maggior Danno"), CellaEsportazione::daTesto(QString()), true});
        else if (conDanno)
            v.righe.push_back({QStringLiteral("Maggior Danno"), importo(x.maggiorDanno)});
        // Without the damage the total is capital and interest, and says so.
        v.righe.push_back({incalcolabile ? QStringLiteral("Capitale + Interessi (maggior danno incalcolabile)")
                           : conDanno    ? QStringLiteral("Capitale+Interessi+Maggior Danno")
                                         : QStringLiteral("Capitale + Interessi"),
                           importo(x.capitaleRivalutato)});
        // These two notes are independent of each other, so both can appear for one run.
        if (x.indiceMancante)
            v.note << QStringLiteral("* Maggior Danno incalcolabile, Indice non presente in archivio");
        if (!x.maggiorDannoIncalcolabile.isEmpty())
            v.note << QStringLiteral("* ") + x.maggiorDannoIncalcolabile;
        break;
    }
    case kSchedaCalcoloInverso:
        // The manager gives the rate as a fraction: 0.05 becomes 5 before it is stored with 3
        // decimals.
        v.righe.push_back({QStringLiteral("Tasso di interesse medio"),
                           CellaEsportazione::daPercento(gfEsattoDaDouble(r.TassoInteresseInverso() * 100), 3)});
        break;
    default:
        break;
    }
    return v;
}
