#pragma once
// A report file (reports/<name>.rpt) read into memory: page set-up, the queries over the
// print tables with the formats of their columns, the sub-reports it embeds, and the
// Mustache HTML templates of the body, of the page heading and of the page foot.
// reports/README.md documents the format.

#include "print/FormatoCampo.h"

#include <QHash>
#include <QMarginsF>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <QVector>

struct QueryReport {
    QString nome;                          // the list's name in the template
    QString sql;
    QHash<QString, FormatoCampo> formati;  // by column name, lower case
};

struct DefinizioneReport {
    QString nomeFile;                      // e.g. "rptTassi.rpt"
    QPageLayout::Orientation orientamento = QPageLayout::Portrait;
    QMarginsF marginiMm{18, 15, 18, 15};   // left, top, right, bottom
    QString decimaliQuery;                 // amounts take their decimals from this query...
    QString decimaliColonna;               // ...and column of its first row (2 without one)
    QStringList sottoreport;               // file names of the embedded sub-reports
    QVector<QueryReport> query;
    QString stile;                         // CSS shared by body, heading and foot
    QString corpo;                         // body template
    QString testata;                       // page heading template (may be empty)
    QString piede;                         // page foot template (may be empty)

    // Reads a report from its text; false with a reason when the text is not a report.
    static bool analizza(const QString& testo, const QString& nomeFile, DefinizioneReport& report,
                         QString& errore);
    // Reads the file; false with a reason when it is missing or not a report.
    static bool leggiFile(const QString& percorso, DefinizioneReport& report, QString& errore);

    const QueryReport* queryDiNome(const QString& nome) const;
};
