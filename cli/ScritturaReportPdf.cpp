/*
 * Delegates the PDF to gfReportCalcoloInPdf and sets errore only on failure, with a general
 * message when no reason comes back.
 */
#include "cli/ScritturaReportPdf.h"

#include "print/PreparazioneStampaCalcolo.h"

bool gfScriviReportPdf(const ReportCalcolo& report, const QString& percorso, QString& errore)
{
    QString motivo;
    if (gfReportCalcoloInPdf(report, percorso, &motivo))
        return true;
    errore = motivo.isEmpty() ? QStringLiteral("Impossibile scrivere il file %1.").arg(percorso) : motivo;
    return false;
}
