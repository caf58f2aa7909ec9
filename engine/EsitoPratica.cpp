/*
 * Closes a case file in three steps: the balance is copied into the result, the totals are
 * compared with the largest amount, and the texts on rules, rates and warnings are written.
 * interessiMaturati is not set here but is checked, so it must already be in the result when
 * gfChiudiPratica is called. A refusal comes before the texts, so a refused result gets none of
 * them.
 */
#include "engine/EsitoPratica.h"

#include "comune/Helpers.h"
#include "comune/Messaggi.h"
#include "comune/RegolaArrotondamento.h"
#include "engine/AvvisiTasso.h"
#include "engine/BusinessRoulesManager.h"

namespace {

// regole is replaced, while tassiApplicati and avvisi are appended to: a second call on the same
// result would repeat their lines.
void scriviRegoleEAvvisi(const RichiestaPratica& r, const SaldoPratica& saldo, TassiPratica& tassi, RisultatoPratica& esito)
{
    QStringList regole;
    regole << QStringLiteral("Interessi semplici sul capitale residuo, senza capitalizzazione: gli interessi non pagati "
                             "non producono interessi.");
    // The rate is a percentage, hence 36.500 = 365 x 100: 10.000 at 5% for 73 days gives 10.000 x
    // 5 x 73 / 36.500 = 100.
    regole << QStringLiteral("Ogni periodo conta i giorni dal primo escluso all'ultimo incluso; interessi = "
                             "capitale x tasso x giorni / 36.500%1, arrotondati al centesimo (%2).")
                  .arg(r.anniBisestili366 ? QStringLiteral(" (36.600 per i giorni degli anni bisestili)") : QString(),
                       gfDescrizioneRegolaArrotondamento());
    regole << QStringLiteral("Un credito produce interessi dal giorno successivo alla sua data; nello stesso giorno i "
                             "crediti precedono gli acconti e gli acconti seguono l'ordine di inserimento.");
    regole << (r.pratica.imputazione == ImputazionePagamenti::InteressiPrima
                   ? QStringLiteral("Gli acconti sono imputati prima agli interessi maturati e non pagati, poi al capitale "
                                    "(art. 1194 c.c.).")
                   : QStringLiteral("Gli acconti sono imputati prima al capitale, poi agli interessi maturati e non pagati."));
    regole << QStringLiteral("Un acconto che supera quanto dovuto lascia un'eccedenza a favore del debitore, portata in "
                             "diminuzione dei crediti successivi.");
    esito.regole = regole + tassi.regole;

    // The judicial series is optional, and a null pointer stands for its absence. It is listed
    // only if one of its rates was used; the chosen series is listed even with none.
    for (SerieTasso* serie : {&tassi.scelta, tassi.giudiziale ? &*tassi.giudiziale : nullptr}) {
        if (!serie || (serie->tassiUsati.isEmpty() && serie != &tassi.scelta))
            continue;
        QStringList testiTassi;
        for (const Esatto& t : serie->tassiUsati)
            testiTassi << gfTestoTassoPratica(t);
        esito.tassiApplicati << serie->descrizione + QStringLiteral(": ") + serie->fonte
                + (testiTassi.isEmpty() ? QString() : QStringLiteral("; tassi applicati: ") + testiTassi.join(QStringLiteral(", ")))
                + QLatin1Char('.');
        // Only a series with periods and a valid last day can run past its last known rate; a
        // fixed rate cannot.
        if (serie->fisso || serie->periodi.vuoto() || !serie->ultimoGiorno.isValid())
            continue;
        Esatto ultimoTasso;
        QDate nessunaFine;
        const QDate ultima = serie->periodi.ultimaDecorrenza();
        // Asked on the start date of the last period, this gives the rate that the warning quotes;
        // the end date it also returns is not needed.
        serie->periodi.tassoAl(ultima, ultimoTasso, nessunaFine);
        const QDate fineNota = gfFineNotaUltimoPeriodo(ultima, serie->legale, serie->moratori);
        // A last day equal to fineNota is still covered and gives no warning; neither does an
        // invalid fineNota.
        if (fineNota.isValid() && serie->ultimoGiorno > fineNota)
            esito.avvisi << gfAvvisoOltreUltimoTasso(ultimoTasso, ultima, fineNota, serie->ultimoGiorno);
    }
    for (const auto& [da, a] : saldo.senzaTasso)
        esito.avvisi << gfAvvisoSenzaTasso(da, a);
}

}  // namespace

bool gfChiudiPratica(const RichiestaPratica& r, const QDate& al, const SaldoPratica& saldo, TassiPratica& tassi,
                     RisultatoPratica& esito, EsitoElabora& rifiuto)
{
    // The totals are written before the check, so they stay in esito after a refusal: the caller
    // must go by the returned value.
    esito.al = al;
    esito.capitaleResiduo = saldo.capitale;
    esito.interessiResidui = saldo.interessiResidui;
    esito.totaleDovuto = saldo.capitale + saldo.interessiResidui;
    esito.eccedenza = saldo.eccedenza;
    const Esatto massimo = BusinessRoulesManager::importoMassimo();
    // Accrued interest is tested on its own because totaleDovuto counts only the interest still
    // unpaid. An amount equal to the largest one passes.
    for (const Esatto* v : {&esito.interessiMaturati, &esito.totaleDovuto, &esito.eccedenza})
        if (*v > massimo) {
            rifiuto = EsitoElabora{false, 1232, gfTestoRisorsa(1232).arg(gfFormattaEsatto(massimo, 2))};
            return false;
        }
    scriviRegoleEAvvisi(r, saldo, tassi, esito);
    return true;
}
