#pragma once
// The files a calculation can be written to besides standard output (--pdf, --csv, --xlsx):
// the table as the preview exports it and the report as the print window makes it.

#include <QString>

struct ReportCalcolo;
struct TabellaEsportazione;

struct FileEsportazioni {
    QString pdf, csv, xlsx;   // empty: not asked for

    bool nessuno() const { return pdf.isEmpty() && csv.isEmpty() && xlsx.isEmpty(); }
};

// Writes the files asked for: `report` (prepared, its print tables filled) is needed only
// for the PDF. False with the Italian reason in `errore` at the first file that could not be
// written; each file is written whole or not at all.
bool gfScriviEsportazioni(const FileEsportazioni& file, const TabellaEsportazione& tabella, const ReportCalcolo* report,
                          QString& errore);
