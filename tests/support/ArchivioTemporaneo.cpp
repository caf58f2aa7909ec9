/*
 * Gives a test an archive of its own and points the process state at it. The constructor clears
 * the print tables, then creates a PostgreSQL database through the shared test server or puts a
 * SQLite file in dir_, empty or copied from a full archive built on first use. A non-empty
 * database_ marks the PostgreSQL case, and esegui(), danneggiaPagina() and the destructor branch
 * on it. The shared connection is closed before the state is rewritten, and again before the
 * database or folder goes.
 */
#include "support/ArchivioTemporaneo.h"

#include "comune/Helpers.h"
#include "comune/StatoProcesso.h"
#include "archive/ConnectionManager.h"
#include "archive/DatiRiferimento.h"
#include "archive/Schema.h"
#include "archive/TabelleDiStampa.h"
#include "support/ServerPostgresProva.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {
// The full archive is built once per test program and copied for each test.
QString archivioRealeCondiviso()
{
    static QTemporaryDir dir;
    static QString percorso;
    // The path is stored only after a successful build, so a failed one returns an empty string,
    // which makes the caller's archive invalid, and the next call tries again.
    if (percorso.isEmpty()) {
        const QString p = QDir(dir.path()).filePath(QStringLiteral("Deltavia.db"));
        if (gfCreaArchivioDiRiferimento(QStringLiteral(CORVATTO_DATA_DIR), p).ok)
            percorso = p;
    }
    return percorso;
}

const ServerPostgresProva& serverProva()
{
    static const ServerPostgresProva server(QString::fromLocal8Bit(qgetenv("CORVATTO_PROVA_POSTGRESQL")));
    return server;
}

