#pragma once
// What every print of a calculation does before any output, window or not: the descriptions
// for the print tables, the tables filled, the report chosen with its formulas (title,
// warnings, method and sources, date of the data and of issue). The print window then shows
// the report; the calculator writes it straight to PDF.

#include "comune/Esatto.h"
#include "engine/RichiestaCalcolo.h"
#include "print/ReportCalcolo.h"

#include <QString>

class BusinessRoulesManager;

struct DatiStampaCalcolo {
    bool risultatiValidi = false;
    // Modes 1, 2, 3: the texts of the selected entries of cmbDurataAnno, cmbAnatocismo and
    // cmbMaggiorDanno.
    QString durataAnno, anatocismo, maggiorDanno;
    // Mode 0: the texts of cmbIndiceRivalutazione and cmbRivalutazioneInteresse, the tags of
    // lblRisultato 3 and 4 (month and year, perhaps after "(*) " or "(**) "), and the
    // minimum- and maximum-index notes.
    QString indice, rivalutazioneInteresse;
    QString meseIndiceDecorrenza, meseIndiceScadenza;
    QString notaIndiceMinimo, notaIndiceMassimo;
    // Mode 2: the rate type chosen in the selector.
    QString descrizioneTasso;
    // The caption of lblNonMaggiorDanno, printed when gbIndiceNonPresente is set.
    QString dicitura = QStringLiteral("* Maggior Danno incalcolabile, Indice non presente in archivio");
};
// The descriptions as the window's lists show them, from the codes of the last run.
DatiStampaCalcolo gfDatiStampaDaRichiesta(const BusinessRoulesManager& richiesta, const QString& descrizioneTasso);

// Fills the print tables and chooses the report; false when the tables could not be written.
bool gfPreparaStampaCalcolo(BusinessRoulesManager& richiesta, const DatiStampaCalcolo& dati, bool datiPieDiPagina,
                            bool bloccoFirma, ReportCalcolo& report);

// A result in lire to a date from 1/1/2002 is printed in euro too, converted at 1.936,27
// lire per euro and rounded to the cent, halves upwards.
bool gfTotaleDovutoInEuro(const RichiestaCalcolo& r, int decimali);
Esatto gfLireInEuro(const Esatto& lire);

// The prepared report as a PDF file (no window); false with the reason in `errore`.
bool gfReportCalcoloInPdf(const ReportCalcolo& report, const QString& percorso, QString* errore);
