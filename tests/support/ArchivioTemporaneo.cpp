#include "support/ArchivioTemporaneo.h"

#include "app/Helpers.h"
#include "app/StatoProcesso.h"
#include "archive/ConnectionManager.h"
#include "archive/DatiRiferimento.h"
#include "archive/Schema.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {
// The full archive is built once per test program and copied for each test.
QString archivioRealeCondiviso()
{
    static QTemporaryDir dir;
    static QString percorso;
    if (percorso.isEmpty()) {
        const QString p = QDir(dir.path()).filePath(QStringLiteral("Deltavia.db"));
        if (gfCreaArchivioDiRiferimento(QStringLiteral(CORVATTO_DATA_DIR), p).ok)
            percorso = p;
    }
    return percorso;
}
}  // namespace

ArchivioTemporaneo::ArchivioTemporaneo(Contenuto contenuto)
{
    percorso_ = QDir(dir_.path()).filePath(QStringLiteral("Deltavia.db"));
    if (contenuto == Vuoto) {
        valido_ = gfCreaArchivioVuoto(percorso_);
    } else {
        const QString sorgente = archivioRealeCondiviso();
        valido_ = !sorgente.isEmpty() && QFile::copy(sorgente, percorso_);
        QFile(percorso_).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    gfPuntaArchivio(percorso_);
}

ArchivioTemporaneo::~ArchivioTemporaneo()
{
    gfChiudiArchivio();
}

bool ArchivioTemporaneo::esegui(const QString& sql)
{
    bool ok = false;
    {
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

void gfPuntaArchivio(const QString& percorso, const QString& password)
{
    gfChiudiArchivio();
    gfAzzeraStato();
    gfCaricaMesi();
    StatoProcesso& stato = gStato();
    stato.gsPathArchivio = percorso;
    stato.gsPasswordArchivio = password;
    stato.gsConnessioneArchivio = gfCostruisciConnessione(percorso, password);
}

void gfChiudiArchivio()
{
    ConnectionManager::istanza().CloseAllConnection();
}
