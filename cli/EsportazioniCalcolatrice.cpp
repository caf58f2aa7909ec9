#include "cli/EsportazioniCalcolatrice.h"

#include "cli/EsportazioniTabella.h"
#include "cli/OpzioniRiga.h"
#include "engine/BusinessRoulesManager.h"
#include "print/EsportazioneCalcolo.h"
#include "print/GraficoReport.h"
#include "print/PreparazioneStampaCalcolo.h"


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
