/*
 * Builds a service address, downloads it through ScaricamentoHttp and hands the body to the
 * SDMX-CSV reader. Each step runs only if the one before succeeded, and the first failure leaves
 * its reason in the error the caller passed.
 */
#include "update/RichiestaServizio.h"

#include "update/ScaricamentoHttp.h"

QUrl gfIndirizzoServizio(const QString& radice, const QString& percorso, const QUrlQuery& parametri)
{
    QUrl url(radice.trimmed());
    QString cammino = url.path();
    if (!cammino.endsWith(QLatin1Char('/')))
        cammino += QLatin1Char('/');
    // Each segment is encoded on its own, so that a "/" or ".." in a setting cannot climb.
    QStringList segmenti;
    for (const QString& s : percorso.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        // The empty QUrl is not valid, so ScaricamentoHttp::scarica refuses it before any request
        // goes out.
        if (s == QLatin1String(".") || s == QLatin1String(".."))
            return QUrl();
        // The comma and the plus stay as they are because they have a meaning in the service's
        // paths: "A+B" in a key asks for either value.
        segmenti << QString::fromUtf8(QUrl::toPercentEncoding(s, ",+"));
    }
    url.setPath(cammino + segmenti.join(QLatin1Char('/')), QUrl::TolerantMode);
    url.setQuery(parametri);
    return url;
}

bool gfInterrogaServizio(const QUrl& indirizzo, int timeoutMs, const QByteArray& formato, QByteArray& corpo,
                         ErroreAggiornamento& errore)
{
    RispostaHttp risposta;
    if (!ScaricamentoHttp::scarica(indirizzo, timeoutMs, risposta, errore, formato)) {
        // For an HTTP refusal scarica puts the status in errore.numero, so the advice is added to
        // the text already there.
        if (errore.numero == 429)
            errore.testo += QStringLiteral(" Il servizio ammette poche richieste al minuto: riprovare tra qualche minuto.");
        else if (errore.numero == 404)
            errore.testo += QStringLiteral(" Il servizio non ha dati per il periodo richiesto, oppure l'indirizzo, il flusso o "
                                           "la chiave delle impostazioni non sono più validi.");
        return false;
    }
    corpo = risposta.corpo;
    return true;
}

bool gfLeggiSerieServizio(const QUrl& indirizzo, int timeoutMs, const QByteArray& formato, const QString& chiave,
                          const QStringList& statiDefinitivi, LetturaSdmx& lettura, EsitoAggiornamentoSerie& esito)
{
    QByteArray corpo;
    // Both calls write to the same esito.errore; the || keeps the reader from running on the empty
    // body of a failed download.
    if (!gfInterrogaServizio(indirizzo, timeoutMs, formato, corpo, esito.errore)
        || !gfLeggiSdmxCsv(corpo, chiave, statiDefinitivi, lettura, esito.errore))
        return false;
    esito.scartate = lettura.scartate;
    return true;
}
