/*
 * Walks the movements of a case file in the order given, keeping a running balance of capital,
 * unpaid interest and surplus. Before a movement is applied, interest accrues from the previous
 * date up to its date; a last stretch runs to the closing date. Segments and movements both end by
 * copying the balance into a detail line, so the lines read as a continuous account. The balance
 * starts at zero with each walk, while the result's lines and totals are added to, not cleared.
 */
#include "engine/PercorsoPratica.h"

#include "engine/CodiciCalcolo.h"
#include "engine/FrazioneAnno.h"

#include <algorithm>

namespace {

class Percorso {
public:
    Percorso(const RichiestaPratica& r, TassiPratica& tassi, RisultatoPratica& esito) : r_(r), tassi_(tassi), esito_(esito) {}

    // `ordine` holds positions in `movimenti`; it must not be empty and must run by date. An
    // earlier date after a later one would move the cursor back and charge the same days twice.
    SaldoPratica percorri(const QVector<int>& ordine, const QDate& al)
    {
        const Pratica& p = r_.pratica;
        QDate cursore = p.movimenti[ordine.front()].data;
        for (int indice : ordine) {
            const QDate data = p.movimenti[indice].data;
            // Interest accrues before the movement changes the capital, so a payment still leaves
            // its own day charged on the old capital. Two movements on one date have no days
            // between them and produce no segment.
            matura(cursore, data);
            cursore = data;
            applica(indice);
        }
        matura(cursore, al);
        return saldo_;
    }

private:
    // The rate in force on a day and the last day of the segment it allows.
    SerieTasso& serieAl(const QDate& giorno, QDate& fineSerie)
    {
        // An invalid date means the series sets no limit. With a claim on 10/03, the chosen rate
        // is cut at 09/03 and the judicial one starts on 10/03 itself.
        fineSerie = QDate();
        if (tassi_.giudiziale && tassi_.domanda.isValid()) {
            if (giorno >= tassi_.domanda)
                return *tassi_.giudiziale;
            fineSerie = tassi_.domanda.addDays(-1);
        }
        return tassi_.scelta;
    }

    void segnaSenzaTasso(const QDate& da, const QDate& a)
    {
        auto& senzaTasso = saldo_.senzaTasso;
        // Segments cut at a movement or a year end touch each other, so they are joined into one
        // range instead of being listed piece by piece.
        if (!senzaTasso.isEmpty() && senzaTasso.back().second.addDays(1) == da)
            senzaTasso.back().second = a;
        else
            senzaTasso.push_back({da, a});
    }

    // The segments from `da` (excluded) to `a` (included) on the capital outstanding.
    void matura(const QDate& da, const QDate& a)
    {
        // With no capital outstanding nothing accrues and no line is written, even if interest is
        // still unpaid. Unpaid interest never bears interest here.
        if (sgn(saldo_.capitale) <= 0)
            return;
        QDate inizio = da.addDays(1);   // first day that bears interest
        while (inizio <= a) {
            // The segment starts as long as possible, then shrinks to the nearest change of
            // series, rate or year, so that one rate and one divisor hold for all its days.
            QDate fine = a;
            QDate fineSerie;
            SerieTasso& serie = serieAl(inizio, fineSerie);
            if (fineSerie.isValid())
                fine = std::min(fine, fineSerie);
            Esatto tasso = serie.tassoFisso;
            bool inVigore = true;
            if (!serie.fisso) {
                QDate validoFino;
                inVigore = serie.periodi.tassoAl(inizio, tasso, validoFino);
                if (validoFino.isValid())
                    fine = std::min(fine, validoFino);
            }
            // A leap year has its own divisor, so a segment may not cross 31 December when leap
            // years count 366.
            if (r_.anniBisestili366)
                fine = std::min(fine, QDate(inizio.year(), 12, 31));
            if (inVigore) {
                serie.ultimoGiorno = std::max(serie.ultimoGiorno, fine);
                if (!serie.tassiUsati.contains(tasso))
                    serie.tassiUsati << tasso;
            } else {
                segnaSenzaTasso(inizio, fine);
            }

            RigaPratica s;
            s.genere = RigaPratica::Genere::Segmento;
            // The line shows the day before the first one that bears interest, so a plain
            // difference counts the days: from 31/12 to 10/01 is 10.
            s.dal = inizio.addDays(-1);
            s.al = fine;
            s.giorni = static_cast<int>(s.dal.daysTo(s.al));
            s.divisore = gfGiorniAnno(inizio, r_.anniBisestili366 ? kAnnoCivileBisestile : 365);
            s.capitale = saldo_.capitale;
            s.tasso = tasso;
            s.descrizioneTasso = inVigore ? serie.descrizione : serie.descrizione + QStringLiteral(" (nessun tasso in vigore)");
            // 1000 at 5% for 73 days over 365 gives 1000 * 5 * 73 / 36500 = 10. Rounding happens
            // per segment, so the totals equal the sum of the printed lines. Without a rate in
            // force the rate is 0 and the line remains, with no interest.
            s.interessi = gfArrotondaEsatto(saldo_.capitale * tasso * s.giorni / (100 * s.divisore), r_.decimali);
            saldo_.interessiResidui += s.interessi;
            esito_.interessiMaturati += s.interessi;
            chiudiRiga(s);
            inizio = fine.addDays(1);
        }
    }

