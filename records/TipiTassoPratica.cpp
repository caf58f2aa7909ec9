/*
 * Finds rate types through the shared cache, either by their role or by the text typed for them.
 * The cache is refreshed before its list is read.
 */
#include "records/TipiTassoPratica.h"

#include "comune/StatoProcesso.h"
#include "records/CacheTassoInteresse.h"


TipiTassoPratica gfTipiTassoPratica()
{
    CacheTassoInteresse& cache = CacheTassoInteresse::istanza();
    cache.Refresh();
    TipiTassoPratica tipi;
    // Taken from the process state, because hidden types are not in the list searched below.
    tipi.idMoratori = static_cast<int32_t>(gStato().glIdTassoNascosto);
    // The first flagged type in order of description wins; with none, the id stays 0.
    for (const CacheTassoInteresse::Voce& v : cache.voci())
        if (v.interessiMoratori) {
            tipi.idMoratoriFino2012 = v.id;
            break;
        }
    return tipi;
}

bool gfTipoTassoPerTesto(const QString& testo, int32_t& id, QString& descrizione, QString& errore)
{
    const CacheTassoInteresse::Voce* trovata = CacheTassoInteresse::istanza().vocePerTesto(testo, errore);
    if (!trovata)
        return false;
    const CacheTassoInteresse::Voce& v = *trovata;
    // On refusal `id` and `descrizione` keep the caller's values.
    if (v.tassoFisso) {
        errore = QStringLiteral("la tipologia \"%1\" non ha periodi: per un tasso fisso indicare {\"fisso\": \"3,5\"}")
                     .arg(v.descrizione);
        return false;
    }
    id = v.id;
    descrizione = v.descrizione;
    return true;
}
