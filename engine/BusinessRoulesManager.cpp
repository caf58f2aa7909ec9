/*
 * Takes a request through its whole run: old results are cleared, index limits read, dates
 * checked, and the calculation chosen by tab. All ways out of the run pass through one closing
 * step, which checks the size of the amounts or wipes the figures of a refused run. Refusals and
 * warnings are recorded in the outcome and also shown through one question routine, which the
 * request can set to answer by itself. Data comes from the source named in the request or from a
 * default one kept by the instance.
 */
#include "engine/BusinessRoulesManager.h"

// The engine's state, its limits and the run that dispatches to each mode's calculation;
// the calculations themselves are in Rivalutazione.cpp, RivalutazioneInteressi.cpp,
// Interessi.cpp and CalcoloInverso.cpp.

#include "comune/Messaggi.h"
#include "comune/Presentatore.h"
#include "comune/Traccia.h"
#include "engine/FontePredefinita.h"
#include "engine/TracciaMotore.h"

BusinessRoulesManager::BusinessRoulesManager()
{
    gfTraccia(TracciaIngresso, QStringLiteral("Class_Initialize"), kModuloMotore);
}

BusinessRoulesManager::~BusinessRoulesManager() = default;

Esatto BusinessRoulesManager::importoMassimo()
{
    // Built from whole cents, so the bound is exactly 999,999,999,999.99 and not a nearby double.
    return gfFrazione(99999999999999, 100);
}

// Amounts become doubles only in these readers; the members behind them stay exact.
double BusinessRoulesManager::CapitaleRivalutato() const { return gfEsattoInDouble(esito_.capitaleRivalutato); }
double BusinessRoulesManager::Rivalutazione() const { return gfEsattoInDouble(esito_.rivalutazione); }
double BusinessRoulesManager::Interesse() const { return gfEsattoInDouble(esito_.interesse); }
double BusinessRoulesManager::MaggiorDanno() const { return gfEsattoInDouble(esito_.maggiorDanno); }
double BusinessRoulesManager::CoefficienteDiRaccordo() const { return gfEsattoInDouble(esito_.coefficienteDiRaccordo); }
double BusinessRoulesManager::CoefficienteDiRivalutazione() const { return gfEsattoInDouble(esito_.coefficienteDiRivalutazione); }
double BusinessRoulesManager::IndiceMeseDecorrenza() const { return gfEsattoInDouble(esito_.indiceMeseDecorrenza); }
double BusinessRoulesManager::IndiceMeseScadenza() const { return gfEsattoInDouble(esito_.indiceMeseScadenza); }
double BusinessRoulesManager::CapitaleFinale() const { return gfEsattoInDouble(r_.capitaleFinale); }
double BusinessRoulesManager::Capitale() const { return gfEsattoInDouble(r_.capitale); }
double BusinessRoulesManager::PercentualeRivalutazioneParziale() const { return gfEsattoInDouble(r_.quotaParziale); }
double BusinessRoulesManager::ValoreTassoImposto() const { return gfEsattoInDouble(r_.tassoImposto); }
double BusinessRoulesManager::ValoreTassoFisso() const { return gfEsattoInDouble(r_.tassoFisso); }

FonteDati& BusinessRoulesManager::fonte()
{
    if (r_.fonte)
        return *r_.fonte;
    // Created at first need and kept for later runs, so that whatever the source has already read
    // can serve again.
    if (!predefinita_)
        predefinita_ = gfNuovaFontePredefinita();
    return *predefinita_;
}

int BusinessRoulesManager::domanda(int primo, int secondo, int stile, const QString& testo)
{
    // Under a fixed policy no message is displayed: yes-or-no questions get the set answer, and
    // plain notices get OK.
    const bool conRisposta = stile == vbYesNoQuestion || stile == vbYesNoCancelQuestion;
    switch (r_.risposte) {
    case PoliticaRisposte::SempreSi:
        return conRisposta ? vbYes : vbOK;
    case PoliticaRisposte::SempreNo:
        return conRisposta ? vbNo : vbOK;
    case PoliticaRisposte::Chiedi:
        break;
    }
    return gfDisplayMessage(primo, secondo, stile, testo);
}

bool BusinessRoulesManager::rifiuta(int numero, const QString& testo)
{
    // The outcome is recorded before the message is shown. The return is false in every case, so
    // that callers can refuse and leave in one statement.
    esito_.esito = EsitoElabora{false, numero, testo};
    gfTraccia(TracciaErrore, QStringLiteral("Elabora\n") + testo, kModuloMotore);
    domanda(1002, 0, vbCritical, testo);
    return false;
}

bool BusinessRoulesManager::rifiutaDati(const QString& errore)
{
    // Data errors arrive as "table: reason" and are cut at the first colon only, so a reason with
    // colons of its own stays whole. A text without a colon becomes all table, with an empty
    // reason.
    const QString tabella = errore.section(QLatin1Char(':'), 0, 0);
    const QString motivo = errore.section(QLatin1Char(':'), 1).trimmed();
    return rifiuta(1230, gfTestoRisorsa(1230).arg(tabella, motivo));
}

void BusinessRoulesManager::avvisa(const QString& testo)
{
    // A period loop can meet the same condition many times, or run twice; the same text is
    // recorded and shown once per run.
    if (esito_.avvisi.contains(testo))
        return;
    esito_.avvisi << testo;
    domanda(1003, 0, vbInformation, testo);
}

LimitiIndice BusinessRoulesManager::ValoriLimiti(int32_t indice) const
{
    if (indice == kIndiceCostoVita || indice == kIndiceScalaMobile)
        return limiti_[indice - 1];
    return LimitiIndice{};
}

