/*
 * Performs a GET as a loop of single requests, each waited for in a local event loop. A request
 * ends by finishing, by the time-out or by passing the size limit; scarica then either follows a
 * redirect, reports an error or takes the body. One deadline covers the whole chain of redirects,
 * and the body is handed over only at the end of a successful one.
 */
#include "update/ScaricamentoHttp.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <memory>

namespace {

bool schemaHttp(const QUrl& u)
{
    const QString s = u.scheme().toLower();
    return s == QLatin1String("http") || s == QLatin1String("https");
}

// Offices often reach the Internet through a proxy: use the one the system names.
class ProxyDiSistema : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override { return systemProxyForQuery(query); }
};

// Reached only when there is no HTTP status to report, or when the status was a success but the
// transfer failed afterwards.
QString testoErroreRete(QNetworkReply::NetworkError codice, const QNetworkReply& reply)
{
    switch (codice) {
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("Il server di aggiornamento ha rifiutato la connessione.");
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("Il server di aggiornamento ha chiuso la connessione prima di completare la risposta.");
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("Server di aggiornamento non trovato: %1.").arg(reply.url().host());
    case QNetworkReply::TimeoutError:
        return QStringLiteral("Il server di aggiornamento non risponde.");
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("Impossibile stabilire una connessione sicura con il server di aggiornamento.");
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        return QStringLiteral("Rete non disponibile.");
    case QNetworkReply::TooManyRedirectsError:
        return QStringLiteral("Il server di aggiornamento ha reindirizzato la richiesta troppe volte.");
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
        return QStringLiteral("Il proxy della rete non permette il collegamento (%1).").arg(reply.errorString());
    default:
        return QStringLiteral("Errore di rete: %1.").arg(reply.errorString());
    }
}

}  // namespace

bool ScaricamentoHttp::reindirizzamentoAmmesso(const QUrl& da, const QUrl& a)
{
    if (!schemaHttp(a))
        return false;
    // Going from http to https is allowed, from https to http is not, so a redirect cannot take a
    // request off an encrypted connection.
    return a.scheme().compare(da.scheme(), Qt::CaseInsensitive) == 0 || a.scheme().toLower() == QLatin1String("https");
}

