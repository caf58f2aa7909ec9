/*
 * Turns a libpq-style connection string into an ArchivioPostgres, and uses such a value to build
 * and fill an archive on the server. The creation works over a private connection with its own Qt
 * name, and everything from the check for existing tables to the last loaded row happens between
 * one BEGIN and one commit. A step runs when the one before it succeeded; a failure after BEGIN
 * leaves its reason in the result and ends in a rollback.
 */
#include "archive/CreazionePostgres.h"

#include "archive/DialettoArchivio.h"
#include "archive/Schema.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {
// The archive's tables the database already holds, in its current schema.
QStringList tabelleGiaPresenti(QSqlDatabase& db, QString& errore)
{
    QSqlQuery q(db);
    // Relkind 'r', 'v' and 'p' are ordinary tables, views and partitioned tables, so a view
    // bearing one of the names counts as present too.
    q.prepare(QStringLiteral("SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                             "WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'v', 'p') AND c.relname = ANY (string_to_array(?, ','))"));
    // The names travel as one bound value that string_to_array splits again, in lower case because
    // PostgreSQL folds unquoted identifiers that way.
    q.addBindValue(gfTabelleSchema().join(QLatin1Char(',')).toLower());
    QStringList presenti;
    if (!q.exec()) {
        // The list is empty here as well, so the caller must look at errore before taking an empty
        // list to mean a free database.
        errore = q.lastError().text();
        return presenti;
    }
    while (q.next())
        presenti << q.value(0).toString();
    return presenti;
}
}  // namespace

// One index, i, walks the string; each turn reads a key up to "=", then a quoted or plain value.
// For "port=5433 dbname='my db'" the result has porta 5433 and database "my db". A repeated key
// keeps its last value. Only dbname is required: host and user may come back empty.
std::optional<ArchivioPostgres> gfArchivioPostgresDaConninfo(const QString& conninfo, QString& errore)
{
    ArchivioPostgres a;
    a.porta = 5432;
    qsizetype i = 0;
    const QString& s = conninfo;
    const auto spazi = [&] {
        while (i < s.size() && s[i].isSpace())
            ++i;
    };
    for (spazi(); i < s.size(); spazi()) {
        const qsizetype uguale = s.indexOf(QLatin1Char('='), i);
        if (uguale < 0) {
            errore = QStringLiteral("stringa di connessione non valida (serve chiave=valore): ") + s.mid(i);
            return std::nullopt;
        }
        // Trimming allows blanks before "=". A word without its own "=" joins the next key: "foo
        // host=x" yields the key "foo host", refused below as unknown.
        const QString chiave = s.mid(i, uguale - i).trimmed().toLower();
        i = uguale + 1;
        spazi();
        QString valore;
        if (i < s.size() && s[i] == QLatin1Char('\'')) {
            bool chiuso = false;
            for (++i; i < s.size(); ++i) {
                // A backslash takes the next character literally, so 'it\'s' gives it's instead of
                // ending at the inner quote.
                if (s[i] == QLatin1Char('\\') && i + 1 < s.size()) {
                    valore += s[++i];
                } else if (s[i] == QLatin1Char('\'')) {
                    chiuso = true;
                    ++i;
                    break;
                } else {
                    valore += s[i];
                }
            }
            if (!chiuso) {
                errore = QStringLiteral("stringa di connessione non valida: apice non chiuso nel valore di ") + chiave;
                return std::nullopt;
            }
        } else {
            while (i < s.size() && !s[i].isSpace())
                valore += s[i++];
        }
        if (chiave == QLatin1String("host")) {
            a.host = valore;
        } else if (chiave == QLatin1String("port")) {
            bool ok = false;
            a.porta = valore.toInt(&ok);
            // An empty value fails here too, so the default 5432 holds just when the port key is
            // absent.
            if (!ok || a.porta <= 0 || a.porta > 65535) {
                errore = QStringLiteral("porta non valida: ") + valore;
                return std::nullopt;
            }
        } else if (chiave == QLatin1String("dbname")) {
            a.database = valore;
        } else if (chiave == QLatin1String("user")) {
            a.utente = valore;
        } else if (chiave == QLatin1String("password")) {
            errore = QStringLiteral("la password non va scritta sulla riga di comando (la vedrebbero tutti gli utenti del computer): "
                                    "impostarla in PGPASSWORD o in ~/.pgpass");
            return std::nullopt;
        } else {
            errore = QStringLiteral("chiave sconosciuta nella stringa di connessione: %1 (ammesse host, port, dbname, user)").arg(chiave);
            return std::nullopt;
        }
    }
    if (a.database.isEmpty()) {
        errore = QStringLiteral("manca il nome del database (dbname=...)");
        return std::nullopt;
    }
    return a;
}

EsitoDatiRiferimento gfCreaArchivioPostgres(const QString& cartellaDati, const ArchivioPostgres& archivio)
{
    EsitoDatiRiferimento esito;
    const QString nome = QStringLiteral("corvatto-crea-postgres");
    {
        QSqlDatabase db;
        if (!gfApriPostgres(archivio, nome, db, esito.errore)) {
            esito.errore = QStringLiteral("impossibile collegarsi a %1: %2").arg(archivio.descrizione(), esito.errore);
        } else {
            QSqlQuery inizio(db);
            if (!inizio.exec(QStringLiteral("BEGIN"))) {
                esito.errore = inizio.lastError().text();
            } else {
                QString errore;
                // Must come before gfCreaSchema, which would otherwise make its own tables show up
                // in the check.
                const QStringList presenti = tabelleGiaPresenti(db, errore);
                if (!errore.isEmpty()) {
                    esito.errore = errore;
                } else if (!presenti.isEmpty()) {
                    esito.errore = QStringLiteral("il database %1 contiene già le tabelle dell'archivio (%2): non è stato modificato")
                                       .arg(archivio.descrizione(), presenti.join(QStringLiteral(", ")));
                } else if (gfCreaSchema(db, &esito.errore) && gfCaricaDatiRiferimento(db, cartellaDati, esito)) {
                    // The one place that sets ok. When it is not reached, the rollback below
                    // removes tables and rows together, since CREATE TABLE is transactional in
                    // PostgreSQL; the counts in esito may then be above zero although no row was
                    // kept.
                    esito.ok = db.commit();
                    if (!esito.ok)
                        esito.errore = db.lastError().text();
                }
                if (!esito.ok)
                    db.rollback();
            }
            db.close();
        }
    }
    // Qt wants no QSqlDatabase or QSqlQuery of this connection alive at this point, which is why
    // db and the queries live in the inner block.
    QSqlDatabase::removeDatabase(nome);
    return esito;
}
