/*
 * Translates the calculator's command-line options into what the calculation engine takes.
 * gfScegliTipoTasso settles the interest type through the rate cache and the process state,
 * gfIngressoDaOpzioni prepares the values for the input checks, and gfCompilaRichiesta joins the
 * options, the checked dates and the chosen type into the request. The type must therefore be
 * chosen, and the checks done, before the request is filled.
 */
#include "cli/CompilaRichiesta.h"

#include "comune/StatoProcesso.h"
#include "engine/BusinessRoulesManager.h"
#include "records/CacheTassoInteresse.h"
#include "records/clsTassoInteresse.h"

#include <QStringList>

bool gfScegliTipoTasso(const OpzioniCalcolatrice& o, TipoTassoScelto& tipo, QString& errore)
{
    CacheTassoInteresse& cache = CacheTassoInteresse::istanza();
    cache.Refresh();
    const StatoProcesso& stato = gStato();
    // Without a type on the command line the fixed-rate type is used.
    int32_t scelto = static_cast<int32_t>(stato.glIdTassoFisso);
    if (!o.tipo.isEmpty()) {
        const CacheTassoInteresse::Voce* voce = cache.vocePerTesto(o.tipo, errore);
        if (!voce)
            return false;
        scelto = voce->id;
    }
    // The cache publishes the chosen type's flags in the process state, as the window's list does.
    cache.ImpostaValoriByID(scelto);
    // A negative position means the id is not in the cache; the description then stays empty and
    // --dopo-2012 is refused.
    const int posizione = cache.posizioneDi(scelto);
    tipo = TipoTassoScelto{scelto, stato.gbTassoFisso, stato.gbTassoMoratori,
                           posizione >= 0 ? cache.voci()[posizione].descrizione : QString()};
    if (o.dopo2012) {
        // The window's box exists only for a late-payment type.
        if (!stato.gbTassoMoratori || posizione < 0) {
            errore = QStringLiteral("--dopo-2012 vale solo per una tipologia di interessi moratori");
            return false;
        }
        // Only the id moves to the hidden type; the flags remain those of the type the user chose.
        // If the hidden record cannot be read or has no description, the chosen type's title is
        // kept with a suffix.
        tipo.id = static_cast<int32_t>(stato.glIdTassoNascosto);
        // The title the window prints: the hidden type's own description.
        clsTassoInteresse nascosto;
        nascosto.setID_TassoInteresse(tipo.id);
        if (nascosto.LetturaPerID_TassoInteresse() && !nascosto.Descrizione().isEmpty())
            tipo.descrizione = nascosto.Descrizione();
        else
            tipo.descrizione += QStringLiteral(" (trans. conclusa dopo 31/12/2012)");
    }
    return true;
}

// Carries the dates as typed; the request below takes them from the outcome of the checks instead.
IngressoCalcolo gfIngressoDaOpzioni(const OpzioniCalcolatrice& o)
{
    IngressoCalcolo i;
    i.scheda = o.scheda;
    i.decorrenza = o.decorrenza;
    i.scadenza = o.scadenza;
    i.capitale = o.capitale;
    i.montante = o.montante;
    i.conInteressi = o.interessi != kInteresseNonCalcolato;
    i.tassoImpostoScelto = o.tassoImpostoIndicato;
    i.tassoImposto = o.tassoImposto;
    return i;
}

void gfCompilaRichiesta(const OpzioniCalcolatrice& o, const EsitoControlli& ingresso, const TipoTassoScelto& tipo,
                        BusinessRoulesManager& r)
{
    RichiestaCalcolo q;
    q.scheda = o.scheda;
    q.devalutazione = ingresso.devalutazione;
    q.capitale = o.capitale;
    q.decorrenza = ingresso.decorrenza;
    q.scadenza = ingresso.scadenza;
    q.rivalutazioneParziale = o.parziale;
    // A positive percentage becomes a fraction, so 75 gives 0.75; zero or a negative value goes
    // through unchanged.
    q.quotaParziale = sgn(o.percentualeParziale) > 0 ? Esatto(o.percentualeParziale / 100) : o.percentualeParziale;
    q.indice = o.indice;
    q.interessi = o.interessi;
    q.durataAnno = o.durataAnno;
    q.anatocismo = o.anatocismo;
    q.maggiorDanno = o.maggiorDanno;
    q.idTassoInteresse = tipo.id;
    q.tipoTassoFisso = tipo.tassoFisso;
    q.tipoTassoMoratori = tipo.moratori;
    q.capitaleFinale = o.montante;
    q.tassoFisso = o.tassoFisso;
    // The imposed rate is passed on when it was given, is positive and the revaluation tab
    // computes interest; otherwise the request keeps its default.
    if (o.scheda == kSchedaRivalutazione && o.tassoImpostoIndicato && sgn(o.tassoImposto) > 0
        && o.interessi != kInteresseNonCalcolato)
        q.tassoImposto = o.tassoImposto;
    // Amounts in lire are calculated in whole units, the others to the cent.
    q.decimali = o.lire ? 0 : 2;
    // Questions go to the presenter, which prints them and answers as --si says.
    q.risposte = PoliticaRisposte::Chiedi;
    r.setRichiesta(q);
}
