/*
 * Gives an access object its handle to the process-wide archive connection, or to the print
 * tables, and runs statements and transactions on it. Failures come back as false and are sorted
 * into conflict, lock or denied write; for the archive, conflict and denial are also noted in
 * ConnectionManager. Because the connection is shared, a transaction opened here also covers
 * statements that other access objects run meanwhile, so its start and end are announced there
 * too. Objects over the print tables leave that shared state alone.
 */
#include "archive/DBConnectionMaster.h"

#include "comune/StatoProcesso.h"
#include "comune/Traccia.h"
#include "archive/ConnectionManager.h"
#include "archive/DialettoArchivio.h"
#include "archive/TabelleDiStampa.h"

#include <QSqlError>

namespace {
const QString kModulo = QStringLiteral("DBConnectionMaster");
}

// A failed opening is not thrown from here; callers must ask connesso() before relying on the
// object.
DBConnectionMaster::DBConnectionMaster()
{
    gfTraccia(TracciaIngresso, QStringLiteral("Class_Initialize"), kModulo);
    OpenConnection();
}

// The flag is set in the initializer list because OpenConnection, called in the body, reads it to
// choose the database.
DBConnectionMaster::DBConnectionMaster(TabelleDiStampa) : tabelleDiStampa_(true)
{
    gfTraccia(TracciaIngresso, QStringLiteral("Class_Initialize"), kModulo);
    OpenConnection();
}

DBConnectionMaster::~DBConnectionMaster()
{
    // A transaction left open would stay on the shared connection after this object is gone, and
    // transazioneInCorso() would remain true.
    if (transazioneAperta_)
        RollBackTransazione();
}

bool DBConnectionMaster::OpenConnection()
{
    gfTraccia(TracciaIngresso, QStringLiteral("OpenConnection"), kModulo);
    StatoProcesso& stato = gStato();
    // Both results are cleared first, so that calling this again leaves no old connection or
    // reason behind.
    connessione_.reset();
    erroreConnessione_ = ErroreConnessione::Nessuno;
    if (tabelleDiStampa_) {
        const QSqlDatabase stampa = gfDatabaseStampa();
        if (stampa.isOpen())
            connessione_ = stampa;
        else
            erroreConnessione_ = ErroreConnessione::NonValidoONonTrovato;
    } else if (stato.gsPathArchivio.trimmed().isEmpty()) {
        // Without a path gfOpenConnection is not called, so the process-wide flag that it sets
        // must be raised here.
        stato.gbErroreConnessione = true;
        erroreConnessione_ = ErroreConnessione::NonValidoONonTrovato;
    } else {
        connessione_ = gfOpenConnection(stato.gsConnessioneArchivio, kModulo, &erroreConnessione_);
    }
    return connesso();
}

// The result is never null, even without a connection: callers must test aperto(), not the
// pointer.
std::unique_ptr<Recordset> DBConnectionMaster::OpenRecordset(const QString& sql, const QVariantList& parametri)
{
    gfTraccia(TracciaIngresso, QStringLiteral("OpenRecordset"), kModulo);
    auto rs = std::make_unique<Recordset>(database(), sql, parametri);
    if (!rs->aperto())
        gfTraccia(TracciaErrore, QStringLiteral("Impossibile aprire resultset.\n") + rs->errore(), kModulo);
    return rs;
}

void DBConnectionMaster::CloseRecordset(std::unique_ptr<Recordset>& rs)
{
    gfTraccia(TracciaIngresso, QStringLiteral("CloseRecordset"), kModulo);
    rs.reset();
}

