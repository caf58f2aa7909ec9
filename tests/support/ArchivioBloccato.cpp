/*
 * Holds an exclusive SQLite transaction with one uncommitted row on a separate connection, until
 * rilascia() or the destructor rolls it back.
 */
#include "support/ArchivioBloccato.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace {
int contatore = 0;
}

// The counter keeps connection names distinct, since addDatabase() replaces a connection that has
// the same name.
ArchivioBloccato::ArchivioBloccato(const QString& percorsoArchivio) : nome_(QStringLiteral("altro-programma-%1").arg(++contatore))
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome_);
    db.setDatabaseName(percorsoArchivio);
    if (!db.open())
        return;
    QSqlQuery q(db);
    bloccato_ = q.exec(QStringLiteral("BEGIN EXCLUSIVE")) &&
                q.exec(QStringLiteral("INSERT INTO Intestatario (Nominativo) VALUES ('scrittura in corso')"));
}

ArchivioBloccato::~ArchivioBloccato()
{
    rilascia();
    {
        // This handle must leave scope before removeDatabase(), which expects no open use of the
        // connection.
        QSqlDatabase db = QSqlDatabase::database(nome_, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(nome_);
}

bool ArchivioBloccato::rilascia()
{
    if (!bloccato_)
        return false;
    QSqlQuery q(QSqlDatabase::database(nome_, false));
    bloccato_ = !q.exec(QStringLiteral("ROLLBACK"));
    return !bloccato_;
}