namespace {

// One GET, waited for while timers and painting go on; the answer's headers and body.
struct Passo {
    bool scaduto = false;
    bool troppoGrande = false;
    // The reply is owned here and must be destroyed before the access manager that created it; in
    // scarica the manager is declared outside the loop, so it outlives each Passo.
    std::unique_ptr<QNetworkReply> reply;
};

Passo richiedi(QNetworkAccessManager& rete, const QUrl& url, QDeadlineTimer scadenzaTotale, const QByteArray& accetta)
{
    QNetworkRequest richiesta(url);
    // Manual policy makes a 3xx answer come back as it is, for scarica to check and count; with Qt
    // following redirects itself, those checks would be skipped.
    richiesta.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // The answer must come from the network, not from a cache, or old data could pass for current.
    richiesta.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    richiesta.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Corvatto/%1").arg(QCoreApplication::applicationVersion()));
    if (!accetta.isEmpty())
        richiesta.setRawHeader("Accept", accetta);
    Passo passo;
    passo.reply.reset(rete.get(richiesta));
    QNetworkReply* reply = passo.reply.get();

    QEventLoop attesa;
    QTimer scadenza;
    scadenza.setSingleShot(true);
    QObject::connect(reply, &QNetworkReply::finished, &attesa, &QEventLoop::quit);
    QObject::connect(&scadenza, &QTimer::timeout, reply, [&] {
        // The flag is set before abort(), because abort() makes the reply emit finished, which
        // ends the wait. Without it the caller would see only a cancelled operation and could not
        // tell a time-out from an excessive size.
        passo.scaduto = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [&](qint64 ricevuti, qint64 totale) {
        // The announced total stops a large answer early; when the server gives none, totale is -1
        // and only the bytes received count. An answer of exactly kDimensioneMassima is accepted.
        if (ricevuti > ScaricamentoHttp::kDimensioneMassima || totale > ScaricamentoHttp::kDimensioneMassima) {
            passo.troppoGrande = true;
            reply->abort();
        }
    });
    // The timer gets what is left of the total, not a fresh time-out: with 30000 ms, a first
    // request that took 12000 leaves 18000 for the next. Once the deadline has passed it is 0, and
    // the timer fires at once in the event loop.
    scadenza.start(static_cast<int>(qMax<qint64>(0, scadenzaTotale.remainingTime())));
    // If the reply had already finished, its signal would have gone by before the loop started,
    // and the wait would last until the time-out.
    if (!reply->isFinished())
        attesa.exec(QEventLoop::ExcludeUserInputEvents);
    scadenza.stop();
    return passo;
}

}  // namespace

bool ScaricamentoHttp::scarica(const QUrl& indirizzo, int timeoutMs, RispostaHttp& risposta, ErroreAggiornamento& errore,
                               const QByteArray& accetta)
{
    risposta = {};
    if (!indirizzo.isValid() || !schemaHttp(indirizzo) || indirizzo.host().isEmpty()) {
        errore = {ErroreAggiornamento::kIndirizzoNonValido,
                  QStringLiteral("Indirizzo di aggiornamento non valido: \"%1\".").arg(indirizzo.toDisplayString())};
        return false;
    }
    if (timeoutMs <= 0)
        timeoutMs = kTimeoutPredefinitoMs;

    QNetworkAccessManager rete;
    // The manager takes ownership of the factory and deletes it.
    rete.setProxyFactory(new ProxyDiSistema);
    // Redirects are followed here, one request each, so that a loop is counted and told as
    // such, and every destination is checked before it is asked.
    const QDeadlineTimer scadenzaTotale(timeoutMs);
    QUrl corrente = indirizzo;
    // The counter holds the redirects already followed. With a maximum of 5, up to six requests
    // are made, and a redirect in the sixth answer is an error.
    for (int reindirizzamenti = 0;; ++reindirizzamenti) {
        Passo passo = richiedi(rete, corrente, scadenzaTotale, accetta);
        QNetworkReply& reply = *passo.reply;
        // The two flags are tested before the status and the network error, since an aborted reply
        // also carries an error of its own that would hide the real reason.
        if (passo.scaduto) {
            errore = {QNetworkReply::TimeoutError, QStringLiteral("Il server di aggiornamento non ha risposto entro %1 secondi.")
                                                       .arg(QString::number(timeoutMs / 1000.0, 'g', 3).replace('.', ','))};
            return false;
        }
        if (passo.troppoGrande) {
            errore = {ErroreAggiornamento::kRispostaTroppoGrande,
                      QStringLiteral("La risposta del server supera %1 MB: non è un file dei tassi.").arg(kDimensioneMassima >> 20)};
            return false;
        }
        const QVariant stato = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // Once a server has answered, ricevuta stays true for the rest of the chain, while stato
        // follows the latest reply: a redirect to a host that refuses the connection ends with
        // ricevuta true and stato 0.
        risposta.ricevuta = risposta.ricevuta || stato.isValid();
        risposta.stato = stato.toInt();
        const QByteArray verso = reply.rawHeader("Location");
        // A 3xx without a Location, such as 304, is not followed and becomes an error at the
        // status check below.
        if (risposta.stato >= 300 && risposta.stato < 400 && !verso.isEmpty()) {
            // Location may be relative, so it is resolved against the address just asked, not the
            // first one.
            const QUrl destinazione = corrente.resolved(QUrl::fromEncoded(verso));
            if (!reindirizzamentoAmmesso(corrente, destinazione)) {
                errore = {ErroreAggiornamento::kReindirizzamentoNonConsentito,
                          QStringLiteral("Il server ha reindirizzato la richiesta verso un indirizzo non consentito: %1")
                              .arg(destinazione.toDisplayString())};
                return false;
            }
            if (reindirizzamenti == kMassimoReindirizzamenti) {
                errore = {QNetworkReply::TooManyRedirectsError,
                          QStringLiteral("Il server di aggiornamento ha reindirizzato la richiesta troppe volte (più di %1): "
                                         "l'indirizzo %2 non porta al file dei tassi.")
                              .arg(kMassimoReindirizzamenti)
                              .arg(indirizzo.toDisplayString())};
                return false;
            }
            corrente = destinazione;
            continue;
        }
        // The status is tested before reply.error(), which Qt also sets for 4xx and 5xx, so that
        // errore.numero holds the HTTP code; gfInterrogaServizio relies on it for 404 and 429.
        if (stato.isValid() && (risposta.stato >= 300 || risposta.stato < 200)) {
            const QString frase = reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
            errore = {risposta.stato, QStringLiteral("Il server di aggiornamento ha risposto con il codice %1%2.")
                                          .arg(risposta.stato)
                                          .arg(frase.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(frase))};
            return false;
        }
        // This also catches a connection that drops after a 200: the partial body is discarded.
        if (reply.error() != QNetworkReply::NoError) {
            errore = {static_cast<int>(reply.error()), testoErroreRete(reply.error(), reply)};
            return false;
        }
        risposta.corpo = reply.readAll();
        return true;
    }
}