    // Call it after the balance has been updated, as it records what is left once the line has
    // taken effect.
    void chiudiRiga(RigaPratica& riga)
    {
        riga.capitaleResiduo = saldo_.capitale;
        riga.interessiResidui = saldo_.interessiResidui;
        riga.eccedenza = saldo_.eccedenza;
        esito_.righe.push_back(riga);
    }

    void applica(int indice)
    {
        const MovimentoPratica& m = r_.pratica.movimenti[indice];
        RigaPratica riga;
        riga.genere = RigaPratica::Genere::Movimento;
        // The number follows the order of entry, not the order of the walk.
        riga.numero = indice + 1;
        riga.data = m.data;
        riga.tipo = m.tipo;
        riga.importo = m.importo;
        riga.descrizione = m.descrizione;
        Esatto& capitale = saldo_.capitale;
        Esatto& interessiResidui = saldo_.interessiResidui;
        Esatto& eccedenza = saldo_.eccedenza;
        if (m.tipo == TipoMovimento::Credito) {
            // A surplus the debtor paid earlier is set against the new debt.
            riga.eccedenzaUsata = std::min(eccedenza, m.importo);
            eccedenza -= riga.eccedenzaUsata;
            capitale += m.importo - riga.eccedenzaUsata;
        } else {
            // The two lambdas share `resto`, so whichever runs first takes its fill. Paying 500
            // against interest 120 and capital 1000 puts 120 and 380 with interest first, 500 and
            // 0 with capital first.
            Esatto resto = m.importo;
            const auto agliInteressi = [&] {
                riga.imputatoInteressi = std::min(resto, interessiResidui);
                resto -= riga.imputatoInteressi;
            };
            const auto alCapitale = [&] {
                riga.imputatoCapitale = std::min(resto, capitale);
                resto -= riga.imputatoCapitale;
            };
            if (r_.pratica.imputazione == ImputazionePagamenti::InteressiPrima) {
                agliInteressi();
                alCapitale();
            } else {
                alCapitale();
                agliInteressi();
            }
            interessiResidui -= riga.imputatoInteressi;
            esito_.interessiPagati += riga.imputatoInteressi;
            capitale -= riga.imputatoCapitale;
            // What exceeds both debts is kept as surplus for a later credit: with 100 in hand, a
            // credit of 1000 adds only 900 to the capital.
            eccedenza += resto;
        }
        chiudiRiga(riga);
    }

    const RichiestaPratica& r_;
    TassiPratica& tassi_;
    RisultatoPratica& esito_;
    SaldoPratica saldo_;
};

}  // namespace

SaldoPratica gfPercorriPratica(const RichiestaPratica& r, const QVector<int>& ordine, const QDate& al, TassiPratica& tassi,
                               RisultatoPratica& esito)
{
    return Percorso(r, tassi, esito).percorri(ordine, al);
}
