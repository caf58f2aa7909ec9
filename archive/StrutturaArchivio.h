#pragma once
// Check and upgrade of older archives, which lack the two newest columns of Stampa_Dettaglio
// or the tables of the case files.

#include <QString>
#include <QStringList>

// True when the check could be made; sets gbModificaStruttura (a column or a table missing).
bool CotrollaModificaStruttura();
bool EsisteCampoStampa(const QString& tabella, const QString& colonna);
// Adds both columns (a statement that fails, e.g. an existing column, is ignored) and, in one
// transaction, the missing tables; then pauses. False when the tables could not be created.
bool AggiornaStrutturaArchivio();

// SQLite's own check of the archive file (PRAGMA quick_check): true when it finds nothing, or
// for a PostgreSQL archive, which its server keeps. False with SQLite's first findings (or the
// error that stopped the check) in `motivo`.
bool gfArchivioIntegro(QString& motivo);

// What an archive of an earlier version lacks, as the user reads it; empty when nothing.
QStringList gfMancanzeStruttura();
