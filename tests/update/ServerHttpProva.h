#pragma once
// A real HTTP server on 127.0.0.1 (a free port) inside the test process, answering each
// path with a scripted answer. It runs on the events the code under test lets through
// while it waits, so the synchronous download talks to it like to any server.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>

struct RispostaProva {
    enum Modo {
        Completa,       // status, headers and the whole body, then close
        Muta,           // accepts the connection and never answers
        Interrotta,     // announces the whole body, sends half of it and closes
    };
    RispostaProva(int s = 200, QByteArray c = {}, Modo m = Completa) : stato(s), corpo(std::move(c)), modo(m) {}
    int stato;
    QByteArray corpo;
    Modo modo;
    QList<QPair<QByteArray, QByteArray>> intestazioni;
    int ritardoMs = 0;  // waits this long before answering
};

class ServerHttpProva : public QTcpServer {
    Q_OBJECT
public:
    ServerHttpProva();
    void imposta(const QString& percorso, const RispostaProva& risposta) { risposte_[percorso] = risposta; }
    QUrl url(const QString& percorso) const;
    // Paths requested so far, in order.
    QStringList richieste;
    // Their request line and headers, as received.
    QList<QByteArray> testeRichieste;

    // A port where nothing listens (bound, then released).
    static quint16 portaChiusa();

private:
    void nuovaConnessione();
    QHash<QString, RispostaProva> risposte_;
};
