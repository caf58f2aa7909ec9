/*
 * Computes the revaluation or devaluation of a capital in three steps: read the two month indices,
 * get the linking coefficient between the dates, then derive the coefficient and the amounts. A
 * step that fails records its reason and returns false, which stops the chain. Months outside the
 * series may borrow its first or last index, normally after a question to the user. The request,
 * the series limits and the result are members shared by the steps.
 */
#include "engine/BusinessRoulesManager.h"

// Revaluation of a capital between two months: the index of each month (with the
// substitution of a month outside the series), the linking coefficient and the revaluation
// coefficient.

#include "comune/Helpers.h"
#include "comune/Messaggi.h"
#include "comune/Presentatore.h"
#include "comune/Traccia.h"
#include "engine/TracciaMotore.h"

#include <utility>

namespace {

QString testoSostituzione(int32_t serie, const QDate& mese)
{
    return (serie == kIndiceCostoVita ? QStringLiteral("calcolo con l'Indice ISTAT Costo Vita di ")
                                      : QStringLiteral("calcolo con l'Indice ISTAT Scala Mobile di "))
        + gfMeseEAnno(mese);
}

// The substitution text starts in lower case so that it fits inside this question as well as
// standing alone as a message.
QString domandaSostituzione(const QString& testo)
{
    return QStringLiteral("Si vuole effettuare il ") + testo + QLatin1Char('?');
}

// A zero or negative index counts as missing, since it could not serve as a divisor or give a
// meaningful ratio.
bool valido(const IndiceMese& i)
{
    return i.presente && sgn(i.valore) > 0;
}

}  // namespace

bool BusinessRoulesManager::LeggiIndici(const QDate& inizio, const QDate& fine, Esatto& indiceInizio, Esatto& indiceFine,
                                        bool silenzioso)
{
    indiceInizio = 0;
    indiceFine = 0;
    // The series code less one indexes `limiti_`, so an unknown code must be refused before that
    // access.
    const bool serieNota = r_.indice == kIndiceCostoVita || r_.indice == kIndiceScalaMobile;
    if (!serieNota)
        return rifiuta(1224, gfTestoRisorsa(1224));
    const LimitiIndice& limiti = limiti_[r_.indice - 1];
    if (!limiti.meseMinimo.isValid())
        return rifiuta(1237, gfTestoRisorsa(1237).arg(r_.indice == kIndiceCostoVita ? QStringLiteral("Costo Vita") : QStringLiteral("Scala Mobile")));

    IndiceMese& rigaInizio = righeIndice_[0];
    IndiceMese& rigaFine = righeIndice_[1];
    QString errore;
    if (!fonte().leggiIndici(r_.indice, inizio, fine, rigaInizio, rigaFine, errore))
        return rifiutaDati(errore);

    // A month inside the series without a usable index is damage, not the end of the data:
    // no substitute may take its place.
    const QDate primo = limiti.meseMinimo;
    const QDate ultimo = limiti.meseMassimo;
    for (const auto& [data, riga] : {std::pair<QDate, const IndiceMese&>{inizio, rigaInizio}, {fine, rigaFine}}) {
        if (valido(riga))
            continue;
        // Dates are brought to the first of their month before the comparison: 15/03 becomes
        // 01/03, so a day within the last month still counts as inside the series.
        const QDate mese = data.addDays(1 - data.day());
        if (mese >= primo && mese <= ultimo) {
            esito_.indiceMancante = true;
            return rifiuta(1231, gfTestoRisorsa(1231).arg(gfMeseEAnno(mese)));
        }
    }
    indiceInizio = rigaInizio.valore;
    indiceFine = rigaFine.valore;

    if (!valido(rigaInizio)) {
        // A start after the last index takes the last index, as the end does; the first
        // index of the series would revalue from decades earlier.
        const bool dopoUltimo = inizio >= ultimo;
        // A silent call takes the substitute without asking and leaves no message. Otherwise any
        // answer but Yes marks the index as missing and ends the calculation.
        if (!silenzioso) {
            const QDate mese = dopoUltimo ? ultimo : primo;
            esito_.messaggioIndiceMinimo = testoSostituzione(r_.indice, mese);
            esito_.meseSostitutoMinimo = mese;
            if (domanda(1214, 0, vbYesNoQuestion, domandaSostituzione(esito_.messaggioIndiceMinimo)) != vbYes) {
                esito_.indiceMancante = true;
                esito_.esito = EsitoElabora{false, 1214, gfTestoRisorsa(1214)};
                return false;
            }
        }
        indiceInizio = dopoUltimo ? limiti.valoreMassimo : limiti.valoreMinimo;
    }
    if (!valido(rigaFine)) {
        const bool dopoUltimo = fine >= ultimo;
        if (!silenzioso) {
            const QDate mese = dopoUltimo ? ultimo : primo;
            esito_.messaggioIndiceMassimo = testoSostituzione(r_.indice, mese);
            esito_.meseSostitutoMassimo = mese;
            if (domanda(1215, 0, vbYesNoQuestion, domandaSostituzione(esito_.messaggioIndiceMassimo)) != vbYes) {
                esito_.indiceMancante = true;
                esito_.esito = EsitoElabora{false, 1215, gfTestoRisorsa(1215)};
                return false;
            }
        }
        indiceFine = dopoUltimo ? limiti.valoreMassimo : limiti.valoreMinimo;
    }

    // These messages do not stop the calculation: the answer is ignored and the indices stand.
    if (!silenzioso && r_.indice == kIndiceScalaMobile) {
        if (rigaInizio.costoVita)
            domanda(1002, 1221, vbCritical);
        if (rigaFine.costoVita)
            domanda(1002, 1222, vbCritical);
    }
    return true;
}

