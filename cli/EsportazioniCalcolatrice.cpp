#include "cli/EsportazioniCalcolatrice.h"

#include "cli/EsportazioniTabella.h"
#include "cli/OpzioniRiga.h"
#include "engine/BusinessRoulesManager.h"
#include "print/EsportazioneCalcolo.h"
#include "print/GraficoReport.h"
#include "print/PreparazioneStampaCalcolo.h"

#include <cstring>

bool gfEsportaCalcolo(const OpzioniCalcolatrice& o, BusinessRoulesManager& motore, const QString& descrizioneTasso,
                      QString& errore)
{
    if (FileEsportazioni{o.pdf, o.csv, o.xlsx}.nessuno())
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
    // The detail of a long run is a thousand rows: built only for a spreadsheet.
    const bool foglio = !o.csv.isEmpty() || !o.xlsx.isEmpty();
    return gfScriviEsportazioni({o.pdf, o.csv, o.xlsx}, foglio ? gfTabellaCalcolo(motore, report.metodo) : TabellaEsportazione(),
                                &report, errore);
}

bool gfChiedeReportPdf(int argc, char** argv)
{
    // Every spelling the option readers take: --pdf, -pdf, each also with "=FILE".
    for (int i = 1; i < argc; ++i) {
        const char* nome = argv[i] + (std::strncmp(argv[i], "--", 2) == 0 ? 2 : argv[i][0] == '-' ? 1 : 0);
        if (nome != argv[i] && (std::strcmp(nome, "pdf") == 0 || std::strncmp(nome, "pdf=", 4) == 0))
            return true;
    }
    return false;
}
