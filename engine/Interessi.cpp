#include "engine/BusinessRoulesManager.h"

// Legal and conventional interest, with compounding and the further damage on an index; the
// rate in force on a date, shared with the interest on a revalued capital.

#include "comune/Helpers.h"
#include "comune/Messaggi.h"
#include "comune/Presentatore.h"
#include "comune/Traccia.h"
#include "engine/AvvisiTasso.h"
#include "engine/FrazioneAnno.h"
#include "engine/TracciaMotore.h"

#include <utility>

bool BusinessRoulesManager::CaricaTassiConvenzionali()
{
    gfTraccia(TracciaIngresso, QStringLiteral("CaricaTassiConvenzionali"), kModuloMotore);
    tassiConvenzionali_ = PeriodiTasso{};
    if (r_.tipoTassoFisso)
        return true;
    QString errore;
    if (!fonte().tassiDelTipo(r_.idTassoInteresse, tassiConvenzionali_, errore))
        return rifiutaDati(errore);
    if (tassiConvenzionali_.vuoto()) {
        esito_.esito = EsitoElabora{false, 1223, gfTestoRisorsa(1223)};
        domanda(1223, 1224, vbCritical);
        return false;
    }
    return true;
}

void BusinessRoulesManager::avvisaPeriodoSenzaTasso(const QDate& da, const QDate& a)
{
    avvisa(gfAvvisoSenzaTasso(da, a));
}

bool BusinessRoulesManager::tassoAl(const QDate& data, const QDate& fineCalcolo, Esatto& tasso, QDate& validoFino)
{
    validoFino = QDate();
    if (r_.scheda == kSchedaRivalutazione && sgn(r_.tassoImposto) > 0) {
        tasso = r_.tassoImposto;
        return true;
    }
    if (r_.scheda == kSchedaInteresseConvenzionale && r_.tipoTassoFisso) {
        tasso = r_.tassoFisso;
        return true;
    }
    const bool legale = r_.scheda != kSchedaInteresseConvenzionale;
    const PeriodiTasso* periodi = &tassiConvenzionali_;
    if (legale) {
        QString errore;
        if (!tassiLegali_ && !(tassiLegali_ = fonte().tassiLegali(errore)))
            return rifiutaDati(errore);
        periodi = tassiLegali_;
    }
    if (!periodi->tassoAl(data, tasso, validoFino)) {
        avvisaPeriodoSenzaTasso(data, std::min(validoFino, fineCalcolo));
        return true;
    }
    if (!validoFino.isValid() && !avvisoOltreUltimo_) {
        const QDate ultimo = periodi->ultimaDecorrenza();
        const QDate fineNota = gfFineNotaUltimoPeriodo(ultimo, legale, r_.tipoTassoMoratori);
        if (fineNota.isValid() && fineCalcolo > fineNota) {
            avvisoOltreUltimo_ = true;
            avvisa(gfAvvisoOltreUltimoTasso(tasso, ultimo, fineNota, fineCalcolo));
        }
    }
    return true;
}

bool BusinessRoulesManager::CalcoloInteressi()
{
    gfTraccia(TracciaIngresso, QStringLiteral("CalcoloInteressi"), kModuloMotore);
    PreparaDettaglio(r_.scheda);

    // A period running backwards would yield negative days and negative interest.
    if (r_.decorrenza > r_.scadenza)
        return rifiuta(1103, gfTestoRisorsa(1103));
    if (r_.durataAnno != kAnnoCivile && r_.durataAnno != kAnnoCommerciale && r_.durataAnno != kAnnoCivileBisestile)
        return rifiuta(1224, gfTestoRisorsa(1224));

    if (!periodiInteressi())
        return false;

    if (r_.maggiorDanno == kMaggiorDannoCostoVita || r_.maggiorDanno == kMaggiorDannoScalaMobile) {
        // The further damage is the full revaluation of the capital on the chosen index: the
        // partial percentage and the devaluation belong to the revaluation mode.
        const RichiestaCalcolo richiesta = r_;
        r_.indice = r_.maggiorDanno;
        r_.rivalutazioneParziale = false;
        r_.devalutazione = false;
        const bool rivalutato = CalcoloRivalutazione();
        r_ = richiesta;
        if (rivalutato) {
            // An index month taken in place of a missing one was asked about; the interest
            // report has no place for the revaluation's notes, so it carries them as warnings.
            for (const QString& nota : {esito_.messaggioIndiceMinimo, esito_.messaggioIndiceMassimo}) {
                const QString avviso = QStringLiteral("Maggior danno: %1.").arg(nota);
                if (!nota.isEmpty() && !esito_.avvisi.contains(avviso))
                    esito_.avvisi << avviso;
            }
            esito_.rivalutazioneMaggiorDanno = esito_.capitaleRivalutato;
            esito_.maggiorDanno = esito_.capitaleRivalutato - (r_.capitale + esito_.interesse);
        } else if (!esito_.indiceMancante) {
            // A table that could not be read stops everything; only a substitution the user
            // declined leaves the interest without further damage.
            return false;
        } else {
            esito_.esito = EsitoElabora{};
            esito_.maggiorDanno = 0;
        }
    }
    if (r_.maggiorDanno == kMaggiorDannoTitoliStato) {
        QString errore;
        QMap<int, Esatto> rendimenti;
        if (!tassiLegali_ && !(tassiLegali_ = fonte().tassiLegali(errore)))
            return rifiutaDati(errore);
        if (!fonte().rendimentiTitoliStato(rendimenti, errore))
            return rifiutaDati(errore);
        // Compared with the legal rate, as the judgement does, whatever rate the interest ran at.
        const MaggiorDannoTitoli danno = gfMaggiorDannoTitoli(r_.capitale, r_.decorrenza, r_.scadenza, r_.durataAnno,
                                                              *tassiLegali_, rendimenti, r_.decimali);
        if (danno.annoMancante != 0) {
            esito_.maggiorDanno = 0;
            // Told where the figure would stand: the window's label, the calculator's refusal.
            esito_.maggiorDannoIncalcolabile = gfTestoRendimentoMancante(danno.annoMancante);
        } else {
            esito_.periodiMaggiorDanno = danno.righe;
            esito_.maggiorDanno = danno.totale;
        }
    }
    if (sgn(esito_.maggiorDanno) < 0)
        esito_.maggiorDanno = 0;
    esito_.capitaleRivalutato = r_.capitale + esito_.interesse + esito_.maggiorDanno;
    return true;
}
