#pragma once
// The print tables (Stampa_...) a report reads live in a private in-memory SQLite database
// of this process, never in the archive: two reports made at once, by two desks or by the
// window and the calculator, cannot mix, making a report writes nothing into the archive,
// and a report reads the same rows, by the same column names, on either kind of archive.
// The archive's own print tables stay in its schema for older programs that share it.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

class DBConnectionMaster;

// The print tables of this process, created with the schema's print tables on first use
// (one database per thread that uses it: Qt connections belong to their thread). An
// invalid database when SQLite cannot open one.
QSqlDatabase gfDatabaseStampa();

// Whether a table name is a print table (Stampa_...).
bool gfNomeTabellaDiStampa(const QString& nome);

// Copies the rows of a select run on the archive into `colonne` of the print table, in the
// order of the select's columns. The number of rows copied, or -1 with `errore`.
int gfCopiaInStampa(DBConnectionMaster& archivio, const QString& select, const QVariantList& parametri,
                    DBConnectionMaster& stampa, const QString& tabella, const QStringList& colonne, QString* errore = nullptr);

// The report holder's data (Intestatario) into Stampa_Intestatario; as gfCopiaInStampa.
int gfCopiaIntestatarioInStampa(DBConnectionMaster& archivio, DBConnectionMaster& stampa, QString* errore = nullptr);
