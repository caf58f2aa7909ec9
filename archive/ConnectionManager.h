#pragma once
// The registry of open archive connections, one per process, keyed by connection string
// (compared ignoring letter case), so that every access object shares one connection.

#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <optional>

class ConnectionManager {
public:
    static ConnectionManager& istanza();
    ~ConnectionManager();

    std::optional<QSqlDatabase> GetConnection(const QString& stringaConnessione) const;
    void AddConnection(const QSqlDatabase& connessione, const QString& stringaConnessione);
    void CloseAllConnection();
    int count() const { return static_cast<int>(voci_.size()); }

private:
    ConnectionManager() = default;
    struct Voce {
        QString nomeConnessione;   // Qt connection name
        QString stringa;
    };
    QVector<Voce> voci_;
};

// Opens (or reuses) the connection for a connection string; sets gbErroreConnessione.
std::optional<QSqlDatabase> gfOpenConnection(const QString& stringaConnessione, const QString& modulo);

// The archive path inside a connection string ("...;DBQ=path;...").
QString gfPercorsoDaConnessione(const QString& stringaConnessione);
// The documented connection string for a path and password.
QString gfCostruisciConnessione(const QString& percorsoArchivio, const QString& password);