bool DBConnectionMaster::ExecuteSqlText(const QString& sql, const QVariantList& parametri)
{
    gfTraccia(TracciaIngresso, QStringLiteral("ExecuteSqlText"), kModulo);
    recordAggiornati_ = 0;
    QSqlQuery q(database());
    conflitto_ = false;
    // Serves the three points of failure below. It reads q.lastError(), so it must run before q is
    // used again.
    const auto fallita = [&] {
        conflitto_ = gfConflittoConAltri(q.lastError());
        if (!tabelleDiStampa_)
            ConnectionManager::istanza().segnaModifica(conflitto_, gfScritturaNegata(q.lastError()));
        archivioInUso_ = gfBloccatoDaAltri(q.lastError());
        return false;
    };
    // Without values the statement runs as it is: PostgreSQL prepares only queries and
    // changes of rows, not ALTER or CREATE.
    if (parametri.isEmpty()) {
        if (!q.exec(sql))
            return fallita();
    } else {
        if (!q.prepare(sql))
            return fallita();
        for (const QVariant& p : parametri)
            q.addBindValue(p);
        if (!q.exec())
            return fallita();
    }
    // Qt reports -1 when the number of rows is not known; it becomes 0.
    recordAggiornati_ = q.numRowsAffected() < 0 ? 0 : q.numRowsAffected();
    // Within a transaction the marks stay as they are: if one statement fails on a conflict and
    // the next succeeds, the conflict can still be reported. BeginTransazione cleared them at the
    // start.
    if (!transazioneAperta_ && !tabelleDiStampa_)
        ConnectionManager::istanza().segnaModifica(false);
    return true;
}

QSqlQuery DBConnectionMaster::Prepara(const QString& sql) const
{
    QSqlQuery q(database());
    gfLetturaInAvanti(q);
    // A failed prepare is just traced and the query is returned anyway, so the caller must check
    // its own exec.
    if (!q.prepare(sql))
        gfTraccia(TracciaErrore, QStringLiteral("Impossibile preparare: ") + q.lastError().text(), kModulo);
    return q;
}

bool DBConnectionMaster::BeginTransazione()
{
    QSqlDatabase db = database();
    archivioInUso_ = false;
    conflitto_ = false;
    // Transactions do not nest: a second call while this object has one open returns false and
    // leaves the first running.
    if (!db.isOpen() || transazioneAperta_)
        return false;
    QSqlQuery inizio(db);
    transazioneAperta_ = inizio.exec(gfInizioTransazione(db));
    if (!tabelleDiStampa_) {
        ConnectionManager::istanza().segnaModifica(false);
        ConnectionManager::istanza().segnaTransazione(transazioneAperta_);
    }
    if (!transazioneAperta_) {
        archivioInUso_ = gfBloccatoDaAltri(inizio.lastError());
        // Replaces the clear mark set above, now with the reason; conflict stays false because no
        // change has been made yet.
        if (!tabelleDiStampa_)
            ConnectionManager::istanza().segnaModifica(false, gfScritturaNegata(inizio.lastError()));
        gfTraccia(TracciaErrore, QStringLiteral("Impossibile iniziare la transazione: ") + inizio.lastError().text(), kModulo);
    }
    return transazioneAperta_;
}

bool DBConnectionMaster::CommitTransazione()
{
    if (!transazioneAperta_)
        return false;
    QSqlDatabase db = database();
    const bool ok = db.commit();
    if (!ok) {
        // The error is read before the rollback below, which could replace it.
        conflitto_ = gfConflittoConAltri(db.lastError());
        if (!tabelleDiStampa_)
            ConnectionManager::istanza().segnaModifica(conflitto_, gfScritturaNegata(db.lastError()));
        gfTraccia(TracciaErrore, QStringLiteral("Commit non riuscito: ") + db.lastError().text(), kModulo);
        // SQLite can keep a transaction open after a failed COMMIT, for example when the file is
        // busy; without this the shared connection would stay inside it.
        db.rollback();
    }
    // The transaction is over whether or not the commit worked, so a later RollBackTransazione
    // does nothing.
    transazioneAperta_ = false;
    if (!tabelleDiStampa_)
        ConnectionManager::istanza().segnaTransazione(false);
    return ok;
}

void DBConnectionMaster::RollBackTransazione()
{
    // Makes repeated calls harmless, such as the destructor's after an explicit rollback. The
    // conflict and denial marks are not touched below, so the reason can still be shown
    // afterwards.
    if (!transazioneAperta_)
        return;
    database().rollback();
    transazioneAperta_ = false;
    if (!tabelleDiStampa_)
        ConnectionManager::istanza().segnaTransazione(false);
}
