/*
 * Finds which update periods are due, compares the index across each one and applies the summed
 * increases once to the original rent. Without a request date only the first period counts. The
 * result reaches the caller only when every comparison has succeeded.
 */
#include "engine/AggiornamentoCanone.h"

#include "comune/Helpers.h"

bool gfAggiornaCanone(IndiciFoi& indici, const RichiestaCanone& richiesta, RisultatoCanone& risultato, QString& errore)
{
    if (!richiesta.mese.isValid()) {
        errore = QStringLiteral("Mese dell'aggiornamento non valido.");
        return false;
    }
    if (sgn(richiesta.canone) <= 0) {
        errore = QStringLiteral("Il canone deve essere maggiore di zero.");
        return false;
    }
    if (sgn(richiesta.quota) <= 0 || richiesta.quota > 1) {
        errore = QStringLiteral("La quota della variazione deve essere compresa tra 0 e 100%.");
        return false;
    }
    const QDate primo(richiesta.mese.year(), richiesta.mese.month(), 1);
    const int passo = richiesta.biennale ? 24 : 12;
    QDate ultimo = primo;
    if (richiesta.richiesta.isValid()) {
        if (richiesta.richiesta < primo) {
            errore = QStringLiteral("La richiesta del %1 precede il mese dell'aggiornamento (%2).")
                         .arg(gfFormattaData(richiesta.richiesta), gfMeseEAnno(primo));
            return false;
        }
        // Every period whose month has come by the request and whose index is published.
        QDate primoIndice, ultimoIndice;
        if (!indici.limiti(primoIndice, ultimoIndice, errore))
            return false;
        const QDate meseRichiesta(richiesta.richiesta.year(), richiesta.richiesta.month(), 1);
        // Both conditions look at the next step before taking it. From March 2020 by 12 months,
        // with a request in April 2022 and indices up to February 2022, it stops at March 2021.
        // The first period is not tested here: its comparison succeeds or fails on its own.
        while (ultimo.addMonths(passo) <= meseRichiesta && ultimo.addMonths(passo) <= ultimoIndice)
            ultimo = ultimo.addMonths(passo);
    }

    RisultatoCanone r;
    for (QDate mese = primo; mese <= ultimo; mese = mese.addMonths(passo)) {
        PeriodoCanone p;
        if (!indici.confronta(mese.addMonths(-passo), mese, p.confronto, errore))
            return false;
        p.variazione = p.confronto.variazionePubblicata();
        p.indiceInCalo = sgn(p.variazione) < 0;
        p.aumento = p.indiceInCalo ? Esatto(0) : Esatto(p.variazione * richiesta.quota);
        r.variazione += p.variazione;
        r.aumento += p.aumento;
        r.indiceInCalo = r.indiceInCalo || p.indiceInCalo;
        r.periodi.push_back(p);
    }
    // The percentages are added, not compounded: 1000 with increases of 1.5 and 3 becomes 1045.00.
    // Rounding happens once, on the final rent.
    r.nuovoCanone = gfArrotondaEsatto(richiesta.canone * (1 + r.aumento / 100), richiesta.decimali);
    r.differenza = r.nuovoCanone - richiesta.canone;
    // A request on 20 May gives 1 June, whatever the day.
    if (richiesta.richiesta.isValid())
        r.decorrenza = QDate(richiesta.richiesta.year(), richiesta.richiesta.month(), 1).addMonths(1);
    risultato = std::move(r);
    return true;
}