bool BusinessRoulesManager::CoefficienteRaccordo(const QDate& inizio, const QDate& fine, Esatto& coefficiente)
{
    QDate da = inizio, a = fine;
    // A devaluation asks the chain for the link in the opposite direction, matching the swapped
    // indices in the coefficient below.
    if (r_.devalutazione)
        std::swap(da, a);
    QString errore;
    const CatenaRaccordi* catena = fonte().raccordi(r_.indice, errore);
    if (!catena)
        return rifiutaDati(errore);
    coefficiente = catena->coefficiente(da, a);
    return true;
}

bool BusinessRoulesManager::CoefficienteRivalutazione(const Esatto& indiceInizio, const Esatto& indiceFine,
                                                      const Esatto& raccordo, const Esatto& capitale, bool meta,
                                                      Coefficienti& c)
{
    const Esatto& p = r_.quotaParziale;
    const bool devaluta = r_.devalutazione;
    // Only the index used as divisor is checked: the start one when revaluing, the end one when
    // devaluing.
    if (sgn(devaluta ? indiceFine : indiceInizio) == 0)
        return rifiuta(1224, gfTestoRisorsa(1224));
    const Esatto& verso = devaluta ? indiceInizio : indiceFine;
    const Esatto& da = devaluta ? indiceFine : indiceInizio;
    if (meta) {
        // `meta` takes half the rise: with link 1 and indices 100 and 107,4, g is 1,074 and the
        // coefficient 1,037. The ratio stays exact until the single rounding to 3 decimals.
        const Esatto g = raccordo * verso / da;
        c.coefficiente = gfArrotondaEsatto((g - 1) / 2 + 1, 3);
    } else {
        c.coefficiente = gfArrotondaRapporto(raccordo, verso, da, 3);
    }
    c.raccordo = raccordo;

    if (!devaluta) {
        c.capitaleRivalutato = gfArrotondaProdotto(capitale, c.coefficiente, 1, 1, r_.decimali);
    } else {
        // Devaluation divides, so a partial share enters the divisor: with 1,074 and a share of
        // 3/4 it is 1,074 * 0,75 + 0,25 = 1,0555, and 1055,50 goes back to 1000.
        const Esatto divisore = r_.rivalutazioneParziale ? Esatto(c.coefficiente * p + (1 - p)) : c.coefficiente;
        // The divisor can be zero even with valid indices, as a ratio of 0,0004 rounds to 0,000.
        if (sgn(divisore) == 0)
            return rifiuta(1224, gfTestoRisorsa(1224));
        c.capitaleRivalutato = arrotonda(capitale / divisore);
    }
    // Negative in a devaluation, where the result is below the starting capital.
    c.rivalutazione = c.capitaleRivalutato - capitale;
    if (!meta && !devaluta && r_.rivalutazioneParziale) {
        // The share applies to the rise, not to the coefficient: 1000 at 1,074 rises by 74, of
        // which 3/4 is 55,50. The capital is then rebuilt from the rounded rise, so the two
        // figures agree to the cent.
        c.rivalutazione = arrotonda(c.rivalutazione * p);
        c.capitaleRivalutato = capitale + c.rivalutazione;
    }
    return true;
}

bool BusinessRoulesManager::CalcoloRivalutazione()
{
    gfTraccia(TracciaIngresso, QStringLiteral("CalcoloRivalutazione"), kModuloMotore);
    esito_.messaggioIndiceMinimo.clear();
    esito_.messaggioIndiceMassimo.clear();

    Coefficienti c;
    // The order matters: the coefficient needs the indices and the link that the first two calls
    // fill in, and `||` skips the rest after a failure.
    if (!LeggiIndici(r_.decorrenza, r_.scadenza, esito_.indiceMeseDecorrenza, esito_.indiceMeseScadenza, false)
        || !CoefficienteRaccordo(r_.decorrenza, r_.scadenza, c.raccordo)
        || !CoefficienteRivalutazione(esito_.indiceMeseDecorrenza, esito_.indiceMeseScadenza, c.raccordo, r_.capitale, false, c)) {
        // After a refusal no substitution text may remain, as it would describe a calculation that
        // gave no figures.
        esito_.messaggioIndiceMinimo.clear();
        esito_.messaggioIndiceMassimo.clear();
        return false;
    }
    // The coefficients and amounts wait in `c` until every step has succeeded; the two indices are
    // written to the result directly.
    esito_.coefficienteDiRaccordo = c.raccordo;
    esito_.coefficienteDiRivalutazione = c.coefficiente;
    esito_.capitaleRivalutato = c.capitaleRivalutato;
    esito_.rivalutazione = c.rivalutazione;
    return true;
}
