#pragma once
// What differs between the two archives a firm can choose: the SQLite file beside the
// program (the default) and a shared PostgreSQL database. Every statement of the program
// is written once, in the SQL both accept; the few that cannot be are chosen here.

#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

// Qt drivers of the two archives.
inline const QString kDriverSqlite = QStringLiteral("QSQLITE");
inline const QString kDriverPostgres = QStringLiteral("QPSQL");

bool gfArchivioPostgres(const QSqlDatabase& db);

// A statement of the schema as this archive takes it: PostgreSQL has identity columns
// for SQLite's AUTOINCREMENT keys and true/false as the flags' defaults.
QString gfIstruzioneSchemaPer(const QSqlDatabase& db, const QString& sql);

// The statement that opens a write transaction. SQLite takes the write lock at once, so a
// transaction that cannot have it fails before any change; PostgreSQL locks row by row.
QString gfInizioTransazione(const QSqlDatabase& db);

// Settings of a newly opened connection: on PostgreSQL the wait for another desk's locks.
// False, with the reason, when the session cannot be prepared.
bool gfPreparaSessione(QSqlDatabase& db, QString& errore);

// A query read once from the first row to the last. Not on PostgreSQL: its driver then
// streams the rows, and any other statement on the connection before the last row loses
// the rest.
void gfLetturaInAvanti(QSqlQuery& q);

// Whether the session refuses writes (while a report reads its tables).
void gfSolaLettura(QSqlDatabase& db, bool attiva);

// A column as the table declares it.
struct ColonnaDichiarata {
    QString tipo;    // the declared type, as written in the schema
    bool chiave = false;
};
// The declared columns of a table, by name in capitals; empty when the table is unknown.
QHash<QString, ColonnaDichiarata> gfColonneDichiarate(const QSqlDatabase& db, const QString& tabella);

// An INSERT that gives back the key the archive assigned: PostgreSQL says it only when
// asked (RETURNING), SQLite through the last inserted row id.
QString gfInserimentoConChiave(const QSqlDatabase& db, const QString& inserimento, const QString& colonnaChiave);
QVariant gfChiaveInserita(QSqlQuery& eseguita);

// "a equals b, two nulls being equal", between a column and a bound value.
QString gfUgualeONullo(const QSqlDatabase& db);

// Whether a failed statement met another program's (or desk's) lock on the archive.
bool gfBloccatoDaAltri(const QSqlError& errore);
// SQLite's "database disk image is malformed" (any of its extended codes): the file is damaged.
bool gfArchivioMalformato(const QSqlError& errore);
// Whether a failed statement lost against a change another desk made at the same time:
// a value that must be unique taken meanwhile, a deadlock, a serialization failure.
bool gfConflittoConAltri(const QSqlError& errore);
// Whether a failed statement was refused by the archive's rights: SQLite's read-only
// database, PostgreSQL's missing privilege or read-only transaction.
bool gfScritturaNegata(const QSqlError& errore);
