/*
 * Runs three deletes on one archive through a named SQLite connection of its own, stopping at the
 * first that fails, and returns true if the file opened and all three succeeded.
 */
#include "DatiSostituiti.h"

#include <QSqlDatabase>
#include <QSqlQuery>

bool gfTogliDatiSostituiti(const QString& percorsoArchivio)
{
    const QString nome = QStringLiteral("dati-sostituiti");
    bool ok = false;
    {
        // The inner block ends the life of db and q before removeDatabase, which wants no object
        // still using the connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        db.setDatabaseName(percorsoArchivio);
        if (db.open()) {
            QSqlQuery q(db);
            ok = q.exec(QStringLiteral("DELETE FROM IndicePercentuale WHERE Anno >= 2003")) &&
                 q.exec(QStringLiteral("DELETE FROM IndiceRaccordo")) &&
                 q.exec(QStringLiteral("DELETE FROM TassoDettaglio WHERE Decorrenza >= '2003-01-01' AND ID_TassoInteresse IN "
                                       "(SELECT ID_TassoInteresse FROM TassoInteresse WHERE Automatico)"));
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(nome);
    return ok;
}
