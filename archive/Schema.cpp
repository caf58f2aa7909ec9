/*
 * Cuts the embedded SQL script into statements and runs them, adapted to the connection's archive,
 * to build the tables, views and indexes. The same list supplies the table names, and a new SQLite
 * file is filled from it within one transaction.
 */
#include "archive/Schema.h"

#include "archive/DialettoArchivio.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

QStringList gfIstruzioniSchema()
{
    // Resources linked from a static library may not register themselves; the script could then
    // not be opened.
    Q_INIT_RESOURCE(archive);
    QFile f(QStringLiteral(":/archive/schema.sql"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList istruzioni;
    // Statements are separated by a line holding just "--", not by semicolons. A line such as "--
    // text" does not split.
    for (const QString& blocco : QString::fromUtf8(f.readAll()).split(QRegularExpression(QStringLiteral("\\n--\\s*\\n")))) {
        QStringList righe;
        // Whole comment lines are dropped so that each statement starts with its keyword, as
        // patterns anchored at CREATE require.
        for (const QString& r : blocco.split(QLatin1Char('\n')))
            if (!r.trimmed().startsWith(QLatin1String("--")))
                righe << r;
        const QString sql = righe.join(QLatin1Char('\n')).trimmed();
        if (!sql.isEmpty())
            istruzioni << sql;
    }
    return istruzioni;
}

QStringList gfTabelleSchema()
{
    // Views are listed along with tables; indexes are not.
    static const QRegularExpression tabella(QStringLiteral("^CREATE\\s+(?:TABLE|VIEW)\\s+(\\w+)"), QRegularExpression::CaseInsensitiveOption);
    QStringList tabelle;
    for (const QString& sql : gfIstruzioniSchema())
        if (const auto m = tabella.match(sql); m.hasMatch())
            tabelle << m.captured(1);
    return tabelle;
}

bool gfCreaSchema(QSqlDatabase& db, QString* errore)
{
    QSqlQuery q(db);
    for (const QString& sql : gfIstruzioniSchema()) {
        if (!q.exec(gfIstruzioneSchemaPer(db, sql))) {
            if (errore)
                *errore = q.lastError().text() + QStringLiteral(": ") + sql.left(60);
            return false;
        }
    }
    return true;
}

bool gfCreaArchivioVuoto(const QString& percorso, QString* errore)
{
    const auto fallisci = [&](const QString& testo) {
        if (errore)
            *errore = testo;
        return false;
    };
    if (QFileInfo::exists(percorso))
        return fallisci(QStringLiteral("L'archivio esiste già: ") + percorso);
    const QString nome = QStringLiteral("corvatto-schema");
    bool ok = true;
    QString testo;
    {
        // Declared in an inner block because Qt requires every copy of the connection to be gone
        // before removeDatabase.
        QSqlDatabase db = QSqlDatabase::addDatabase(kDriverSqlite, nome);
        db.setDatabaseName(percorso);
        if (!db.open()) {
            ok = false;
            testo = db.lastError().text();
        } else {
            db.transaction();
            ok = gfCreaSchema(db, &testo);
            // A failed schema is rolled back, and the comma expression then yields false.
            ok = ok ? db.commit() : (db.rollback(), false);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(nome);
    if (!ok) {
        // The path was free on entry, so the file removed is the one opened here.
        QFile::remove(percorso);
        return fallisci(testo);
    }
    return true;
}
