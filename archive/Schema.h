#pragma once
// Creation of an empty archive with every table, view and index.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The statements of the schema, in order.
QStringList gfIstruzioniSchema();
// Creates a new archive file with the schema; false (and `errore`) when the file exists
// or a statement fails. An existing archive is never touched.
bool gfCreaArchivioVuoto(const QString& percorso, QString* errore = nullptr);
// The tables the schema creates, in order.
QStringList gfTabelleSchema();
// Runs the schema's statements on an open connection, as its archive takes them; the caller
// holds the transaction. False (and `errore`) at the first statement that fails.
bool gfCreaSchema(QSqlDatabase& db, QString* errore = nullptr);
