/*
 * Writes CSV, then XLSX, then PDF, stopping at the first failure; files already written stay.
 */
#include "cli/EsportazioniTabella.h"

#include "cli/ScritturaReportPdf.h"
#include "print/EsportazioneCsv.h"
#include "print/EsportazioneXlsx.h"
#include "print/ReportCalcolo.h"

bool gfScriviEsportazioni(const FileEsportazioni& file, const TabellaEsportazione& tabella, const ReportCalcolo* report,
                          QString& errore)
{
    if (!file.csv.isEmpty() && !gfScriviCsv(tabella, file.csv, &errore))
        return false;
    if (!file.xlsx.isEmpty() && !gfScriviXlsx(tabella, file.xlsx, &errore))
        return false;
    if (file.pdf.isEmpty())
        return true;
    // Only a PDF needs the report, so a null pointer is an error here and not earlier; a CSV or
    // XLSX asked for is written by now.
    if (!report) {
        errore = QStringLiteral("Impossibile preparare la stampa del calcolo.");
        return false;
    }
    return gfScriviReportPdf(*report, file.pdf, errore);
}
