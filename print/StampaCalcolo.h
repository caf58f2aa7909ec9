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

#include "print/PreparazioneStampaCalcolo.h"

#include <QString>

class BusinessRoulesManager;
class QWidget;

struct EsitoStampaCalcolo {
    bool finestraAperta = false;   // the print window was shown
    bool datiPieDiPagina = false;  // the footer flag, when the user confirmed the parameters
    QString titolo;                // the report title of this print
};

EsitoStampaCalcolo gfStampaCalcolo(BusinessRoulesManager& richiesta, const DatiStampaCalcolo& dati,
                                   QWidget* genitore = nullptr);
