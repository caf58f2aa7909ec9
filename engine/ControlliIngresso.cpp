/*
 * Checks the typed request in a fixed order and stops at the first failure, so the user sees one
 * message at a time. The dates are normalised before anything else and returned even on failure,
 * and the later checks compare those values. Reversed dates pass only as a revaluation without
 * interest, and only if the user agrees.
 */
#include "engine/ControlliIngresso.h"

#include "comune/Helpers.h"
#include "comune/Messaggi.h"
#include "comune/Presentatore.h"
#include "engine/CodiciCalcolo.h"

EsitoControlli gfControlliIngresso(const IngressoCalcolo& i)
{
    EsitoControlli esito;
    // Shows the message and returns the filled outcome, so that each check can end the function in
    // one statement.
    const auto ferma = [&esito](int primo, int numero, CampoIngresso campo) {
        gfDisplayMessage(primo, numero, vbCritical);
        esito.valido = false;
        esito.numero = numero;
        esito.campo = campo;
        return esito;
    };

    esito.decorrenza = gfNormalizzaData(i.decorrenza);
    esito.scadenza = gfNormalizzaData(i.scadenza);
    if (!esito.decorrenza.isValid())
        return ferma(1000, 1100, CampoIngresso::Decorrenza);
    if (sgn(i.capitale) == 0)
        return ferma(1000, 1102, CampoIngresso::Capitale);
    if (!esito.scadenza.isValid())
        return ferma(1000, 1101, CampoIngresso::Scadenza);

    if (esito.decorrenza > esito.scadenza) {
        if (i.scheda != kSchedaRivalutazione)
            return ferma(1002, 1103, CampoIngresso::Decorrenza);
        // A devaluation has no interest: asking for one that cannot be done would only
        // lead to a refusal.
        if (i.conInteressi)
            return ferma(1002, 1218, CampoIngresso::Interessi);
        // Declining is not an error: no further message appears, but valido stays false and the
        // user is sent back to the start date.
        if (gfDisplayMessage(1216, 1217, vbYesNoQuestion) != vbYes) {
            esito.numero = 1217;
            esito.campo = CampoIngresso::Decorrenza;
            return esito;
        }
        esito.devalutazione = true;
    }

    if (i.scheda == kSchedaCalcoloInverso) {
        // Zero was refused above for every mode; a negative capital is refused only here.
        if (sgn(i.capitale) < 0)
            return ferma(1000, 1102, CampoIngresso::Capitale);
        if (sgn(i.montante) <= 0)
            return ferma(1000, 1104, CampoIngresso::CapitaleFinale);
    }
    if (i.scheda == kSchedaRivalutazione && i.conInteressi && i.tassoImpostoScelto && sgn(i.tassoImposto) == 0)
        return ferma(1000, 1105, CampoIngresso::TassoImposto);
    esito.valido = true;
    return esito;
}
