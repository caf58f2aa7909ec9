#pragma once
// The registry of open archive connections, one per process, keyed by connection string
// (compared ignoring letter case), so that every access object shares one connection.

#include "archive/DialettoArchivio.h"
#include "archive/ErroreConnessione.h"

#include <QSqlDatabase>
#include <QSqlError>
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
    // The server's reason for the last refused opening of a PostgreSQL archive.
    QString motivoUltimoErrore() const { return motivoUltimoErrore_; }
    void impostaMotivoUltimoErrore(const QString& motivo) { motivoUltimoErrore_ = motivo; }
    // Whether the last change written in this process lost against another desk's change to
    // the same data (a shared archive): the windows then say so instead of a generic failure.
    bool ultimaModificaInConflitto() const { return ultimaModificaInConflitto_; }
    // Whether it failed because the archive does not let this user write (a read-only file,
    // a PostgreSQL user without the right): the user is then told so, not a generic failure.
    bool ultimaScritturaNegata() const { return ultimaScritturaNegata_; }
    void segnaModifica(bool inConflitto, bool negata = false)
    {
        ultimaModificaInConflitto_ = inConflitto;
        ultimaScritturaNegata_ = negata;
    }
    // Whether an access object of this process has a transaction open on the shared
    // connection: a change made meanwhile belongs to it and must not open its own.
    bool transazioneInCorso() const { return transazioneInCorso_; }
    void segnaTransazione(bool inCorso) { transazioneInCorso_ = inCorso; }

private:
    ConnectionManager() = default;
    struct Voce {
        QString nomeConnessione;   // Qt connection name
        QString stringa;
    };
    QVector<Voce> voci_;
    QString motivoUltimoErrore_;
    bool ultimaModificaInConflitto_ = false;
    bool ultimaScritturaNegata_ = false;
    bool transazioneInCorso_ = false;
};

// Opens (or reuses) the connection for a connection string; sets gbErroreConnessione and,
// when given, why the opening failed.
std::optional<QSqlDatabase> gfOpenConnection(const QString& stringaConnessione, const QString& modulo,
                                             ErroreConnessione* motivo = nullptr);

// How long a statement waits for another program that holds the archive locked before it
// fails: long enough for that program's own short writes, short enough not to leave the
// user before a frozen window.
inline constexpr int kAttesaArchivioBloccatoMs = 3000;

// The archive path inside a connection string ("...;DBQ=path;..."), read as ODBC reads it:
// a value in braces may hold ";" and "=", and "}}" stands for "}".
QString gfPercorsoDaConnessione(const QString& stringaConnessione);
// The documented connection string for a path and password. A value holding ";", "{",
// "}" or blanks at its ends goes in braces, so that neither can change another part.
QString gfCostruisciConnessione(const QString& percorsoArchivio, const QString& password);

// A firm's shared archive on a PostgreSQL server. The password is never part of it: libpq
// takes it from PGPASSWORD or ~/.pgpass.
struct ArchivioPostgres {
    QString host;
    int porta = 5432;
    QString database;
    QString utente;
    // How the archive is named to the user and in the trace: postgresql://utente@host:porta/database
    QString descrizione() const;
};
// The connection string of a PostgreSQL archive, in the same form as the file's.
QString gfCostruisciConnessionePostgres(const ArchivioPostgres& archivio);
// The PostgreSQL archive of a connection string; nothing for the SQLite file's.
std::optional<ArchivioPostgres> gfArchivioPostgresDaConnessione(const QString& stringaConnessione);
// Opens a new, unshared connection to a PostgreSQL archive under the Qt name `nome`; its
// session is not prepared. False with the server's reason.
bool gfApriPostgres(const ArchivioPostgres& archivio, const QString& nome, QSqlDatabase& db, QString& errore);
