#pragma once
// The rows a report reads from the archive. Report queries may read the print tables
// (Stampa_...) only, and run while the connection refuses every write.

#include "print/DefinizioneReport.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

struct TabellaReport {
    QStringList colonne;
    QVector<QVector<QVariant>> righe;
};

// The name of the first table the query reads that is not a print table; empty when it
// reads print tables only.
QString gfTabellaNonDiStampa(const QString& sql);

// Runs the query on the archive; false with a reason when it is refused or fails.
bool gfLeggiDatiReport(const QueryReport& query, TabellaReport& tabella, QString& errore);
