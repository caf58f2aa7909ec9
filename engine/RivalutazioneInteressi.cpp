#include "engine/BusinessRoulesManager.h"

// Interest on a revalued capital, period by period (monthly, yearly, on the average index or
// on the fully revalued capital), with legal or imposed rates.
//
// Monthly and yearly: the initial capital is revalued from the start date to the end of each
// period with the coefficient of that whole span, as the one-shot revaluation does; a period's
// revaluation is the difference between consecutive revalued capitals and its interest runs
// on the capital revalued to the period's start. The last period thus ends exactly on the
// one-shot result, without rounding drift carried from period to period.

#include "comune/GiorniCalendario.h"
#include "comune/Messaggi.h"
#include "comune/Traccia.h"
#include "engine/AritmeticaPeriodi.h"
#include "engine/TestiPeriodo.h"
#include "engine/TracciaMotore.h"

#include <vector>

namespace {

// The period's last day from the year and month of its first one, built from day numbers:
// QDate's calendar conversions would cost more than the period's arithmetic.
QDate fineDelPeriodo(int32_t modo, int anno, int mese, const QDate& scadenza)
{
    QDate fine = scadenza;
    if (modo == kInteresseMensile)
        fine = calendario::data(anno, mese, calendario::giorniDelMese(anno, mese));
    else if (modo == kInteresseAnnuale)
        fine = calendario::data(anno, 12, 31);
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

    // The long month-by-month and year-by-year runs go on machine integers; a step they
    // cannot hold sends the whole run back to the rationals, from the start. The warnings
    // given meanwhile stay given once.
    const bool intero =
        gfCalcoloIntero() && (modo == kInteresseMensile || modo == kInteresseAnnuale) && !r_.devalutazione;
    return gfInteriPoiEsatti(
        intero,
        [this](auto aritmetica, bool& fuori) { return periodiRivalutazioneInteressi<decltype(aritmetica)>(fuori); },
        [this] { PreparaDettaglio(kSchedaRivalutazione); });
}

template <class A>
bool BusinessRoulesManager::periodiRivalutazioneInteressi(bool& fuoriLimiti)
{
    using Valore = typename A::Valore;
    const auto fuori = [&fuoriLimiti] {
        fuoriLimiti = true;
        return false;
    };
    const int32_t modo = r_.interessi;
    const bool conRighe = modo == kInteresseMensile || modo == kInteresseAnnuale;
    if (modo == kInteresseMensile)
        esito_.dettaglio.riserva(static_cast<int>(r_.decorrenza.daysTo(r_.scadenza) / 28 + 2));

    // The interest of one period on `base`, one segment per rate in force inside it, each
    // running from the day before its first counted day (the period's own first day does not
    // count) to its last: a printed segment recomputes as base x rate x days / 36.500.
    struct Segmento {
        QDate dal, al;
        int giorni = 0;
        Valore tasso, interesse;
        double tassoInDouble = 0;
    };
    // The segments are kept from period to period and overwritten: `quanti` are in use.
    std::vector<Segmento> segmenti;
    size_t quanti = 0;
    Esatto tassoLetto;
    // The last rate read and the days it was read for, from the day asked to the end of its
    // period: any day in between has the same rate and the same end, as the periods do not
    // change during a run. Only a positive rate with a known end is kept: a missing rate or
    // one carried past the last period is for tassoAl to note.
    QDate tassoDal, tassoFino;
    Valore tassoTenuto;
    double tassoTenutoInDouble = 0;
    const auto interessiDelPeriodo = [&](const QDate& inizio, const QDate& fine, const Valore& base) {
        quanti = 0;
        QDate dal = inizio;
        for (;;) {
            if (quanti == segmenti.size())
                segmenti.emplace_back();
            Segmento& s = segmenti[quanti];
            const QDate giorno = dal.addDays(1);
            QDate validoFino;
            if (tassoFino.isValid() && giorno >= tassoDal && giorno <= tassoFino) {
                validoFino = tassoFino;
                s.tasso = tassoTenuto;
                s.tassoInDouble = tassoTenutoInDouble;
            } else {
                if (!tassoAl(giorno, r_.scadenza, tassoLetto, validoFino))
                    return false;
                if (!A::da(tassoLetto, s.tasso))
                    return fuori();
                const bool tenuto = validoFino.isValid() && sgn(tassoLetto) > 0;
                tassoDal = giorno;
                tassoFino = tenuto ? validoFino : QDate();
                tassoTenuto = s.tasso;
                s.tassoInDouble = tassoTenutoInDouble = A::inDouble(s.tasso);
            }
            s.dal = dal;
            s.al = validoFino.isValid() && validoFino < fine ? validoFino : fine;
            s.giorni = static_cast<int>(dal.daysTo(s.al));
            if (!A::prodotto(base, s.tasso, s.giorni, 36500, r_.decimali, s.interesse))
                return fuori();
            ++quanti;
            if (s.al == fine)
                return true;
            dal = s.al;
        }
    };

    QDate inizio = r_.decorrenza;
    QDate riferimento = r_.decorrenza;
    Valore capitaleIniziale, quota;
    if (!A::da(r_.capitale, capitaleIniziale) || (r_.rivalutazioneParziale && !A::da(r_.quotaParziale, quota)))
        return fuori();
    Valore capitale = capitaleIniziale;   // revalued to the start of the period
    Valore interesseTotale{};
    // Kept across periods: rationals reuse their storage instead of allocating month after month.
    Esatto indiceInizio, indiceFine, raccordo, raccordoPrecedente;
    Valore inizioPeriodo, finePeriodo, raccordoPeriodo, coefficiente, capitaleRivalutato, base, passo, totale;
    Coefficienti c;
    double inizioInDouble = 0, raccordoInDouble = 0;
    bool primoPeriodoLetto = false;
    for (;;) {
        int anno = 0, mese = 0, giorno = 0;
        calendario::parti(riferimento, anno, mese, giorno);
        const QDate fine = fineDelPeriodo(modo, anno, mese, r_.scadenza);
        if (fine != inizio) {
            const QDate origine = conRighe ? r_.decorrenza : inizio;
            // Period after period the origin stays the start date, whose index the revaluation
            // has already settled: only the period's end month is read.
            const bool letti = conRighe ? LeggiIndici(fine, fine, indiceInizio, indiceFine, true)
                                        : LeggiIndici(origine, fine, indiceInizio, indiceFine, true);
            if (conRighe)
                indiceInizio = esito_.indiceMeseDecorrenza;
            if (!letti || !CoefficienteRaccordo(origine, fine, raccordo))
                return false;
            // The start index of a run with rows is the same every period.
            const bool inizioLetto = conRighe && primoPeriodoLetto;
            // The linking coefficient changes only where the end month crosses a base.
            const bool raccordoLetto = primoPeriodoLetto && raccordo == raccordoPrecedente;
            if ((!inizioLetto && !A::da(indiceInizio, inizioPeriodo)) || !A::da(indiceFine, finePeriodo)
                || (!raccordoLetto && !A::da(raccordo, raccordoPeriodo)))
                return fuori();
            // The row's figures of the values that stay from period to period, taken once.
            if (!inizioLetto)
                inizioInDouble = A::inDouble(inizioPeriodo);
            if (!raccordoLetto) {
                raccordoPrecedente = raccordo;
                raccordoInDouble = A::inDouble(raccordoPeriodo);
            }
            primoPeriodoLetto = true;
            if constexpr (A::kEsatta) {
                if (!CoefficienteRivalutazione(indiceInizio, indiceFine, raccordo, conRighe ? r_.capitale : capitale, false, c))
                    return false;
                coefficiente = c.coefficiente;
                capitaleRivalutato = c.capitaleRivalutato;
            } else {
                // CoefficienteRivalutazione forwards, whole or in part; a zero index is its
                // to refuse.
                if (A::segno(inizioPeriodo) == 0 || !A::rapporto(raccordoPeriodo, finePeriodo, inizioPeriodo, 3, coefficiente)
                    || !A::prodotto(capitaleIniziale, coefficiente, 1, 1, r_.decimali, capitaleRivalutato))
                    return fuori();
                if (r_.rivalutazioneParziale
                    && (!A::differenza(capitaleRivalutato, capitaleIniziale, passo)
                        || !A::prodotto(passo, quota, 1, 1, r_.decimali, passo)
                        || !A::somma(capitaleIniziale, passo, capitaleRivalutato)))
                    return fuori();
            }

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
                    if (!CoefficienteRivalutazione(indiceInizio, indiceFine, raccordo, A::esatto(capitale), true, meta))
                        return false;
                    if (!A::da(meta.capitaleRivalutato, base))
                        return fuori();
                }
            } else if (modo == kInteresseTotalmenteRivalutato) {
                base = capitaleRivalutato;
            }

            if (!interessiDelPeriodo(inizio, fine, base))
                return false;
            const QString descrizionePeriodo = conRighe ? gfDescrizionePeriodo(modo == kInteresseMensile, anno, mese) : QString();

            // A period split by a change of rate prints as its segments; its revaluation
            // belongs to the last one, which ends the period.
            for (size_t i = 0; i < quanti; ++i) {
                const Segmento& s = segmenti[i];
                if (!A::somma(interesseTotale, s.interesse, interesseTotale))
                    return fuori();
                if (!conRighe)
                    continue;
                const bool ultimo = i + 1 == quanti;
                if (ultimo && !A::differenza(capitaleRivalutato, capitale, passo))
                    return fuori();
                if (!A::somma(ultimo ? capitaleRivalutato : capitale, interesseTotale, totale))
                    return fuori();
                RigaDettaglio r;
                r.DescrizioneDecorrenza = descrizionePeriodo;
                r.Decorrenza = s.dal;
                r.Scadenza = s.al;
                r.IndiceDecorrenza = inizioInDouble;
                r.IndiceScadenza = A::inDouble(finePeriodo);
                r.CoefficienteDiRivalutazione = A::inDouble(coefficiente);
                r.CoefficienteDiRaccordo = raccordoInDouble;
                r.Tasso = s.tassoInDouble;
                r.Interesse = A::inDouble(s.interesse);
                r.Capitale = A::inDouble(capitale);
                r.Rivalutazione = ultimo ? A::inDouble(passo) : 0;
                r.Totali = A::inDouble(totale);
                r.DiffGGDate = s.giorni;
                r.DiffGGAnno = 365;
                esito_.dettaglio.aggiungi(r);
            }
            if (conRighe)
                capitale = capitaleRivalutato;
        }
        inizio = fine;
        riferimento = fine.addDays(1);
        if (!(inizio < r_.scadenza))
            break;
    }
    esito_.interesse = A::esatto(interesseTotale);
    return true;
}
