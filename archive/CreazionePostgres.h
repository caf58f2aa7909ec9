#pragma once
// A firm's shared archive on PostgreSQL, created and filled with the ready data in one
// transaction, only in a database that holds none of the archive's tables.

#include "archive/ConnectionManager.h"
#include "archive/DatiRiferimento.h"

#include <optional>

// Reads a libpq connection string ("host=... port=... dbname=... user=..."). A password
// is refused: it would be visible to every user of the machine; libpq takes it from
// PGPASSWORD or ~/.pgpass. Nothing, with the reason in Italian, when it cannot be read.
std::optional<ArchivioPostgres> gfArchivioPostgresDaConninfo(const QString& conninfo, QString& errore);

// Creates the archive's tables and loads the CSV files of `cartellaDati`. Refuses (and
// changes nothing) when the database already holds one of the archive's tables.
EsitoDatiRiferimento gfCreaArchivioPostgres(const QString& cartellaDati, const ArchivioPostgres& archivio);
