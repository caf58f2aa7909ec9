/*
 * Creates, addresses and drops the databases that the PostgreSQL tests work on, and opens second
 * connections to them. One ServerPostgresProva, built at first use, serves the whole program. An
 * ArchivioPostgresProva takes a new name, creates its database and points the process state at it;
 * its destructor closes the program's connection and then drops the database. AltraPostazione
 * keeps a separately named Qt connection, so it does not disturb the program's own.
 */
#include "ArchivioPostgresProva.h"

#include "comune/Helpers.h"
#include "comune/StatoProcesso.h"
#include "archive/CreazionePostgres.h"
#include "archive/DialettoArchivio.h"
#include "support/ArchivioTemporaneo.h"
#include "support/ServerPostgresProva.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>

namespace {
const ServerPostgresProva& server()
{
    static const ServerPostgresProva s(QStringLiteral(CORVATTO_PG_STATO));
    return s;
}
}  // namespace

bool gfServerProvaPronto(QString& perche)
{
    return server().pronto(perche);
}

ArchivioPostgresProva::ArchivioPostgresProva(Contenuto contenuto)
{
    QString perche;
    // Leaves valido_ false, so the destructor has nothing to drop and the test can stop on
    // valido().
    if (!gfServerProvaPronto(perche))
        return;
    archivio_ = server().archivio(ServerPostgresProva::nomeNuovo(QStringLiteral("prova")));
    valido_ = server().crea(archivio_.database, contenuto == DatiReali);
    punta();
}

ArchivioPostgresProva::~ArchivioPostgresProva()
{
    // Must come before the drop, since PostgreSQL refuses to drop a database that still has
    // sessions.
    gfChiudiArchivio();
    if (valido_)
        server().elimina(archivio_.database);
}

QString ArchivioPostgresProva::conninfo() const
{
    // The password is left out, as libpq takes it from PGPASSWORD.
    return QStringLiteral("host=%1 port=%2 dbname=%3 user=%4").arg(archivio_.host).arg(archivio_.porta).arg(archivio_.database, archivio_.utente);
}

QString ArchivioPostgresProva::fileImpostazioni() const
{
    const QString percorso = QDir(dir_.path()).filePath(QStringLiteral("studio.ini"));
    QSettings ini(percorso, QSettings::IniFormat);
    ini.setValue(QStringLiteral("Archivio/Tipo"), QStringLiteral("postgresql"));
    ini.setValue(QStringLiteral("Archivio/Host"), archivio_.host);
    ini.setValue(QStringLiteral("Archivio/Porta"), archivio_.porta);
    ini.setValue(QStringLiteral("Archivio/Database"), archivio_.database);
    ini.setValue(QStringLiteral("Archivio/Utente"), archivio_.utente);
    ini.sync();
    return percorso;
}

void ArchivioPostgresProva::punta() const
{
    gfPuntaArchivioPostgres(archivio_);
}

AltraPostazione::AltraPostazione(const ArchivioPostgresProva& archivio)
    : nome_(ServerPostgresProva::nomeNuovo(QStringLiteral("postazione")))
{
    QSqlDatabase db;
    QString errore;
    // The session is prepared only on an open connection; if that fails the connection is closed,
    // so aperta() reports both failures.
    if (gfApriPostgres(archivio.archivio(), nome_, db, errore) && !gfPreparaSessione(db, errore))
        db.close();
}

AltraPostazione::~AltraPostazione()
{
    {
        // The inner block ends the life of this handle before removeDatabase(), which warns about
        // a connection still in use otherwise.
        QSqlDatabase d = db();
        d.close();
    }
    QSqlDatabase::removeDatabase(nome_);
}

bool AltraPostazione::esegui(const QString& sql, const QVariantList& parametri) const
{
    QSqlQuery q(db());
    if (parametri.isEmpty())
        return q.exec(sql);
    if (!q.prepare(sql))
        return false;
    for (const QVariant& p : parametri)
        q.addBindValue(p);
    return q.exec();
}

QVariant AltraPostazione::valore(const QString& sql) const
{
    QSqlQuery q(db());
    return q.exec(sql) && q.next() ? q.value(0) : QVariant();
}

bool ArchivioPostgresProva::esegui(const QString& sql) const
{
    return server().esegui(archivio_.database, sql);
}
