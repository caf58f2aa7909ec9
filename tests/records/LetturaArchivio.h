#pragma once
// Reads of the archive for the checks of the record tests, over the program's own
// shared connection (so that they see what the record classes wrote).

#include <QString>
#include <QStringList>
#include <QVariant>

// A flag as a fixture writes it: both archives take TRUE and FALSE.
inline QLatin1String gfFlagSql(bool valore) { return QLatin1String(valore ? "TRUE" : "FALSE"); }
// The first column of the first row; invalid when there is no row or the query fails.
QVariant gfLeggiValore(const QString& sql, const QVariantList& parametri = {});
// Number of rows of `tabella` matching the optional condition.
long gfContaRighe(const QString& tabella, const QString& condizione = QString(), const QVariantList& parametri = {});
// Every row of the query as its columns joined by "|", in the query's order.
QStringList gfLeggiRighe(const QString& sql, const QVariantList& parametri = {});

// The same over this process's print tables (TabelleDiStampa.h), where reports are prepared.
long gfContaRigheStampa(const QString& tabella);
QStringList gfLeggiRigheStampa(const QString& sql);
// Runs a statement on the print tables (fixtures); false when it fails.
bool gfEseguiStampa(const QString& sql);
