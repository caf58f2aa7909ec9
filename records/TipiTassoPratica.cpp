#include "records/TipiTassoPratica.h"

#include "app/StatoProcesso.h"
#include "records/CacheTassoInteresse.h"

#include <QStringList>

TipiTassoPratica gfTipiTassoPratica()
{
    CacheTassoInteresse& cache = CacheTassoInteresse::istanza();
    cache.Refresh();
    TipiTassoPratica tipi;
    tipi.idMoratori = static_cast<int32_t>(gStato().glIdTassoNascosto);
    for (const CacheTassoInteresse::Voce& v : cache.voci())
        if (v.interessiMoratori) {
            tipi.idMoratoriFino2012 = v.id;
            break;
        }
    return tipi;
}

bool gfTipoTassoPerTesto(const QString& testo, int32_t& id, QString& descrizione, QString& errore)
{
    CacheTassoInteresse& cache = CacheTassoInteresse::istanza();
    cache.Refresh();
    const int posizione = cache.posizionePerTesto(testo);
    if (posizione < 0) {
        QStringList tipi;
        for (const CacheTassoInteresse::Voce& v : cache.voci())
            tipi << QStringLiteral("  ") + v.descrizione;
        errore = QStringLiteral("nessuna tipologia di interesse inizia con \"%1\"; tipologie in archivio:\n%2")
                     .arg(testo, tipi.join(QLatin1Char('\n')));
        return false;
    }
    const CacheTassoInteresse::Voce& v = cache.voci()[posizione];
    if (v.tassoFisso) {
        errore = QStringLiteral("la tipologia \"%1\" non ha periodi: per un tasso fisso indicare {\"fisso\": \"3,5\"}")
                     .arg(v.descrizione);
        return false;
    }
    id = v.id;
    descrizione = v.descrizione;
    return true;
}
