/*
 * Turns an archive into text that two calls can compare: one heading with the row count for each
 * table, then its rows as name=value pairs. Both public functions go through dump, and the flag
 * decides whether row identifiers and storage order count.
 */
#include "DumpArchivio.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace {

QString dump(const QString& percorso, bool senzaIdentificativi)
{
    const QString nome = QStringLiteral("dump-archivio");
    QStringList righe;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        db.setDatabaseName(percorso);
        // Read only, so taking a dump can neither change the file nor create a missing one.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open())
            return QStringLiteral("<archivio non leggibile>");
        QSqlQuery tabelle(db);
        tabelle.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
        QStringList nomi;
        while (tabelle.next())
            nomi << tabelle.value(0).toString();
        for (const QString& t : nomi) {
            // SQLite keeps the last automatic identifiers here, and they move on when rows are
            // rewritten.
            if (senzaIdentificativi && t == QLatin1String("sqlite_sequence"))
                continue;
            QSqlQuery q(db);
            q.exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(t));
            QStringList contenuto;
            while (q.next()) {
                QStringList valori;
                const QSqlRecord r = q.record();
                for (int i = 0; i < r.count(); ++i) {
                    // Drops ID_TassoInteresse from TassoInteresse but keeps it in TassoDettaglio,
                    // where it links to the type.
                    if (senzaIdentificativi && r.fieldName(i) == QLatin1String("ID_") + t)
                        continue;
                    valori << r.fieldName(i) + QLatin1Char('=') + (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
                }
                contenuto << valori.join(QLatin1Char('|'));
            }
            // Rewritten rows may come back in another storage order, so this comparison must not
            // depend on it.
            if (senzaIdentificativi)
                contenuto.sort();
            righe << QStringLiteral("[%1] %2 righe").arg(t).arg(contenuto.size());
            righe << contenuto;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(nome);
    return righe.join(QLatin1Char('\n'));
}

}  // namespace

QString gfDumpCompleto(const QString& percorsoArchivio)
{
    return dump(percorsoArchivio, false);
}

QString gfDumpSenzaIdentificativi(const QString& percorsoArchivio)
{
    return dump(percorsoArchivio, true);
}
