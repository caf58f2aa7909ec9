#include "cli/CompilaRichiesta.h"

#include "app/StatoProcesso.h"
#include "engine/BusinessRoulesManager.h"
#include "records/CacheTassoInteresse.h"

#include <QStringList>

bool gfScegliTipoTasso(const OpzioniCalcolatrice& o, int32_t& idTasso, QString& errore)
{
    CacheTassoInteresse& cache = CacheTassoInteresse::istanza();
    cache.Refresh();
    const StatoProcesso& stato = gStato();
    int32_t scelto = static_cast<int32_t>(stato.glIdTassoFisso);
    if (!o.tipo.isEmpty()) {
        const int posizione = cache.posizionePerTesto(o.tipo);
        if (posizione < 0) {
            QStringList tipi;
            for (const CacheTassoInteresse::Voce& v : cache.voci())
                tipi << QStringLiteral("  ") + v.descrizione;
            errore = QStringLiteral("nessuna tipologia di interesse inizia con \"%1\"; tipologie in archivio:\n%2")
                         .arg(o.tipo, tipi.join(QLatin1Char('\n')));
            return false;
        }
        scelto = cache.voci()[posizione].id;
    }
    cache.ImpostaValoriByID(scelto);
    idTasso = scelto;
    if (o.dopo2012) {
        // The window's box exists only for a late-payment type.
        if (!stato.gbTassoMoratori || cache.posizioneDi(scelto) < 0) {
            errore = QStringLiteral("--dopo-2012 vale solo per una tipologia di interessi moratori");
            return false;
        }
        idTasso = static_cast<int32_t>(stato.glIdTassoNascosto);
    }
    return true;
}

void gfCompilaRichiesta(const OpzioniCalcolatrice& o, const IngressoControllato& ingresso, int32_t idTasso,
                        BusinessRoulesManager& r)
{
    r.setEffetuaDevalutazione(ingresso.devalutazione);
    r.setCapitale(o.capitale);
    r.setDecorrenza(ingresso.decorrenza);
    r.setScadenza(ingresso.scadenza);
    r.setApplicaRivalutazioneParziale(o.parziale);
    r.setPercentualeRivalutazioneParziale(o.percentualeParziale);
    r.setScheda(o.scheda);
    r.setIndiceRivalutazione(o.indice);
    r.setRivalutazioneInteresse(o.interessi);
    r.setDuraraGiorniAnno(o.durataAnno);
    r.setAnatocismo(o.anatocismo);
    r.setTipoMaggiorDanno(o.maggiorDanno);
    r.setID_TassoInteresse(idTasso);
    r.setCapitaleFinale(o.montante);
    r.setValoreTassoFisso(o.codiceTassoFisso / 100.0);
    r.setValoreTassoImposto(0);
    if (o.scheda == kSchedaRivalutazione && o.tassoImpostoIndicato && o.tassoImposto > 0
        && o.interessi != kInteresseNonCalcolato)
        r.setValoreTassoImposto(o.tassoImposto);
}
