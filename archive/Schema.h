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