// A key written by a fixture itself does not move PostgreSQL's counter as it moves
// SQLite's: the next key the archive assigns is put after it. The archive's keys are
// named ID_ and their table.
QString contatoreDopoLeChiavi(const QString& inserimento)
{
    static const QRegularExpression tabella(QStringLiteral("^\\s*INSERT\\s+INTO\\s+([A-Za-z_][A-Za-z0-9_]*)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const auto m = tabella.match(inserimento);
    if (!m.hasMatch())
        return {};
    // For "INSERT INTO Pratica ..." with 50 as the highest key, the counter is set to 51; on an
    // empty table it is set to 1. The final false makes the next key that exact value rather than
    // the one after it. The column name is lowered because pg_get_serial_sequence takes it
    // literally, while unquoted names are stored in lower case.
    const QString t = m.captured(1);
    return QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', 'id_%1'), COALESCE(MAX(ID_%2), 0) + 1, false) FROM %2")
        .arg(t.toLower(), t);
}
}  // namespace

bool ArchivioTemporaneo::suPostgres()
{
    return !qgetenv("CORVATTO_PROVA_POSTGRESQL").isEmpty();
}

bool ArchivioTemporaneo::creaSuPostgres(Contenuto contenuto)
{
    QString perche;
    if (!serverProva().pronto(perche))
        return false;
    const QString nome = ServerPostgresProva::nomeNuovo(QStringLiteral("archivio"));
    if (!serverProva().crea(nome, contenuto == DatiReali))
        return false;
    // Set once the database exists and before the schema is created, so the destructor drops it
    // even when creaSchema() fails.
    database_ = nome;
    return contenuto == DatiReali || serverProva().creaSchema(nome);
}

bool ArchivioTemporaneo::eseguiSuPostgres(const QString& sql)
{
    if (!serverProva().esegui(database_, sql))
        return false;
    const QString contatore = contatoreDopoLeChiavi(sql);
    if (!contatore.isEmpty())
        serverProva().esegui(database_, contatore);
    return true;
}

ArchivioTemporaneo::ArchivioTemporaneo(Contenuto contenuto)
{
    // Each test starts as a new run: no rows of an earlier test's print in the print tables.
    QSqlDatabase stampa = gfDatabaseStampa();
    for (const QString& tabella : stampa.tables())
        QSqlQuery(stampa).exec(QStringLiteral("DELETE FROM ") + tabella);
    if (suPostgres()) {
        valido_ = creaSuPostgres(contenuto);
        const ArchivioPostgres archivio = serverProva().archivio(database_);
        percorso_ = archivio.descrizione();
        gfPuntaArchivioPostgres(archivio);
        return;
    }
    percorso_ = QDir(dir_.path()).filePath(QStringLiteral("Deltavia.db"));
    if (contenuto == Vuoto) {
        valido_ = gfCreaArchivioVuoto(percorso_);
    } else {
        const QString sorgente = archivioRealeCondiviso();
        valido_ = !sorgente.isEmpty() && QFile::copy(sorgente, percorso_);
        // QFile::copy carries the source's permissions over, and the test must be able to write to
        // its copy.
        QFile(percorso_).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    gfPuntaArchivio(percorso_);
}

ArchivioTemporaneo::~ArchivioTemporaneo()
{
    // The connection goes first: the database is dropped just below, and dir_ removes its folder
    // after this body has run.
    gfChiudiArchivio();
    if (!database_.isEmpty())
        serverProva().elimina(database_);
}

bool ArchivioTemporaneo::esegui(const QString& sql)
{
    if (!database_.isEmpty())
        return eseguiSuPostgres(sql);
    bool ok = false;
    {
        // The inner block ends the lives of the handle and the query before removeDatabase(). The
        // name "fixture" is free again afterwards, and danneggiaPagina() reuses it.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(percorso_);
        if (db.open()) {
            QSqlQuery q(db);
            ok = q.exec(sql);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    return ok;
}

bool ArchivioTemporaneo::danneggiaPagina(const QString& oggetto)
{
    if (!database_.isEmpty())
        return false;
    // Page 1 holds the schema table and stays the target when no object is named. A name that is
    // not found gives 0, which the check below turns into false.
    qint64 pagina = 1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(percorso_);
        if (!oggetto.isEmpty() && db.open()) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"));
            q.addBindValue(oggetto);
            pagina = q.exec() && q.next() ? q.value(0).toLongLong() : 0;
            q.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    QFile f(percorso_);
    if (pagina < 1 || !f.open(QIODevice::ReadWrite))
        return false;
    const QByteArray intestazione = f.read(100);
    if (intestazione.size() < 100)
        return false;
    // The page size is a big-endian number at offset 16: bytes 0x10 0x00 give 4096, so page 3
    // starts at (3 - 1) * 4096 = 8192. The casts to uchar keep a byte of 0x80 or more from turning
    // negative.
    const qint64 dimensione = (static_cast<uchar>(intestazione[16]) << 8) | static_cast<uchar>(intestazione[17]);
    // The b-tree header of page 1 follows the 100 bytes of the file header; its first byte is
    // the page type, and 0x42 is none.
    return f.seek((pagina - 1) * dimensione + (pagina == 1 ? 100 : 0)) && f.write("\x42", 1) == 1;
}

void gfPuntaArchivio(const QString& percorso, const QString& password)
{
    gfChiudiArchivio();
    // The reset has to come before the assignments below, or it would wipe the new path and
    // connection string.
    gfAzzeraStato();
    gfCaricaMesi();
    StatoProcesso& stato = gStato();
    stato.gsPathArchivio = percorso;
    stato.gsPasswordArchivio = password;
    stato.gsConnessioneArchivio = gfCostruisciConnessione(percorso, password);
}

void gfPuntaArchivioPostgres(const ArchivioPostgres& archivio)
{
    gfChiudiArchivio();
    gfAzzeraStato();
    gfCaricaMesi();
    StatoProcesso& stato = gStato();
    stato.gsPathArchivio = archivio.descrizione();
    stato.gsConnessioneArchivio = gfCostruisciConnessionePostgres(archivio);
}

void gfChiudiArchivio()
{
    ConnectionManager::istanza().CloseAllConnection();
}
