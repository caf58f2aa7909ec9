#include "print/StampaCalcolo.h"

#include "app/Messaggi.h"
#include "app/Presentatore.h"
#include "app/StatoProcesso.h"
#include "engine/BusinessRoulesManager.h"
#include "print/CursoreAttesa.h"
#include "print/FormPersonalizzazioneStampa.h"
#include "print/FormStampa.h"
#include "print/ReportCalcolo.h"

#include <optional>

EsitoStampaCalcolo gfStampaCalcolo(BusinessRoulesManager& richiesta, const DatiStampaCalcolo& dati, QWidget* genitore)
{
    EsitoStampaCalcolo esito;
    if (!dati.risultatiValidi) {
        gfDisplayMessage(1029, 0, vbInformation);
        return esito;
    }

    bool annullata = true;
    {
        FormPersonalizzazioneStampa parametri(genitore);
        parametri.exec();
        annullata = parametri.OperazioneAnnullata();
        esito.datiPieDiPagina = parametri.VisualizzaDatiPieDiPagina();
        richiesta.setNote(parametri.GetNote());
    }
    if (annullata)
        return esito;

    std::optional<CursoreAttesa> attesa(std::in_place);
    const int32_t scheda = richiesta.Scheda();
    if (scheda == kSchedaRivalutazione) {
        richiesta.setDescrizioneIndice(dati.indice);
        richiesta.setDescrizioneRivalutazione(dati.rivalutazioneInteresse);
        richiesta.setDescrizioneIndiceDecorrenza(dati.meseIndiceDecorrenza + QLatin1Char(':'));
        richiesta.setDescrizioneIndiceScadenza(dati.meseIndiceScadenza + QLatin1Char(':'));
        richiesta.setMessaggioIndiceMinimo(dati.notaIndiceMinimo);
        richiesta.setMessaggioIndiceMassimo(dati.notaIndiceMassimo);
    } else {
        richiesta.setDescrizioneDurataAnno(dati.durataAnno);
        richiesta.setDescrizioneAnatocismo(dati.anatocismo);
        richiesta.setDescrizioneMaggiorDanno(dati.maggiorDanno);
    }
    if (!richiesta.InserisciStampaDettaglio(esito.datiPieDiPagina)) {
        attesa.reset();
        gfDisplayMessage(1000, 1029, vbCritical);
        return esito;
    }

    const ReportCalcolo report =
        ReportCalcolo::perScheda(scheda, dati.descrizioneTasso, gStato().gbIndiceNonPresente, dati.dicitura,
                                 richiesta.Risultato().avvisi);
    esito.titolo = report.titolo;
    attesa.reset();

    FormStampa finestra(genitore);
    if (!report.formule.isEmpty())
        finestra.setObjCollFormule(report.formule);
    finestra.setStampaDettaglio(report.stampaDettaglio);
    finestra.NomeReport(report.nomiReport);
    finestra.NomeCaption(report.caption);
    esito.finestraAperta = true;
    finestra.exec();
    return esito;
}
