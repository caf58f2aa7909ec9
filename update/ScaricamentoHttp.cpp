#include "update/ScaricamentoHttp.h"

#include <QCoreApplication>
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
    return a.scheme().compare(da.scheme(), Qt::CaseInsensitive) == 0 || a.scheme().toLower() == QLatin1String("https");
}

bool ScaricamentoHttp::scarica(const QUrl& indirizzo, int timeoutMs, RispostaHttp& risposta, ErroreAggiornamento& errore)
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
    rete.setProxyFactory(new ProxyDiSistema);
    rete.setRedirectPolicy(QNetworkRequest::UserVerifiedRedirectPolicy);
    QNetworkRequest richiesta(indirizzo);
    richiesta.setMaximumRedirectsAllowed(kMassimoReindirizzamenti);
    richiesta.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    richiesta.setHeader(QNetworkRequest::UserAgentHeader,
                        QStringLiteral("Corvatto/%1").arg(QCoreApplication::applicationVersion()));
    std::unique_ptr<QNetworkReply> reply(rete.get(richiesta));

    QEventLoop attesa;
    QTimer scadenza;
    scadenza.setSingleShot(true);
    bool scaduto = false, troppoGrande = false;
    QUrl corrente = indirizzo, rifiutato;
    QObject::connect(reply.get(), &QNetworkReply::finished, &attesa, &QEventLoop::quit);
    QObject::connect(&scadenza, &QTimer::timeout, reply.get(), [&] {
        scaduto = true;
        reply->abort();
    });
    QObject::connect(reply.get(), &QNetworkReply::redirected, reply.get(), [&](const QUrl& verso) {
        const QUrl destinazione = corrente.resolved(verso);
        if (reindirizzamentoAmmesso(corrente, destinazione)) {
            corrente = destinazione;
            emit reply->redirectAllowed();
        } else {
            rifiutato = destinazione;
            reply->abort();
        }
    });
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(), [&](qint64 ricevuti, qint64 totale) {
        if (ricevuti > kDimensioneMassima || totale > kDimensioneMassima) {
            troppoGrande = true;
            reply->abort();
        }
    });
    scadenza.start(timeoutMs);
    if (!reply->isFinished())
        attesa.exec(QEventLoop::ExcludeUserInputEvents);
    scadenza.stop();

    if (scaduto) {
        errore = {QNetworkReply::TimeoutError, QStringLiteral("Il server di aggiornamento non ha risposto entro %1 secondi.")
                                                   .arg(QString::number(timeoutMs / 1000.0, 'g', 3).replace('.', ','))};
        return false;
    }
    if (troppoGrande) {
        errore = {ErroreAggiornamento::kRispostaTroppoGrande,
                  QStringLiteral("La risposta del server supera %1 MB: non è un file dei tassi.").arg(kDimensioneMassima >> 20)};
        return false;
    }
    if (!rifiutato.isEmpty()) {
        errore = {ErroreAggiornamento::kReindirizzamentoNonConsentito,
                  QStringLiteral("Il server ha reindirizzato la richiesta verso un indirizzo non consentito: %1")
                      .arg(rifiutato.toDisplayString())};
        return false;
    }
    const QVariant stato = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    risposta.ricevuta = stato.isValid();
    risposta.stato = stato.toInt();
    if (reply->error() == QNetworkReply::TooManyRedirectsError) {
        errore = {static_cast<int>(reply->error()), testoErroreRete(reply->error(), *reply)};
        return false;
    }
    // A redirect the network layer would not follow by itself (another scheme).
    const QByteArray verso = reply->rawHeader("Location");
    if (risposta.stato >= 300 && risposta.stato < 400 && !verso.isEmpty()) {
        errore = {ErroreAggiornamento::kReindirizzamentoNonConsentito,
                  QStringLiteral("Il server ha reindirizzato la richiesta verso un indirizzo non consentito: %1")
                      .arg(corrente.resolved(QUrl::fromEncoded(verso)).toDisplayString())};
        return false;
    }
    if (stato.isValid() && stato.toInt() >= 300) {
        const QString frase = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        errore = {stato.toInt(), QStringLiteral("Il server di aggiornamento ha risposto con il codice %1%2.")
                                     .arg(stato.toInt())
                                     .arg(frase.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(frase))};
        return false;
    }
    if (reply->error() != QNetworkReply::NoError) {
        errore = {static_cast<int>(reply->error()), testoErroreRete(reply->error(), *reply)};
        return false;
    }
    risposta.corpo = reply->readAll();
    return true;
}
