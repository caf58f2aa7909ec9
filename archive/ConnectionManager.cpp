#include "archive/ConnectionManager.h"

#include "app/StatoProcesso.h"
#include "app/Traccia.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace {
const QString kModulo = QStringLiteral("ConnectionManager");
int contatoreNomi = 0;
}  // namespace

ConnectionManager& ConnectionManager::istanza()
{
    // Qt's own connection registry must exist before ours, so that at exit ours is destroyed
    // (and closes its connections) while Qt's is still there.
    static const bool registroQtPronto = (QSqlDatabase::connectionNames(), true);
    Q_UNUSED(registroQtPronto);
    static ConnectionManager registro;
    return registro;
}

ConnectionManager::~ConnectionManager()
{
    CloseAllConnection();
}

std::optional<QSqlDatabase> ConnectionManager::GetConnection(const QString& stringaConnessione) const
{
    gfTraccia(TracciaIngresso, QStringLiteral("GetConnection"), kModulo);
    const QString cercata = stringaConnessione.toUpper();
    for (const Voce& v : voci_)
        if (v.stringa.toUpper() == cercata)
            return QSqlDatabase::database(v.nomeConnessione, false);
    return std::nullopt;
}

void ConnectionManager::AddConnection(const QSqlDatabase& connessione, const QString& stringaConnessione)
{
    gfTraccia(TracciaIngresso, QStringLiteral("AddConnection"), kModulo);
    voci_.push_back({connessione.connectionName(), stringaConnessione});
}

void ConnectionManager::CloseAllConnection()
{
    gfTraccia(TracciaIngresso, QStringLiteral("CloseAllConnection"), kModulo);
    while (!voci_.isEmpty()) {
        const QString nome = voci_.takeFirst().nomeConnessione;
        {
            QSqlDatabase db = QSqlDatabase::database(nome, false);
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(nome);
    }
}

QString gfPercorsoDaConnessione(const QString& stringaConnessione)
{
    for (const QString& parte : stringaConnessione.split(QLatin1Char(';')))
        if (parte.startsWith(QStringLiteral("DBQ="), Qt::CaseInsensitive))
            return parte.mid(4);
    return {};
}

QString gfCostruisciConnessione(const QString& percorsoArchivio, const QString& password)
{
    return QStringLiteral("DRIVER={Microsoft Access Driver (*.mdb)};UID=;PWD=") + password + QStringLiteral(";DBQ=") +
           percorsoArchivio + QStringLiteral(";MaxBufferSize=512;PageTimeout=5;");
}

std::optional<QSqlDatabase> gfOpenConnection(const QString& stringaConnessione, const QString& modulo)
{
    gfTraccia(TracciaIngresso, QStringLiteral("gfOpenConnection"), modulo);
    StatoProcesso& stato = gStato();
    stato.gbErroreConnessione = false;
    ConnectionManager& registro = ConnectionManager::istanza();
    if (auto esistente = registro.GetConnection(stringaConnessione))
        return esistente;

    const QString percorso = gfPercorsoDaConnessione(stringaConnessione);
    const auto fallisci = [&]() -> std::optional<QSqlDatabase> {
        stato.gbErroreConnessione = true;
        gfTraccia(TracciaErrore, QStringLiteral("Errore nel tentativo di connettersi a ") + percorso, modulo);
        return std::nullopt;
    };
    // SQLite would create a missing file: an archive that is not there is an error.
    const QFileInfo file(percorso);
    if (percorso.isEmpty() || !file.isFile() || !file.isReadable())
        return fallisci();

    const QString nome = QStringLiteral("corvatto-%1").arg(++contatoreNomi);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        if (!db.isValid()) {
            QSqlDatabase::removeDatabase(nome);
            gfTraccia(TracciaErrore, QStringLiteral("Impossibile creare oggetto di connessione"), modulo);
            return std::nullopt;
        }
        db.setDatabaseName(percorso);
        // The archive password has no meaning for a SQLite file; it is kept in the
        // connection string for its documented form only. 15 s to wait for a lock.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=15000"));
        bool valido = db.open();
        if (valido) {
            // Opening succeeds on any file: make sure it is a database.
            QSqlQuery prova(db);
            valido = prova.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
            if (valido) {
                QSqlQuery chiavi(db);
                chiavi.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
            }
        }
        if (!valido) {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(nome);
            return fallisci();
        }
        registro.AddConnection(db, stringaConnessione);
        return db;
    }
}
