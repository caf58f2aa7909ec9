#pragma once
// Turns a report file into a document: reads the report and its sub-reports, reads their
// queries over the print tables, fills the Mustache templates with the formatted values
// and the formulas, and lays the result out on pages.

#include "print/DocumentoReport.h"
#include "print/ErroreReport.h"

#include <QString>
#include <QVector>
#include <memory>

struct FormulaReport {
    QString nome;
    QString testo;
};

class CompositoreReport {
public:
    // `cartella` holds the report files; the formulas and the images reach the main report only.
    static std::unique_ptr<DocumentoReport> componi(const QString& cartella, const QString& nomeReport,
                                                    const QVector<FormulaReport>& formule, ErroreReport& errore,
                                                    const DocumentoReport::Immagini& immagini = {});
};
