#include "ArchivioPostgresProva.h"

#include "app/Helpers.h"
#include "app/StatoProcesso.h"
#include "archive/CreazionePostgres.h"
#include "archive/DialettoArchivio.h"
#include "support/ArchivioTemporaneo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>

namespace {
QString lettura(const QString& nome)
{
    QFile f(QDir(QStringLiteral(CORVATTO_PG_STATO)).filePath(nome));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}

ArchivioPostgres server(const QString& database)
{
    return {QStringLiteral("127.0.0.1"), lettura(QStringLiteral("porta")).toInt(), database, QStringLiteral("corvatto")};
}

// Runs statements on the server's maintenance database (CREATE / DROP DATABASE).
bool amministra(const QString& sql)
{
    const QString nome = QStringLiteral("prova-amministrazione");
    bool ok = false;
    {
        QSqlDatabase db;
        QString errore;
        if (gfApriPostgres(server(QStringLiteral("postgres")), nome, db, errore)) {
            QSqlQuery q(db);
            ok = q.exec(sql);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(nome);
    return ok;
}

QString nomeNuovo(const QString& prefisso)
{
    static int contatore = 0;
    return QStringLiteral("%1_%2_%3").arg(prefisso).arg(QCoreApplication::applicationPid()).arg(++contatore);
}

// The full archive, built once per test program; the tests copy it.
struct Modello {
    QString nome;
    Modello()
    {
        const QString candidato = nomeNuovo(QStringLiteral("modello"));
        if (amministra(QStringLiteral("CREATE DATABASE %1").arg(candidato)) &&
            gfCreaArchivioPostgres(QStringLiteral(CORVATTO_DATA_DIR), server(candidato)).ok)
            nome = candidato;
    }
    ~Modello()
    {
        if (!nome.isEmpty())
            amministra(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nome));
    }
};
}  // namespace

bool gfServerProvaPronto(QString& perche)
{
    const QString porta = lettura(QStringLiteral("porta"));
    if (porta.isEmpty()) {
        perche = QStringLiteral("server di prova PostgreSQL non avviato (" CORVATTO_PG_STATO " non c'è)");
        return false;
    }
    qputenv("PGPASSWORD", lettura(QStringLiteral("password")).toUtf8());
    return true;
}

ArchivioPostgresProva::ArchivioPostgresProva(Contenuto contenuto)
{
    QString perche;
    if (!gfServerProvaPronto(perche))
        return;
    archivio_ = server(nomeNuovo(QStringLiteral("prova")));
    if (contenuto == SenzaTabelle) {
        valido_ = amministra(QStringLiteral("CREATE DATABASE %1").arg(archivio_.database));
    } else {
        static Modello modello;
        // A copy needs the model without connections: the model's builder closed its own.
        valido_ = !modello.nome.isEmpty() &&
                  amministra(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(archivio_.database, modello.nome));
    }
    punta();
}

ArchivioPostgresProva::~ArchivioPostgresProva()
{
    gfChiudiArchivio();
    if (valido_)
        amministra(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(archivio_.database));
}

QString ArchivioPostgresProva::conninfo() const
{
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
    gfChiudiArchivio();
    gfAzzeraStato();
    gfCaricaMesi();
    StatoProcesso& stato = gStato();
    stato.gsPathArchivio = archivio_.descrizione();
    stato.gsConnessioneArchivio = gfCostruisciConnessionePostgres(archivio_);
}

AltraPostazione::AltraPostazione(const ArchivioPostgresProva& archivio) : nome_(nomeNuovo(QStringLiteral("postazione")))
{
    QSqlDatabase db;
    QString errore;
    if (gfApriPostgres(archivio.archivio(), nome_, db, errore) && !gfPreparaSessione(db, errore))
        db.close();
}

AltraPostazione::~AltraPostazione()
{
    {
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
    const QString nome = QStringLiteral("prova-fixture");
    bool ok = false;
    {
        QSqlDatabase db;
        QString errore;
        if (gfApriPostgres(archivio_, nome, db, errore)) {
            QSqlQuery q(db);
            ok = q.exec(sql);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(nome);
    return ok;
}
