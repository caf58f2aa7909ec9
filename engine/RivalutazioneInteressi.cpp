#include "engine/BusinessRoulesManager.h"

// Interest on a revalued capital, period by period (monthly, yearly, on the average index or
// on the fully revalued capital), with legal or imposed rates.
//
// Monthly and yearly: the initial capital is revalued from the start date to the end of each
// period with the coefficient of that whole span, as the one-shot revaluation does; a period's
// revaluation is the difference between consecutive revalued capitals and its interest runs
// on the capital revalued to the period's start. The last period thus ends exactly on the
// one-shot result, without rounding drift carried from period to period.

#include "comune/Messaggi.h"
#include "comune/Traccia.h"
#include "engine/TracciaMotore.h"

#include <vector>

namespace {

QDate fineDelPeriodo(int32_t modo, const QDate& riferimento, const QDate& scadenza)
{
    QDate fine = scadenza;
    if (modo == kInteresseMensile)
        fine = riferimento.addDays(riferimento.daysInMonth() - riferimento.day());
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

    // The interest of one period on `base`, one segment per rate in force inside it, each
    // running from the day before its first counted day (the period's own first day does not
    // count) to its last: a printed segment recomputes as base x rate x days / 36.500.
    struct Segmento {
        QDate dal, al;
        int giorni = 0;
        Esatto tasso, interesse;
    };
    // The segments are kept from period to period and overwritten: `quanti` are in use.
    std::vector<Segmento> segmenti;
    size_t quanti = 0;
    const auto interessiDelPeriodo = [this, &segmenti, &quanti](const QDate& inizio, const QDate& fine, const Esatto& base) {
        quanti = 0;
        QDate dal = inizio;
        for (;;) {
            if (quanti == segmenti.size())
                segmenti.emplace_back();
            Segmento& s = segmenti[quanti];
            QDate validoFino;
            if (!tassoAl(dal.addDays(1), r_.scadenza, s.tasso, validoFino))
                return false;
            s.dal = dal;
            s.al = validoFino.isValid() && validoFino < fine ? validoFino : fine;
            s.giorni = static_cast<int>(dal.daysTo(s.al));
            s.interesse = gfArrotondaProdotto(base, s.tasso, s.giorni, 36500, r_.decimali);
            ++quanti;
            if (s.al == fine)
                return true;
            dal = s.al;
        }
    };

    QDate inizio = r_.decorrenza;
    QDate riferimento = r_.decorrenza;
    Esatto capitale = r_.capitale;      // revalued to the start of the period
    Esatto interesseTotale = 0;
    // Kept across periods: their GMP storage is reused instead of allocated month after month.
    Esatto indiceInizio, indiceFine, raccordo, base, passo, totale;
    Coefficienti c;
    for (;;) {
        const QDate fine = fineDelPeriodo(modo, riferimento, r_.scadenza);
        if (fine != inizio) {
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

            base = capitale;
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

            if (!interessiDelPeriodo(inizio, fine, base))
                return false;
            int anno = 0, mese = 0;
            riferimento.getDate(&anno, &mese, nullptr);
            const QString descrizionePeriodo = !conRighe ? QString()
                : modo == kInteresseMensile           ? QString::number(mese) + QLatin1Char('/') + QString::number(anno)
                                                      : QString::number(anno);

            // A period split by a change of rate prints as its segments; its revaluation
            // belongs to the last one, which ends the period.
            for (size_t i = 0; i < quanti; ++i) {
                const Segmento& s = segmenti[i];
                interesseTotale += s.interesse;
                if (!conRighe)
                    continue;
                const bool ultimo = i + 1 == quanti;
                RigaDettaglio r;
                r.DescrizioneDecorrenza = descrizionePeriodo;
                r.Decorrenza = s.dal;
                r.Scadenza = s.al;
                r.IndiceDecorrenza = gfEsattoInDouble(indiceInizio);
                r.IndiceScadenza = gfEsattoInDouble(indiceFine);
                r.CoefficienteDiRivalutazione = gfEsattoInDouble(c.coefficiente);
                r.CoefficienteDiRaccordo = gfEsattoInDouble(raccordo);
                r.Tasso = gfEsattoInDouble(s.tasso);
                r.Interesse = gfEsattoInDouble(s.interesse);
                r.Capitale = gfEsattoInDouble(capitale);
                if (ultimo) {
                    passo = c.capitaleRivalutato;
                    passo -= capitale;
                }
                r.Rivalutazione = ultimo ? gfEsattoInDouble(passo) : 0;
                totale = ultimo ? c.capitaleRivalutato : capitale;
                totale += interesseTotale;
                r.Totali = gfEsattoInDouble(totale);
                r.DiffGGDate = s.giorni;
                r.DiffGGAnno = 365;
                esito_.dettaglio.aggiungi(r);
            }
            if (conRighe)
                capitale = c.capitaleRivalutato;
        }
        inizio = fine;
        riferimento = fine.addDays(1);
        if (!(inizio < r_.scadenza))
            break;
    }
    esito_.interesse = interesseTotale;
    return true;
}
