#pragma once
// Every table of an archive file as text, read on a connection of its own: to prove that
// a failed update left the archive exactly as it was, or that an update changed nothing
// but the row identifiers.

#include <QString>

// Every row of every table (sqlite_sequence included) in storage order, every column.
QString gfDumpCompleto(const QString& percorsoArchivio);
// Every row of the data tables without their own identifier column, sorted.
QString gfDumpSenzaIdentificativi(const QString& percorsoArchivio);
