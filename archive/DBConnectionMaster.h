#pragma once
// The access object: every record class, cache and the engine own one. All of them share
// the one archive connection of the process. Values from users, files or the network
// always travel as bound parameters, never inside the SQL text. An archive that cannot be
// opened leaves the object without a connection and says why; the caller decides what the
// user is told.

#include "archive/ErroreConnessione.h"
#include "archive/Recordset.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <memory>
#include <optional>

class DBConnectionMaster {
public:
    DBConnectionMaster();
    // An access object over this process's own print tables (TabelleDiStampa.h) instead of
    // the archive: its statements and transactions touch nothing shared.
    struct TabelleDiStampa {};
    explicit DBConnectionMaster(TabelleDiStampa);
    ~DBConnectionMaster();
    DBConnectionMaster(const DBConnectionMaster&) = delete;
    DBConnectionMaster& operator=(const DBConnectionMaster&) = delete;

    // True when the object has its connection; otherwise erroreConnessione() says why.
    bool OpenConnection();
    bool connesso() const { return connessione_.has_value() && connessione_->isOpen(); }
    ErroreConnessione erroreConnessione() const { return erroreConnessione_; }
    QSqlDatabase database() const { return connessione_.value_or(QSqlDatabase()); }

    // A record set over the query; not open (see errore()) when the query fails.
    std::unique_ptr<Recordset> OpenRecordset(const QString& sql, const QVariantList& parametri = {});
    static void CloseRecordset(std::unique_ptr<Recordset>& rs);

    // Runs a statement that returns no rows; false (error code 1000) on failure.
    bool ExecuteSqlText(const QString& sql, const QVariantList& parametri = {});
    long RecordAggiornati() const { return recordAggiornati_; }
    static constexpr int kCodiceErroreSql = 1000;

    // A prepared statement on the shared connection, for repeated reads.
    QSqlQuery Prepara(const QString& sql) const;

    // Takes the write lock at once: a transaction that cannot have it fails here, before any
    // change, and archivioInUso() tells whether another program holds the archive.
    bool BeginTransazione();
    bool archivioInUso() const { return archivioInUso_ || erroreConnessione_ == ErroreConnessione::InUso; }
    // Whether the last statement or commit failed because another desk changed the same
    // data at the same time (a shared archive): the change is not made, and can be retried.
    bool inConflitto() const { return conflitto_; }
    // False when the commit failed; the transaction is then rolled back.
    bool CommitTransazione();
    void RollBackTransazione();
    bool transazioneAperta() const { return transazioneAperta_; }

private:
    std::optional<QSqlDatabase> connessione_;
    ErroreConnessione erroreConnessione_ = ErroreConnessione::Nessuno;
    long recordAggiornati_ = 0;
    bool transazioneAperta_ = false;
    bool archivioInUso_ = false;
    bool conflitto_ = false;
    bool tabelleDiStampa_ = false;
};

// Rolls back unless committed.
class TransazioneGuard {
public:
    explicit TransazioneGuard(DBConnectionMaster& db) : db_(db), iniziata_(db.BeginTransazione()) {}
    ~TransazioneGuard()
    {
        if (iniziata_ && !confermata_)
            db_.RollBackTransazione();
    }
    TransazioneGuard(const TransazioneGuard&) = delete;
    TransazioneGuard& operator=(const TransazioneGuard&) = delete;
    bool iniziata() const { return iniziata_; }
    bool conferma()
    {
        if (!iniziata_ || confermata_)
            return false;
        confermata_ = true;
        return db_.CommitTransazione();
    }

private:
    DBConnectionMaster& db_;
    bool iniziata_;
    bool confermata_ = false;
};
