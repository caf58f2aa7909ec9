/*
 * Opens archive connections and keeps them for reuse, found again by their connection string. The
 * gfCostruisciConnessione functions write such a string and valoreDaConnessione reads its values
 * back, so the quoting on both sides must agree. gfOpenConnection first asks the registry, then
 * chooses PostgreSQL or a SQLite file from the string, tests the new connection and registers it
 * only if usable. A failure leaves its kind in the caller's argument, a flag in the process state
 * and, for some kinds, a reason in the registry. CloseAllConnection ends the life of the
 * registered connections.
 */
#include "archive/ConnectionManager.h"

#include "comune/StatoProcesso.h"
#include "comune/Traccia.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace {
const QString kModulo = QStringLiteral("ConnectionManager");
// Raised before each use, so the Qt names run corvatto-1, corvatto-2 and so on. A failed attempt
// uses up its number; reusing a name still registered would make Qt replace that connection.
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
    // The whole string is compared, ignoring letter case, so the same archive with another
    // password is another entry.
    const QString cercata = stringaConnessione.toUpper();
    for (const Voce& v : voci_)
        if (v.stringa.toUpper() == cercata)
            return QSqlDatabase::database(v.nomeConnessione, false);
    return std::nullopt;
}

void ConnectionManager::AddConnection(const QSqlDatabase& connessione, const QString& stringaConnessione)
{
    gfTraccia(TracciaIngresso, QStringLiteral("AddConnection"), kModulo);
    // Stores Qt's name and no QSqlDatabase: a copy held here would still be in use when
    // CloseAllConnection removes the connection. Duplicates are not checked; gfOpenConnection
    // looks with GetConnection first.
    voci_.push_back({connessione.connectionName(), stringaConnessione});
}

