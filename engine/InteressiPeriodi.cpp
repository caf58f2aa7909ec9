#include "engine/BusinessRoulesManager.h"

// The period loop of legal and conventional interest: one row per period between two
// capitalisations or two rates. It runs on machine integers first; a step they cannot hold
// (a value off the decimal grid, an overflow) sends the whole loop back to the rationals,
// from the start, as the revaluation with interest does.

#include "comune/Messaggi.h"
#include "engine/AritmeticaPeriodi.h"
#include "engine/FrazioneAnno.h"

bool BusinessRoulesManager::periodiInteressi()
{
    return gfInteriPoiEsatti(
        gfCalcoloIntero(),
        [this](auto aritmetica, bool& fuori) { return periodiInteressi<decltype(aritmetica)>(fuori); },
        [this] { PreparaDettaglio(r_.scheda); });
}

template <class A>
bool BusinessRoulesManager::periodiInteressi(bool& fuoriLimiti)
{
    using Valore = typename A::Valore;
    const auto fuori = [&fuoriLimiti] {
        fuoriLimiti = true;
        return false;
    };

    QDate inizio = r_.decorrenza.addDays(1);
    Valore capitale, tasso, interesse;
    Valore pendente{}, totale{};
    if (!A::da(r_.capitale, capitale))
        return fuori();
    Esatto tassoLetto;

    while (inizio <= r_.scadenza) {
        QDate fine;
        bool senzaCapitalizzazione = false;
        const int mese = inizio.month();
        switch (r_.anatocismo) {
        case kAnatocismoNessuno:
            fine = r_.scadenza;
            senzaCapitalizzazione = true;
            break;
        case kAnatocismoTrimestrale: {
            const QDate fineTrimestre(inizio.year(), (mese - 1) / 3 * 3 + 3, 1);
            fine = QDate(inizio.year(), fineTrimestre.month(), fineTrimestre.daysInMonth());
            break;
        }
        case kAnatocismoSemestrale:
            fine = mese <= 6 ? QDate(inizio.year(), 6, 30) : QDate(inizio.year(), 12, 31);
            break;
        case kAnatocismoAnnuale:
            fine = QDate(inizio.year(), 12, 31);
            break;
        default:
            return rifiuta(1224, gfTestoRisorsa(1224));
        }
        if (fine >= r_.scadenza)
            fine = r_.scadenza;

        QDate validoFino;
        if (!tassoAl(inizio, r_.scadenza, tassoLetto, validoFino))
            return false;
        if (validoFino.isValid()) {
            if ((r_.anatocismo != kAnatocismoNessuno && r_.scheda == kSchedaInteresseLegale)
                || r_.scheda == kSchedaInteresseConvenzionale)
                senzaCapitalizzazione = fine > validoFino;
            if (fine > validoFino)
                fine = validoFino;
        }

        // The row shows the period as the method states it: from its start (the first day is
        // not counted) to its end, days = end - start, as the revaluation and case-file rows.
        const QDate dal = inizio.addDays(-1);
        const int giorni = static_cast<int>(dal.daysTo(fine));
        if (!A::da(tassoLetto, tasso))
            return fuori();
        if constexpr (A::kEsatta) {
            interesse = arrotonda(capitale * tasso / 100 * gfFrazioneAnno(inizio, fine, r_.durataAnno));
        } else {
            // capitale × tasso / 100 × giorniAnno / divisore, rounded once on the exact quotient.
            int64_t giorniAnno = 0, divisore = 1;
            gfFrazioneAnnoIntera(inizio, fine, r_.durataAnno, giorniAnno, divisore);
            if (!A::prodotto(capitale, tasso, giorniAnno, 100 * divisore, r_.decimali, interesse))
                return fuori();
        }

        RigaDettaglio r;
        r.Decorrenza = dal;
        r.Scadenza = fine;
        r.Tasso = A::inDouble(tasso);
        r.DiffGGDate = giorni;
        r.Capitale = A::inDouble(capitale);
        r.Interesse = A::inDouble(interesse);
        esito_.dettaglio.aggiungi(r);

        if (senzaCapitalizzazione) {
            if (!A::somma(pendente, interesse, pendente))
                return fuori();
        } else {
            if (!A::somma(capitale, pendente, capitale) || !A::somma(capitale, interesse, capitale))
                return fuori();
            pendente = Valore{};
        }
        if (!A::somma(totale, interesse, totale))
            return fuori();
        inizio = fine.addDays(1);
    }
    esito_.interesse = A::esatto(totale);
    return true;
}

template bool BusinessRoulesManager::periodiInteressi<AritmeticaIntera>(bool&);
template bool BusinessRoulesManager::periodiInteressi<AritmeticaEsatta>(bool&);
