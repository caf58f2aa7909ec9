/*
 * Makes, fills and drops databases on the test server, whose port and password are read from files
 * in a folder. pronto() comes first, because it puts the password in the environment for the
 * connections that follow. Statements run on short-lived named connections, and full archives are
 * cloned from a model database built on first request.
 */
#include "support/ServerPostgresProva.h"

#include "archive/CreazionePostgres.h"
#include "archive/Schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {
// Runs `sql` on a new connection named `nome` to `archivio`, closed at once.
bool eseguiSu(const ArchivioPostgres& archivio, const QString& nome, const QString& sql)
{
    bool ok = false;
    {
        // The handle and the query must be gone before removeDatabase(), hence the inner block.
        QSqlDatabase db;
        QString errore;
        if (gfApriPostgres(archivio, nome, db, errore)) {
            QSqlQuery q(db);
            ok = q.exec(sql);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(nome);
    return ok;
}
}  // namespace

QString ServerPostgresProva::lettura(const QString& nome) const
{
    QFile f(QDir(cartella_).filePath(nome));
    // A missing file reads as empty text, which pronto() takes as a server that is not running.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}

bool ServerPostgresProva::pronto(QString& perche) const
{
    if (lettura(QStringLiteral("porta")).isEmpty()) {
        perche = QStringLiteral("server di prova PostgreSQL non avviato (%1 non c'è)").arg(cartella_);
        return false;
    }
    qputenv("PGPASSWORD", lettura(QStringLiteral("password")).toUtf8());
    return true;
}

ArchivioPostgres ServerPostgresProva::archivio(const QString& database) const
{
    return {QStringLiteral("127.0.0.1"), lettura(QStringLiteral("porta")).toInt(), database, QStringLiteral("corvatto")};
}

QString ServerPostgresProva::nomeNuovo(const QString& prefisso)
{
    static int contatore = 0;
    // The process id keeps test programs running side by side apart, and the counter separates
    // names within one: prefix "archivio" in process 4321 gives archivio_4321_1, then
    // archivio_4321_2 if no other name is asked for between.
    return QStringLiteral("%1_%2_%3").arg(prefisso).arg(QCoreApplication::applicationPid()).arg(++contatore);
}

bool ServerPostgresProva::amministra(const QString& sql) const
{
    // PostgreSQL cannot drop the database a connection is using, so these statements go through
    // the one named postgres.
    return eseguiSu(archivio(QStringLiteral("postgres")), QStringLiteral("prova-amministrazione"), sql);
}

QString ServerPostgresProva::modello() const
{
    // Built once per test program, dropped at its end.
    struct Modello {
        const ServerPostgresProva& server;
        QString nome;
        explicit Modello(const ServerPostgresProva& s) : server(s)
        {
            const QString candidato = nomeNuovo(QStringLiteral("modello"));
            if (server.amministra(QStringLiteral("CREATE DATABASE %1").arg(candidato)) &&
                gfCreaArchivioPostgres(QStringLiteral(CORVATTO_DATA_DIR), server.archivio(candidato)).ok)
                nome = candidato;
        }
        ~Modello()
        {
            if (!nome.isEmpty())
                server.elimina(nome);
        }
    };
    // A static copy, because the model's destructor still needs a server at program end, when the
    // object that made the first call may be gone. Declared before m, it is destroyed after it.
    static const ServerPostgresProva server(cartella_);
    static const Modello m(server);
    return m.nome;
}

bool ServerPostgresProva::crea(const QString& database, bool datiReali) const
{
    if (!datiReali)
        return amministra(QStringLiteral("CREATE DATABASE %1").arg(database));
    // A copy needs the model without connections: the model's builder closed its own.
    const QString m = modello();
    return !m.isEmpty() && amministra(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(database, m));
}

void ServerPostgresProva::elimina(const QString& database) const
{
    // FORCE ends connections still open to the database, which would otherwise make the drop fail.
    amministra(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database));
}

bool ServerPostgresProva::esegui(const QString& database, const QString& sql) const
{
    return eseguiSu(archivio(database), QStringLiteral("prova-fixture"), sql);
}

bool ServerPostgresProva::creaSchema(const QString& database) const
{
    const QString nome = QStringLiteral("prova-schema");
    bool ok = false;
    {
        QSqlDatabase db;
        QString errore;
        if (gfApriPostgres(archivio(database), nome, db, errore)) {
            // The tables are created in one transaction: if a step fails, nothing is committed and
            // closing the connection discards the work.
            ok = db.transaction() && gfCreaSchema(db) && db.commit();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(nome);
    return ok;
}
