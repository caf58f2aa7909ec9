/*
 * Takes a calculation from its result to the print window: it checks that the result is valid,
 * asks for the print options, prepares the report and opens the window with a preview engine. Each
 * early return hands back what was filled in so far, and finestraAperta becomes true only once the
 * window is about to run.
 */
#include "print/StampaCalcolo.h"

#include "comune/Messaggi.h"
#include "comune/Presentatore.h"
#include "comune/StatoProcesso.h"
#include "engine/BusinessRoulesManager.h"
#include "print/CursoreAttesa.h"
#include "print/FormPersonalizzazioneStampa.h"
#include "print/FormStampa.h"
#include "print/EsportazioneCalcolo.h"
#include "print/FinestraAnteprima.h"
#include "print/GraficoReport.h"
#include "print/MotoreReportFinestre.h"
#include "print/PreparazioneStampaCalcolo.h"

#include <optional>

EsitoStampaCalcolo gfStampaCalcolo(BusinessRoulesManager& richiesta, const DatiStampaCalcolo& dati, QWidget* genitore)
{
    EsitoStampaCalcolo esito;
    if (!dati.risultatiValidi) {
        gfDisplayMessage(1029, 0, vbInformation);
        return esito;
    }

    bool annullata = true;
    bool bloccoFirma = true;
    {
        FormPersonalizzazioneStampa parametri(genitore);
        parametri.exec();
        annullata = parametri.OperazioneAnnullata();
        esito.datiPieDiPagina = parametri.VisualizzaDatiPieDiPagina();
        richiesta.setNote(parametri.GetNote());
        bloccoFirma = parametri.StampaBloccoFirma();
    }
    // On a cancel the notes are already stored in the request and the footer choice in the
    // outcome; only the printing stops.
    if (annullata)
        return esito;

    // Held in an optional so that it can end before the function does: it is reset ahead of the
    // error message and of the print window, which both wait for the user.
    std::optional<CursoreAttesa> attesa(std::in_place);
    ReportCalcolo report;
    if (!gfPreparaStampaCalcolo(richiesta, dati, esito.datiPieDiPagina, bloccoFirma, report)) {
        attesa.reset();
        gfDisplayMessage(1000, 1029, vbCritical);
        return esito;
    }
    gfAggiungiGraficoCalcolo(report, richiesta);
    esito.titolo = report.titolo;
    attesa.reset();

    // The preview also exports the calculation's detail, with the same method and sources.
    auto motore = std::make_unique<MotoreReportFinestre>(genitore);
    motore->setImmagini(report.immagini);
    // The table is built now and kept by the callback, so every preview opened from this window
    // gets the same rows.
    motore->allaApertura = [tabella = gfTabellaCalcolo(richiesta, report.metodo)](FinestraAnteprima& anteprima) {
        anteprima.impostaTabella(tabella);
    };
    // The engine passes to the window here and motore is empty afterwards, so images and callback
    // must be set before.
    FormStampa finestra(genitore, std::move(motore));
    if (!report.formule.isEmpty())
        finestra.setObjCollFormule(report.formule);
    finestra.setStampaDettaglio(report.stampaDettaglio);
    finestra.NomeReport(report.nomiReport);
    finestra.NomeCaption(report.caption);
    esito.finestraAperta = true;
    finestra.exec();
    return esito;
}