bool BusinessRoulesManager::ImpostaValoriLimiti()
{
    gfTraccia(TracciaIngresso, QStringLiteral("ImpostaValoriLimiti"), kModuloMotore);
    erroreLimiti_.clear();
    // Both series must be read before either is replaced, so the two limits kept belong to the
    // same successful reading.
    LimitiIndice nuovi[2];
    for (int serie = 0; serie < 2; ++serie)
        if (!fonte().limitiIndice(serie + 1, nuovi[serie], erroreLimiti_)) {
            gfTraccia(TracciaErrore, QStringLiteral("ImpostaValoriLimiti\n") + erroreLimiti_, kModuloMotore);
            return false;
        }
    limiti_[0] = nuovi[0];
    limiti_[1] = nuovi[1];
    return true;
}

void BusinessRoulesManager::azzeraRisultati()
{
    // Nothing of the previous run may leak into this one: rates must be fetched again and warnings
    // may be given again.
    esito_ = RisultatoCalcolo{};
    tassiLegali_ = nullptr;
    tassiConvenzionali_ = PeriodiTasso{};
    avvisoSenzaTassoFino_ = QDate();
    avvisoOltreUltimo_ = false;
}

bool BusinessRoulesManager::controllaImporti()
{
    const Esatto massimo = importoMassimo();
    // The absolute value bounds negative amounts too. The maximum itself passes; one cent more is
    // refused.
    for (const Esatto* v : {&esito_.capitaleRivalutato, &esito_.rivalutazione, &esito_.interesse, &esito_.maggiorDanno})
        if (abs(*v) > massimo)
            return rifiuta(1232, gfTestoRisorsa(1232).arg(gfFormattaEsatto(massimo, 2)));
    return true;
}

EsitoElabora BusinessRoulesManager::Elabora()
{
    gfTraccia(TracciaIngresso, QStringLiteral("Elabora"), kModuloMotore);
    azzeraRisultati();

    const auto fine = [this](bool riuscito) {
        // A calculation that succeeded can still be refused here for its size, and it then takes
        // the same path as any other failure.
        if (riuscito && !controllaImporti())
            riuscito = false;
        if (riuscito) {
            esito_.esito = EsitoElabora{true, 0, QString()};
        } else {
            // No figure of a refused run may be read as a result.
            EsitoElabora motivo = esito_.esito;
            // The reason and the missing-index mark are saved before the wipe, since both live in
            // the object being reset; the warnings and the detail go with the figures.
            const bool mancante = esito_.indiceMancante;
            esito_ = RisultatoCalcolo{};
            esito_.esito = motivo;
            esito_.indiceMancante = mancante;
            // Number 0 means that the calculation stopped without giving a reason, so the general
            // one is put in its place.
            if (esito_.esito.numero == 0)
                esito_.esito = EsitoElabora{false, 1224, gfTestoRisorsa(1224)};
        }
        return esito_.esito;
    };

    // Comes before any index is read: with the archive as source, this request is also what drops
    // months kept from before a change.
    if (!ImpostaValoriLimiti()) {
        // The fixed text says nothing of the cause: a damaged value is named after it.
        const QString testo = gfTestoRisorsa(1160) + (erroreLimiti_.isEmpty() ? QString() : QLatin1Char(' ') + erroreLimiti_);
        esito_.esito = EsitoElabora{false, 1160, testo};
        domanda(1002, 0, vbCritical, testo);
        return fine(false);
    }
    // Every calculation walks from one date to the other: without both there is nothing to run.
    if (!r_.decorrenza.isValid())
        return fine(rifiuta(1100, gfTestoRisorsa(1100)));
    if (!r_.scadenza.isValid())
        return fine(rifiuta(1101, gfTestoRisorsa(1101)));

    switch (r_.scheda) {
    case kSchedaRivalutazione: {
        if (r_.interessi == kInteresseMensile || r_.interessi == kInteresseAnnuale) {
            QString errore;
            // Month-by-month and year-by-year interest read every month of the span: one query.
            if (!fonte().caricaIntervallo(r_.indice, r_.decorrenza, r_.scadenza, errore))
                return fine(rifiutaDati(errore));
        }
        // The order matters: the interest step runs only after the revaluation has succeeded.
        if (!CalcoloRivalutazione() || !CalcoloRivalutazioneInteressi())
            return fine(false);
        // Interest joins the revalued capital before the closing step, so the size limit applies
        // to the total as well.
        esito_.capitaleRivalutato = arrotonda(esito_.capitaleRivalutato + esito_.interesse);
        return fine(true);
    }
    case kSchedaInteresseLegale:
        return fine(CalcoloInteressi());
    case kSchedaInteresseConvenzionale:
        // The agreed rates must be loaded first; if that fails, the calculation is not started.
        return fine(CaricaTassiConvenzionali() && CalcoloInteressi());
    case kSchedaCalcoloInverso:
        return fine(CalcoloInverso());
    default:
        return fine(rifiuta(1224, gfTestoRisorsa(1224)));
    }
}

void BusinessRoulesManager::PreparaDettaglio(int32_t scheda)
{
    // Replaces the whole detail with an empty one in the layout of the tab, so it has to come
    // before the rows. Both interest tabs share one layout, and any other tab gets the default.
    if (scheda == kSchedaRivalutazione)
        esito_.dettaglio = DettaglioInteresse(DettaglioInteresse::Tracciato::Rivalutazione);
    else if (scheda == kSchedaInteresseLegale || scheda == kSchedaInteresseConvenzionale)
        esito_.dettaglio = DettaglioInteresse(DettaglioInteresse::Tracciato::Interessi);
    else
        esito_.dettaglio = DettaglioInteresse();
}