void ConnectionManager::CloseAllConnection()
{
    gfTraccia(TracciaIngresso, QStringLiteral("CloseAllConnection"), kModulo);
    while (!voci_.isEmpty()) {
        // The entry leaves the list before its connection is closed, so the loop always ends and a
        // second call finds nothing to do.
        const QString nome = voci_.takeFirst().nomeConnessione;
        {
            // The inner block destroys this handle before removeDatabase, which Qt requires: no
            // copy may be alive when a connection is removed. The false keeps Qt from opening a
            // closed connection just to close it.
            QSqlDatabase db = QSqlDatabase::database(nome, false);
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(nome);
    }
    // Closing the connections ends an open transaction, so the flag must not outlive them.
    transazioneInCorso_ = false;
}

namespace {
// Walks KEY=value pairs from the left and returns the first whose key matches, ignoring case. In
// PWD={a;b}}c};DBQ=x.db the braces protect the semicolon and the doubled brace stands for one, so
// PWD is "a;b}c" and DBQ is still found. A missing key and an empty value both read as empty text.
QString valoreDaConnessione(const QString& stringaConnessione, QLatin1String cercata)
{
    const QString& s = stringaConnessione;
    qsizetype i = 0;
    while (i < s.size()) {
        const qsizetype uguale = s.indexOf(QLatin1Char('='), i);
        if (uguale < 0)
            break;
        const QString chiave = s.mid(i, uguale - i).trimmed();
        i = uguale + 1;
        QString valore;
        qsizetype inizio = i;
        // Looks past spaces for an opening brace without moving i, so a value without braces keeps
        // its leading spaces.
        while (inizio < s.size() && s[inizio].isSpace())
            ++inizio;
        if (inizio < s.size() && s[inizio] == QLatin1Char('{')) {
            i = inizio;
            for (++i; i < s.size(); ++i) {
                if (s[i] == QLatin1Char('}')) {
                    // Two closing braces are one literal brace; a single one ends the value.
                    if (i + 1 < s.size() && s[i + 1] == QLatin1Char('}')) {
                        valore += QLatin1Char('}');
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                valore += s[i];
            }
            // Whatever stands between the closing brace and the next semicolon is skipped.
            const qsizetype fine = s.indexOf(QLatin1Char(';'), i);
            i = fine < 0 ? s.size() : fine + 1;
        } else {
            // A plain value ends at the semicolon alone, so it may contain an equals sign.
            const qsizetype fine = s.indexOf(QLatin1Char(';'), i);
            valore = s.mid(i, (fine < 0 ? s.size() : fine) - i);
            i = fine < 0 ? s.size() : fine + 1;
        }
        if (chiave.compare(cercata, Qt::CaseInsensitive) == 0)
            return valore;
    }
    return {};
}
}  // namespace

QString gfPercorsoDaConnessione(const QString& stringaConnessione)
{
    return valoreDaConnessione(stringaConnessione, QLatin1String("DBQ"));
}

namespace {
// SQLite's "file is not a database" on a file that begins with SQLite's own header.
bool intestazioneDanneggiata(const QSqlError& errore, const QString& percorso)
{
    if (errore.nativeErrorCode() != QLatin1String("26"))
        return false;
    QFile file(percorso);
    // The sixteen bytes include the closing zero, hence the explicit length: without it QByteArray
    // would stop at that zero. A shorter file does not match.
    return file.open(QIODevice::ReadOnly) && file.read(16) == QByteArray("SQLite format 3\0", 16);
}

QString valoreConnessione(const QString& valore)
{
    // Braces are needed where the reader would cut or misread the value: a semicolon, a brace, or
    // a space at either end. The emptiness test guards front() and back(), which need at least one
    // character.
    const bool daRacchiudere = valore.contains(QLatin1Char(';')) || valore.contains(QLatin1Char('{')) ||
                               valore.contains(QLatin1Char('}')) ||
                               (!valore.isEmpty() && (valore.front().isSpace() || valore.back().isSpace()));
    if (!daRacchiudere)
        return valore;
    QString racchiuso = valore;
    // The reverse of the reader's rule: a;b}c is written {a;b}}c}.
    racchiuso.replace(QLatin1Char('}'), QStringLiteral("}}"));
    return QLatin1Char('{') + racchiuso + QLatin1Char('}');
}
}  // namespace

QString gfCostruisciConnessione(const QString& percorsoArchivio, const QString& password)
{
    // The driver name is only part of the string's form: gfOpenConnection takes any driver other
    // than PostgreSQL as a SQLite file and reads its path from DBQ.
    return QStringLiteral("DRIVER={Microsoft Access Driver (*.mdb)};UID=;PWD=") + valoreConnessione(password) +
           QStringLiteral(";DBQ=") + valoreConnessione(percorsoArchivio) + QStringLiteral(";MaxBufferSize=512;PageTimeout=5;");
}

QString ArchivioPostgres::descrizione() const
{
    // Holds no password, so it can go into messages and the trace.
    return QStringLiteral("postgresql://%1@%2:%3/%4").arg(utente, host).arg(porta).arg(database);
}

QString gfCostruisciConnessionePostgres(const ArchivioPostgres& archivio)
{
    // gfArchivioPostgresDaConnessione reads these same keys back, so a key renamed here must be
    // renamed there too.
    return QStringLiteral("DRIVER={PostgreSQL};SERVER=") + valoreConnessione(archivio.host) + QStringLiteral(";PORT=") +
           QString::number(archivio.porta) + QStringLiteral(";DATABASE=") + valoreConnessione(archivio.database) +
           QStringLiteral(";UID=") + valoreConnessione(archivio.utente) + QLatin1Char(';');
}

std::optional<ArchivioPostgres> gfArchivioPostgresDaConnessione(const QString& stringaConnessione)
{
    // An empty result means "not PostgreSQL"; callers use it to tell the two kinds of archive
    // apart.
    if (valoreDaConnessione(stringaConnessione, QLatin1String("DRIVER")).compare(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    ArchivioPostgres a;
    a.host = valoreDaConnessione(stringaConnessione, QLatin1String("SERVER"));
    // A missing or unreadable port gives 0, which gfApriPostgres takes as "use the driver's
    // default".
    a.porta = valoreDaConnessione(stringaConnessione, QLatin1String("PORT")).toInt();
    a.database = valoreDaConnessione(stringaConnessione, QLatin1String("DATABASE"));
    a.utente = valoreDaConnessione(stringaConnessione, QLatin1String("UID"));
    return a;
}

bool gfApriPostgres(const ArchivioPostgres& archivio, const QString& nome, QSqlDatabase& db, QString& errore)
{
    // This registers the name with Qt even if opening fails later. The caller must then let go of
    // db and remove the name, as gfOpenConnection does.
    db = QSqlDatabase::addDatabase(kDriverPostgres, nome);
    if (!db.isValid()) {
        errore = QStringLiteral("il driver PostgreSQL di Qt (pacchetto libqt6sql6-psql) non è installato");
        return false;
    }
    db.setHostName(archivio.host);
    if (archivio.porta > 0)
        db.setPort(archivio.porta);
    db.setDatabaseName(archivio.database);
    db.setUserName(archivio.utente);
    // No password here: libpq reads PGPASSWORD or ~/.pgpass itself. A server that does not
    // answer is not waited for longer than a locked file.
    db.setConnectOptions(QStringLiteral("connect_timeout=10;application_name=corvatto"));
    if (db.open())
        return true;
    // libpq breaks its reasons over lines: one line reads better in a message.
    errore = db.lastError().databaseText().simplified();
    // Some failures carry no database text; the general text then avoids an empty reason.
    if (errore.isEmpty())
        errore = db.lastError().text();
    return false;
}

std::optional<QSqlDatabase> gfOpenConnection(const QString& stringaConnessione, const QString& modulo, ErroreConnessione* motivo)
{
    gfTraccia(TracciaIngresso, QStringLiteral("gfOpenConnection"), modulo);
    StatoProcesso& stato = gStato();
    stato.gbErroreConnessione = false;
    if (motivo)
        *motivo = ErroreConnessione::Nessuno;
    ConnectionManager& registro = ConnectionManager::istanza();
    // Cleared at the start, so a reason from an earlier attempt cannot be shown for this one.
    registro.impostaMotivoUltimoErrore(QString());
    // A registered connection is returned as it is, without testing it again.
    if (auto esistente = registro.GetConnection(stringaConnessione))
        return esistente;

    const std::optional<ArchivioPostgres> postgres = gfArchivioPostgresDaConnessione(stringaConnessione);
    const QString percorso = postgres ? postgres->descrizione() : gfPercorsoDaConnessione(stringaConnessione);
    // The common way out for a failed attempt: sets the flag and the caller's reason, writes the
    // trace and returns empty. The trace names the path or description rather than the connection
    // string, which may hold the password.
    const auto fallisci = [&](ErroreConnessione perche) -> std::optional<QSqlDatabase> {
        stato.gbErroreConnessione = true;
        if (motivo)
            *motivo = perche;
        gfTraccia(TracciaErrore,
                  QStringLiteral("Errore nel tentativo di connettersi a ") + percorso +
                      (perche == ErroreConnessione::ServerNonDisponibile ? QStringLiteral(" (") + registro.motivoUltimoErrore() + QLatin1Char(')') : QString()) +
                      (perche == ErroreConnessione::InUso ? QStringLiteral(" (archivio bloccato da un altro programma)") : QString()),
                  modulo);
        return std::nullopt;
    };
    if (postgres) {
        const QString nome = QStringLiteral("corvatto-%1").arg(++contatoreNomi);
        QString errore;
        {
            // Lives in its own block so that the handle is gone before removeDatabase below. On
            // success the registry gets the name and the caller the handle.
            QSqlDatabase db;
            // Opening is not enough: the session must be prepared too, and either failure leaves
            // its reason in errore.
            if (gfApriPostgres(*postgres, nome, db, errore) && gfPreparaSessione(db, errore)) {
                registro.AddConnection(db, stringaConnessione);
                return db;
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(nome);
        // Must come before fallisci, which reads the reason for the trace.
        registro.impostaMotivoUltimoErrore(errore);
        // A missing driver or a failed session is reported under this kind too; the text of the
        // reason tells them apart.
        return fallisci(ErroreConnessione::ServerNonDisponibile);
    }
    // SQLite would create a missing file: an archive that is not there is an error.
    const QFileInfo file(percorso);
    if (percorso.isEmpty() || !file.isFile() || !file.isReadable())
        return fallisci(ErroreConnessione::NonValidoONonTrovato);

    const QString nome = QStringLiteral("corvatto-%1").arg(++contatoreNomi);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(kDriverSqlite, nome);
        if (!db.isValid()) {
            QSqlDatabase::removeDatabase(nome);
            gfTraccia(TracciaErrore, QStringLiteral("Impossibile creare oggetto di connessione"), modulo);
            return std::nullopt;
        }
        db.setDatabaseName(percorso);
        // The archive password has no meaning for a SQLite file; it is kept in the
        // connection string for its documented form only.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kAttesaArchivioBloccatoMs));
        // The verdict unless the test query shows a more precise cause.
        ErroreConnessione perche = ErroreConnessione::NonValidoONonTrovato;
        bool valido = db.open();
        if (valido) {
            // Opening succeeds on any file: make sure it is a database.
            QSqlQuery prova(db);
            valido = prova.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
            // A locked file is recognised before damage is considered: the file may be sound, and
            // the user has only to close the other program.
            if (!valido && gfBloccatoDaAltri(prova.lastError())) {
                perche = ErroreConnessione::InUso;
            } else if (!valido && (gfArchivioMalformato(prova.lastError()) || intestazioneDanneggiata(prova.lastError(), percorso))) {
                // A file that begins as a SQLite database and cannot be read as one is damaged,
                // not some other file named by mistake.
                perche = ErroreConnessione::Danneggiato;
                // Of the SQLite failures only damage leaves a reason; gfApriArchivio puts it in
                // its message.
                registro.impostaMotivoUltimoErrore(prova.lastError().databaseText());
            }
            // For SQLite the outcome of the session set-up is not used: the archive still opens,
            // where PostgreSQL above would be refused.
            QString nonUsato;
            if (valido)
                gfPreparaSessione(db, nonUsato);
        }
        if (!valido) {
            db.close();
            // Drops the handle before the name is removed; the test query has already gone with
            // its own block.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(nome);
            return fallisci(perche);
        }
        // Registered only after the test has passed, so a later GetConnection cannot return a
        // connection that failed it.
        registro.AddConnection(db, stringaConnessione);
        return db;
    }
}
