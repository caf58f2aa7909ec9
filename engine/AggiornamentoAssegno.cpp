/*
 * Walks an allowance forward in steps of twelve months, updating it at each anniversary and adding
 * up what each year falls short of the original amount. Each update starts from the rounded
 * allowance of the year before, so the years must be computed in order. The result is built apart
 * and handed over at the end, so a failed index comparison leaves the caller's `risultato`
 * untouched.
 */
#include "engine/AggiornamentoAssegno.h"

#include "comune/Helpers.h"

#include <algorithm>

namespace {
// Counts both end months: January to December of one year gives 12, a single month 1.
int mesiTra(const QDate& da, const QDate& a)
{
    return (a.year() - da.year()) * 12 + a.month() - da.month() + 1;
}
}  // namespace

bool gfAggiornaAssegno(IndiciFoi& indici, const RichiestaAssegno& richiesta, RisultatoAssegno& risultato, QString& errore)
{
    if (!richiesta.dal.isValid() || !richiesta.al.isValid()) {
        errore = QStringLiteral("Mese non valido.");
        return false;
    }
    // Days are dropped so that only months are compared and every anniversary falls on a first.
    const QDate dal(richiesta.dal.year(), richiesta.dal.month(), 1);
    const QDate al(richiesta.al.year(), richiesta.al.month(), 1);
    if (al < dal) {
        errore = QStringLiteral("Il mese finale (%1) precede il mese del provvedimento (%2).")
                     .arg(gfMeseEAnno(al), gfMeseEAnno(dal));
        return false;
    }
    if (sgn(richiesta.importo) <= 0) {
        errore = QStringLiteral("L'importo dell'assegno deve essere maggiore di zero.");
        return false;
    }
    if (sgn(richiesta.quota) <= 0 || richiesta.quota > 1) {
        errore = QStringLiteral("La quota della variazione deve essere compresa tra 0 e 100%.");
        return false;
    }

    RisultatoAssegno r;
    Esatto assegno = richiesta.importo;
    for (QDate inizio = dal; inizio <= al; inizio = inizio.addMonths(12)) {
        AnnoAssegno anno;
        anno.da = inizio;
        anno.a = std::min(inizio.addMonths(11), al);
        if (inizio != dal) {
            if (!indici.confronta(inizio.addMonths(-12), inizio, anno.confronto, errore))
                return false;
            anno.aggiornato = true;
            anno.variazione = anno.confronto.variazionePubblicata();
            anno.indiceInCalo = sgn(anno.variazione) < 0;
            anno.aumento = anno.indiceInCalo ? Esatto(0) : Esatto(anno.variazione * richiesta.quota);
            // With 1000, a share of 3/4 and changes of 2.0 and 4.0, the increases are 1.5 and 3:
            // 1015.00, then 1045.45.
            assegno = gfArrotondaEsatto(assegno * (1 + anno.aumento / 100), richiesta.decimali);
            r.indiceInCalo = r.indiceInCalo || anno.indiceInCalo;
        }
        anno.assegno = assegno;
        anno.mesi = mesiTra(anno.da, anno.a);
        anno.differenza = assegno - richiesta.importo;
        anno.arretrati = anno.differenza * anno.mesi;
        r.arretrati += anno.arretrati;
        r.anni.push_back(anno);
    }
    r.assegno = assegno;
    risultato = std::move(r);
    return true;
}
