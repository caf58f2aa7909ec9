/*
 * Answers HTTP requests from a table of scripted replies keyed by path. Each connection gathers
 * bytes until the blank line that ends the headers, records the request, then sends its reply
 * after the scripted delay and closes. It all runs on Qt events, so an event loop must be turning.
 */
#include "ServerHttpProva.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace {
QByteArray frase(int stato)
{
    switch (stato) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 404: return "Not Found";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}
}  // namespace

ServerHttpProva::ServerHttpProva()
{
    // Port 0 lets the system choose a free port, which url() then reads back.
    listen(QHostAddress::LocalHost, 0);
    connect(this, &QTcpServer::newConnection, this, &ServerHttpProva::nuovaConnessione);
}

QUrl ServerHttpProva::url(const QString& percorso) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(percorso));
}

quint16 ServerHttpProva::portaChiusa()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    const quint16 porta = s.serverPort();
    s.close();
    return porta;
}

void ServerHttpProva::nuovaConnessione()
{
    while (QTcpSocket* socket = nextPendingConnection()) {
        // Shared by both handlers of the connection and freed when it disconnects.
        auto* letto = new QByteArray;
        connect(socket, &QTcpSocket::disconnected, socket, [socket, letto] {
            delete letto;
            socket->deleteLater();
        });
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, letto] {
            letto->append(socket->readAll());
            if (!letto->contains("\r\n\r\n") || letto->startsWith("#"))
                return;
            // "GET /a HTTP/1.1" splits into three parts, and part 1 is the path.
            const QList<QByteArray> prima = letto->left(letto->indexOf("\r\n")).split(' ');
            letto->prepend("#");  // answered: later bytes are ignored
            const QString percorso = prima.size() > 1 ? QString::fromLatin1(prima[1]) : QString();
            richieste << percorso;
            // Skips the mark: for "#GET / HTTP/1.1" the blank line is at 15, so 14 characters are
            // kept.
            testeRichieste << letto->mid(1, letto->indexOf("\r\n\r\n") - 1);
            const RispostaProva r = risposte_.value(percorso, RispostaProva{404, "nulla qui"});
            if (r.modo == RispostaProva::Muta)
                return;
            // The client may leave during the delay, and the pointer then becomes null.
            QPointer<QTcpSocket> s(socket);
            QTimer::singleShot(r.ritardoMs, this, [s, r] {
                if (!s)
                    return;
                QByteArray testa = "HTTP/1.1 " + QByteArray::number(r.stato) + ' ' + frase(r.stato) + "\r\n";
                testa += "Content-Length: " + QByteArray::number(r.corpo.size()) + "\r\n";
                testa += "Connection: close\r\n";
                for (const auto& [nome, valore] : r.intestazioni)
                    testa += nome + ": " + valore + "\r\n";
                s->write(testa + "\r\n");
                s->write(r.modo == RispostaProva::Interrotta ? r.corpo.left(r.corpo.size() / 2) : r.corpo);
                s->flush();
                s->disconnectFromHost();
            });
        });
    }
}
