/*
 * Checks the dates, the capital and the amounts of the single tabs in a fixed order, and stops at
 * the first failure after showing its message. The normalised dates are handed back in `esito`,
 * whose `devalutazione` becomes true only when a start date after the end date is accepted as a
 * devaluation.
 */
#include "cli/ControlliIngresso.h"

#include "app/Helpers.h"
#include "app/Messaggi.h"
#include "cli/PresentatoreCalcolatrice.h"
#include "engine/CodiciCalcolo.h"

bool gfControlliIngresso(const OpzioniCalcolatrice& o, PresentatoreCalcolatrice& presentatore, IngressoControllato& esito)
{
    // Never quiet: a zero capital is always reported.
    esito.decorrenza = gfNormalizzaData(o.decorrenza);
    esito.scadenza = gfNormalizzaData(o.scadenza);
    esito.devalutazione = false;

    if (!esito.decorrenza.isValid()) {
        gfDisplayMessage(1000, 1100, vbCritical);
        return false;
    }
    if (o.capitale == 0) {
        gfDisplayMessage(1000, 1102, vbCritical);
        return false;
    }
    if (!esito.scadenza.isValid()) {
        gfDisplayMessage(1000, 1101, vbCritical);
        return false;
    }
    if (esito.decorrenza > esito.scadenza) {
        if (o.scheda != kSchedaRivalutazione) {
            gfDisplayMessage(1002, 1103, vbCritical);
            return false;
        }
        // The option supplies the answer to the question below; it is taken away straight after,
        // so that no later question gets it.
        presentatore.impostaRispostaForzata(o.devalutazione ? vbYes : vbNo);
        const int risposta = gfDisplayMessage(1216, 1217, vbYesNoQuestion);
        presentatore.togliRispostaForzata();
        if (risposta != vbYes)
            return false;
        if (o.interessi != kInteresseNonCalcolato) {
            gfDisplayMessage(1002, 1218, vbCritical);
            return false;
        }
        esito.devalutazione = true;
    }
    if (o.scheda == kSchedaCalcoloInverso) {
        // Zero was stopped above; here a negative capital is refused too.
        if (o.capitale < 0) {
            gfDisplayMessage(1000, 1102, vbCritical);
            return false;
        }
        if (!(o.montante > 0)) {
            gfDisplayMessage(1000, 1104, vbCritical);
            return false;
        }
        return true;
    }
    if (o.scheda != kSchedaRivalutazione)
        return true;
    // A zero rate is an error only when it was given explicitly and interest is asked for.
    if (o.interessi != kInteresseNonCalcolato && o.tassoImpostoIndicato && o.tassoImposto == 0) {
        gfDisplayMessage(1000, 1105, vbCritical);
        return false;
    }
    return true;
}
