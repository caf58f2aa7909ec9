#include "engine/BusinessRoulesManager.h"

// Interest on a revalued capital, period by period (monthly, yearly, on the average index or
// on the fully revalued capital), with legal or imposed rates.

#include "app/Helpers.h"
#include "app/StatoProcesso.h"
#include "app/Traccia.h"
#include "engine/CacheTassiLegali.h"
#include "engine/TracciaMotore.h"

#include <cmath>

bool BusinessRoulesManager::CalcoloRivalutazioneInteressi(double& interesseTotale)
{
    gfTraccia(TracciaIngresso, QStringLiteral("CalcoloRivalutazioneInteressi"), kModuloMotore);
    interesseTotale = 0;
    PreparaDettaglio(kSchedaRivalutazione);

    const int32_t modo = rivalutazioneInteresse_;
    if (modo == kInteresseNonCalcolato)
        return true;
    if (modo < kInteresseMensile || modo > kInteresseTotalmenteRivalutato)
        return false;
    // Interest runs forwards only: a devaluation has none.
    if (decorrenza_ > scadenza_)
        return false;

    const int n = gStato().giDecimali;
    const auto R = [n](double x) { return gfArrotonda(x, n); };
    const double imposto = valoreTassoImposto_;
    CacheTassiLegali& tassiLegali = CacheTassiLegali::istanza();
    const bool conRighe = modo == kInteresseMensile || modo == kInteresseAnnuale;
    if (modo == kInteresseMensile)
        rstInteresse_.riserva(std::abs(decorrenza_.daysTo(scadenza_)) / 28 + 2);

    QDate inizio = decorrenza_;
    QDate riferimento = decorrenza_;
    double capitale = capitale_;
    double totale = capitale_;

    const auto errore = [this](const QString& testo) {
        gfTraccia(TracciaErrore, QStringLiteral("CalcoloRivalutazioneInteressi\n") + testo, kModuloMotore);
        PreparaDettaglio(kSchedaRivalutazione);
        return false;
    };

    for (;;) {
        QDate fine;
        QString descrizione;
        double interruttore = 0;
        switch (modo) {
        case kInteresseMensile:
            fine = QDate(riferimento.year(), riferimento.month(), riferimento.daysInMonth());
            descrizione = QStringLiteral("%1/%2").arg(riferimento.month()).arg(riferimento.year());
            break;
        case kInteresseAnnuale:
            fine = QDate(riferimento.year(), 12, 31);
            descrizione = QString::number(riferimento.year());
            break;
        case kInteresseIndiceMedio:
            fine = scadenza_;
            descrizione = QStringLiteral("%1/%2").arg(scadenza_.month()).arg(scadenza_.year());
            interruttore = imposto > 0 ? imposto : tassiLegali.TassoMedio(inizio, scadenza_);
            break;
        default:
            fine = scadenza_;
            break;
        }
        if (fine >= scadenza_)
            fine = scadenza_;

        double rivalutazionePeriodo = 0;
        bool periodoCalcolato = false;
        if (fine != inizio) {
            double raccordo = 0, indiceInizio = 0, indiceFine = 0;
            CoefficienteRaccordo(inizio, fine, raccordo);
            if (!LeggiIndici(inizio, fine, indiceInizio, indiceFine, true))
                return errore(QStringLiteral("Lettura indici non riuscita."));
            double coefficiente = 0, capitaleRivalutato = 0;
            if (!CoefficienteRivalutazione(indiceInizio, indiceFine, raccordo, coefficiente, capitale, capitaleRivalutato,
                                           rivalutazionePeriodo, false))
                return errore(QStringLiteral("Indice nullo."));
            periodoCalcolato = true;

            const int giorniPeriodo = static_cast<int>(inizio.daysTo(fine));
            double base = capitale;
            if (modo == kInteresseIndiceMedio && interruttore != 0) {
                double coefficienteMeta = 0, capitaleMeta = 0, rivalutazioneMeta = 0;
                if (!CoefficienteRivalutazione(indiceInizio, indiceFine, raccordo, coefficienteMeta, capitale, capitaleMeta,
                                               rivalutazioneMeta, true))
                    return errore(QStringLiteral("Indice nullo."));
                capitale = capitaleMeta;
                base = capitale;
            } else if (modo == kInteresseTotalmenteRivalutato) {
                base = capitaleRivalutato;
            }

            // One segment per legal rate in force inside the period. After a split the next
            // segment starts on a day that counts (the period's own first day does not), so
            // it gets one day more; every period starts afresh.
            int giorni = giorniPeriodo;
            int c = 0;
            double interesse = 0;
            double tasso = 0;
            for (;;) {
                QDate validoFino;
                if (imposto > 0) {
                    tasso = imposto;
                    validoFino = scadenza_;
                } else {
                    tasso = tassiLegali.TassoByDecorrenza(inizio, validoFino);
                }
                // A rate whose period ended before the segment (past the last stored period)
                // holds to the end of the period instead of moving the segment backwards.
                if (validoFino < inizio)
                    validoFino = fine;
                if (validoFino < fine) {
                    const int segmento = static_cast<int>(inizio.daysTo(validoFino)) + c;
                    giorni -= segmento;
                    inizio = validoFino.addDays(1);
                    interesse += R(segmento * base * tasso / (365 * 100));
                    c = 1;
                } else {
                    if (giorni == 365)
                        interesse += R(base * tasso / 100);
                    else
                        interesse += R(giorni * base * tasso / (365 * 100));
                    break;
                }
            }
            if (!std::isfinite(interesse))
                return errore(QStringLiteral("Interesse non calcolabile."));
            interesse = R(interesse);

            // Sums of rounded amounts, rounded again so that binary noise cannot pile up
            // over hundreds of periods.
            totale = R(totale + interesse + rivalutazionePeriodo);
            interesseTotale = R(interesseTotale + interesse);

            if (conRighe) {
                RigaDettaglio r;
                r.DescrizioneDecorrenza = descrizione;
                r.Decorrenza = inizio;
                r.Scadenza = fine;
                r.IndiceDecorrenza = indiceInizio;
                r.IndiceScadenza = indiceFine;
                r.CoefficienteDiRivalutazione = coefficiente;
                r.Tasso = tasso;
                r.Interesse = interesse;
                r.Capitale = capitale;
                r.Rivalutazione = rivalutazionePeriodo;
                r.Totali = totale;
                r.DiffGGDate = giorniPeriodo;
                r.DiffGGAnno = 365;
                rstInteresse_.aggiungi(r);
            }
        }

        if (modo == kInteresseTotalmenteRivalutato)
            capitale = totale;
        else if (periodoCalcolato)
            capitale = R(capitale + rivalutazionePeriodo);

        inizio = fine;
        riferimento = fine.addDays(1);
        if (!(inizio < scadenza_))
            break;
    }

    // The periods, each rounded on its own, must add up to the one-shot revaluation: the
    // difference goes to the last period that revalued anything, and the running totals
    // from that period on carry it, so that the last one is the result.
    if (conRighe && !rstInteresse_.vuoto()) {
        const double capitaleArrotondato = R(capitale);
        if (capitaleArrotondato != capitaleRivalutato_) {
            const double d = capitaleRivalutato_ - capitaleArrotondato;
            int riga = rstInteresse_.RecordCount() - 1;
            for (int i = riga; i >= 0; --i)
                if (rstInteresse_[i].Rivalutazione != 0) {
                    riga = i;
                    break;
                }
            // Rounded again: the difference of two large amounts carries binary noise.
            rstInteresse_[riga].Rivalutazione = R(rstInteresse_[riga].Rivalutazione + d);
            for (int i = riga; i < rstInteresse_.RecordCount(); ++i)
                rstInteresse_[i].Totali = R(rstInteresse_[i].Totali + d);
        }
    }
    return true;
}
