#include "engine/BusinessRoulesManager.h"

// Interest on a revalued capital, period by period (monthly, yearly, on the average index or
// on the fully revalued capital), with legal or imposed rates.
//
// Monthly and yearly: the initial capital is revalued from the start date to the end of each
// period with the coefficient of that whole span, as the one-shot revaluation does; a period's
// revaluation is the difference between consecutive revalued capitals and its interest runs
// on the capital revalued to the period's start. The last period thus ends exactly on the
// one-shot result, without rounding drift carried from period to period.

#include "app/Messaggi.h"
#include "app/Traccia.h"
#include "engine/TracciaMotore.h"

namespace {

QDate fineDelPeriodo(int32_t modo, const QDate& riferimento, const QDate& scadenza)
{
    QDate fine = scadenza;
    if (modo == kInteresseMensile)
        fine = QDate(riferimento.year(), riferimento.month(), riferimento.daysInMonth());
    else if (modo == kInteresseAnnuale)
        fine = QDate(riferimento.year(), 12, 31);
    return fine >= scadenza ? scadenza : fine;
}

}  // namespace

bool BusinessRoulesManager::CalcoloRivalutazioneInteressi()
{
    gfTraccia(TracciaIngresso, QStringLiteral("CalcoloRivalutazioneInteressi"), kModuloMotore);
    esito_.interesse = 0;
    PreparaDettaglio(kSchedaRivalutazione);

    const int32_t modo = r_.interessi;
    if (modo == kInteresseNonCalcolato)
        return true;
    if (modo < kInteresseMensile || modo > kInteresseTotalmenteRivalutato)
        return rifiuta(1224, gfTestoRisorsa(1224));
    // Interest runs forwards only: a devaluation has none.
    if (r_.decorrenza > r_.scadenza)
        return rifiuta(1218, gfTestoRisorsa(1218));

    const bool conRighe = modo == kInteresseMensile || modo == kInteresseAnnuale;
    if (modo == kInteresseMensile)
        esito_.dettaglio.riserva(static_cast<int>(r_.decorrenza.daysTo(r_.scadenza) / 28 + 2));

    // The interest of one period on `base`, one segment per rate in force inside it. After a
    // split the next segment starts on a day that counts (the period's own first day does
    // not), so it gets one day more.
    const auto interessiDelPeriodo = [this](const QDate& inizio, const QDate& fine, const Esatto& base, Esatto& interesse,
                                            Esatto& tasso) {
        int giorni = static_cast<int>(inizio.daysTo(fine));
        int c = 0;
        QDate da = inizio;
        interesse = 0;
        for (;;) {
            QDate validoFino;
            if (!tassoAl(da, r_.scadenza, tasso, validoFino))
                return false;
            if (validoFino.isValid() && validoFino < fine) {
                const int segmento = static_cast<int>(da.daysTo(validoFino)) + c;
                giorni -= segmento;
                da = validoFino.addDays(1);
                interesse += arrotonda(segmento * base * tasso / 36500);
                c = 1;
            } else {
                interesse += arrotonda(giorni * base * tasso / 36500);
                return true;
            }
        }
    };

    QDate inizio = r_.decorrenza;
    QDate riferimento = r_.decorrenza;
    Esatto capitale = r_.capitale;      // revalued to the start of the period
    Esatto interesseTotale = 0;
    for (;;) {
        const QDate fine = fineDelPeriodo(modo, riferimento, r_.scadenza);
        if (fine != inizio) {
            Esatto indiceInizio, indiceFine, raccordo;
            Coefficienti c;
            const QDate origine = conRighe ? r_.decorrenza : inizio;
            // Period after period the origin stays the start date, whose index the revaluation
            // has already settled: only the period's end month is read.
            const bool letti = conRighe ? LeggiIndici(fine, fine, indiceInizio, indiceFine, true)
                                        : LeggiIndici(origine, fine, indiceInizio, indiceFine, true);
            if (conRighe)
                indiceInizio = esito_.indiceMeseDecorrenza;
            if (!letti || !CoefficienteRaccordo(origine, fine, raccordo)
                || !CoefficienteRivalutazione(indiceInizio, indiceFine, raccordo, conRighe ? r_.capitale : capitale, false, c))
                return false;

            Esatto base = capitale;
            if (modo == kInteresseIndiceMedio) {
                // The average rate only tells whether there is interest at all; the segments
                // run at the rates in force.
                Esatto medio = r_.tassoImposto;
                if (sgn(medio) <= 0) {
                    QString errore;
                    if (!tassiLegali_ && !(tassiLegali_ = fonte().tassiLegali(errore)))
                        return rifiutaDati(errore);
                    medio = tassiLegali_->tassoMedio(inizio, r_.scadenza);
                }
                if (sgn(medio) != 0) {
                    Coefficienti meta;
                    if (!CoefficienteRivalutazione(indiceInizio, indiceFine, raccordo, capitale, true, meta))
                        return false;
                    base = meta.capitaleRivalutato;
                }
            } else if (modo == kInteresseTotalmenteRivalutato) {
                base = c.capitaleRivalutato;
            }

            Esatto interesse, tasso;
            if (!interessiDelPeriodo(inizio, fine, base, interesse, tasso))
                return false;
            interesseTotale += interesse;

            if (conRighe) {
                RigaDettaglio r;
                r.DescrizioneDecorrenza = modo == kInteresseMensile
                    ? QString::number(riferimento.month()) + QLatin1Char('/') + QString::number(riferimento.year())
                    : QString::number(riferimento.year());
                r.Decorrenza = inizio;
                r.Scadenza = fine;
                r.IndiceDecorrenza = gfEsattoInDouble(indiceInizio);
                r.IndiceScadenza = gfEsattoInDouble(indiceFine);
                r.CoefficienteDiRivalutazione = gfEsattoInDouble(c.coefficiente);
                r.Tasso = gfEsattoInDouble(tasso);
                r.Interesse = gfEsattoInDouble(interesse);
                r.Capitale = gfEsattoInDouble(capitale);
                r.Rivalutazione = gfEsattoInDouble(c.capitaleRivalutato - capitale);
                r.Totali = gfEsattoInDouble(c.capitaleRivalutato + interesseTotale);
                r.DiffGGDate = static_cast<int32_t>(inizio.daysTo(fine));
                r.DiffGGAnno = 365;
                esito_.dettaglio.aggiungi(r);
                capitale = c.capitaleRivalutato;
            }
        }
        inizio = fine;
        riferimento = fine.addDays(1);
        if (!(inizio < r_.scadenza))
            break;
    }
    esito_.interesse = interesseTotale;
    return true;
}
