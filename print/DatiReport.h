#pragma once
// The rows a report reads. Report queries may read the print tables (Stampa_...) only,
// which are this process's own (TabelleDiStampa.h), and run while they refuse every write.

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

// Runs the query on the print tables; false with a reason when it is refused or fails.
bool gfLeggiDatiReport(const QueryReport& query, TabellaReport& tabella, QString& errore);
