#pragma once
// Printing the last calculation of the main window (its "Stampa" icon): asks the note and
// the foot of page ("Personalizzazione stampa"), has the request fill the print tables and
// opens the print window on the mode's report.
//
//   DatiStampaCalcolo dati;                  // what the window shows of the calculation
//   dati.risultatiValidi = risultatiValidi_;
//   dati.durataAnno = cmbDurataAnno->currentText(); ...
//   const EsitoStampaCalcolo esito = gfStampaCalcolo(richiesta_, dati, this);
//   datiPieDiPagina_ = esito.datiPieDiPagina; titoloReport_ = esito.titolo;

#include <QString>

class BusinessRoulesManager;
class QWidget;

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

struct EsitoStampaCalcolo {
    bool finestraAperta = false;   // the print window was shown
    bool datiPieDiPagina = false;  // the footer flag, when the user confirmed the parameters
    QString titolo;                // the report title of this print
};

EsitoStampaCalcolo gfStampaCalcolo(BusinessRoulesManager& richiesta, const DatiStampaCalcolo& dati,
                                   QWidget* genitore = nullptr);
