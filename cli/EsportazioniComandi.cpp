/*
 * Writes the ISTAT and case-file results to the files asked for: both functions return at once
 * when there are none, lay out the report only for a PDF, and leave the writing to
 * gfScriviEsportazioni.
 */
#include "cli/EsportazioniComandi.h"

#include "cli/CalcoliIstat.h"
#include "print/ReportCalcolo.h"
#include "print/StampaPratica.h"
#include "print/StampaTabellaEsportazione.h"
#include "print/TabellaPratica.h"

bool gfEsportaCalcoloIstat(const OpzioniCalcoloIstat& opzioni, const TabellaEsportazione& tabella, QString& errore)
{
    if (opzioni.file.nessuno())
        return true;
    ReportCalcolo report;
    // Without a PDF the report stays empty, and gfScriviEsportazioni does not read it.
    if (!opzioni.file.pdf.isEmpty() && !gfPreparaStampaTabella(tabella, report, errore))
        return false;
    return gfScriviEsportazioni(opzioni.file, tabella, &report, errore);
}

bool gfEsportaPratica(const FileEsportazioni& file, const Pratica& pratica, const RisultatoPratica& risultato, int decimali,
                      QString& errore)
{
    if (file.nessuno())
        return true;
    ReportCalcolo report;
    if (!file.pdf.isEmpty() && !gfPreparaStampaPratica(pratica, risultato, decimali, report, errore))
        return false;
    return gfScriviEsportazioni(file, gfTabellaPratica(pratica, risultato, decimali), &report, errore);
}
