#include "cli/EsportazioniCalcolatrice.h"

#include "cli/OpzioniRiga.h"
#include "engine/BusinessRoulesManager.h"
#include "print/EsportazioneCalcolo.h"
#include "print/EsportazioneCsv.h"
#include "print/EsportazioneXlsx.h"
#include "print/GraficoReport.h"
#include "print/PreparazioneStampaCalcolo.h"

#include <cstring>

bool gfEsportaCalcolo(const OpzioniCalcolatrice& o, BusinessRoulesManager& motore, const QString& descrizioneTasso,
                      QString& errore)
{
    if (o.pdf.isEmpty() && o.csv.isEmpty() && o.xlsx.isEmpty())
        return true;
    // The report's preparation builds "Metodo e fonti" already: the spreadsheets take it
    // from there, so that both say the same and it is built once.
    ReportCalcolo report;
    if (!o.pdf.isEmpty()) {
        // A filing annex: the closing block for place, date and signature is on.
        if (!gfPreparaStampaCalcolo(motore, gfDatiStampaDaRichiesta(motore, descrizioneTasso), false, true, report)) {
            errore = QStringLiteral("Impossibile preparare la stampa del calcolo nell'archivio.");
            return false;
        }
        gfAggiungiGraficoCalcolo(report, motore);
    } else {
        const ContestoMetodo contesto{descrizioneTasso, o.dopo2012};
        report.metodo = gfMetodoEFonti(motore.Richiesta(), motore.Risultato(), motore.FonteInUso(), contesto);
    }
    if (!o.csv.isEmpty() || !o.xlsx.isEmpty()) {
        const TabellaEsportazione tabella = gfTabellaCalcolo(motore, report.metodo);
        if (!o.csv.isEmpty() && !gfScriviCsv(tabella, o.csv, &errore))
            return false;
        if (!o.xlsx.isEmpty() && !gfScriviXlsx(tabella, o.xlsx, &errore))
            return false;
    }
    return o.pdf.isEmpty() || gfReportCalcoloInPdf(report, o.pdf, &errore);
}

bool gfChiedeReportPdf(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--pdf") == 0 || std::strncmp(argv[i], "--pdf=", 6) == 0)
            return true;
    return false;
}
