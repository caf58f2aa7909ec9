#pragma once
// The errors of the report engine: a number and a text, shown to the user as they are.

#include <QString>

enum CodiceErroreReport : int {
    kReportNessunErrore = 0,
    kReportNonTrovato = 501,        // the report file cannot be read
    kReportNonValido = 502,         // the file is not a report
    kSottoreportNonPresente = 503,  // the sub-report to change is not part of the report
    kDatiReportNonLeggibili = 504,  // a query failed or reads other than the print tables
    kModelloNonValido = 505,        // the template does not render
    kFormulaNonValida = 506,        // a formula is not Nome ='Testo'
    kArchivioNonValido = 507,       // the data file is not the archive the program uses
    kStampanteNonDisponibile = 508, // no printer to print on
    kStampaNonRiuscita = 509,       // the output could not be written
    kAnteprimaNonDisponibile = 510, // no preview window in this program
};

struct ErroreReport {
    int numero = kReportNessunErrore;
    QString testo;

    bool presente() const { return numero != kReportNessunErrore; }
    void imposta(int n, const QString& t)
    {
        numero = n;
        testo = t;
    }
};
