/*
 * Computes a damage as a debt of value, in one pass over shared state. The amount is devalued to
 * the date of the fact, each payment up to the end date `fine_` cuts that capital, and interest is
 * gathered stretch by stretch between payments. What remains is then revalued to `fine_`. When a
 * judgment comes before the calculation date, the total reached there is handed to
 * gfCalcolaPratica as a plain money credit, and its result is merged into the same `esito_`. Each
 * step reads what the earlier ones left in `esito_`, `fine_` and `tasso_`, so their order is
 * fixed.
 */
#include "engine/DebitoValore.h"

#include "comune/Helpers.h"
#include "engine/MotoreCrediti.h"

namespace {

// Private inheritance keeps the base's members out of reach of callers: an object is built from a
// request and offers esegui() alone.
class CalcoloValore : BaseCalcoloCrediti {
public:
    explicit CalcoloValore(const RichiestaPratica& r) : BaseCalcoloCrediti(r) {}

    RisultatoPratica esegui()
    {
        // The chain stops at the first step that answers false, so no step works on the state of a
        // failed one. controlla() sets `fine_` and `tasso_`, devalutaDanno() the starting capital,
        // calcola() the total that dopoSentenza() turns into a money debt.
        if (!preparaMovimenti(false) || !controlla() || !devalutaDanno() || !calcola() || !dopoSentenza())
            return rifiutato();
        // The rules are written after the calculation because they depend on it: whether any
        // payment was devalued, whether a judgment split the debt, which rates were used.
        scriviRegole();
        chiudi();
        return esito_;
    }

private:
    bool controlla()
    {
        const DannoPratica& d = p_.danno;
        const Esatto massimo = BusinessRoulesManager::importoMassimo();
        // The last test refuses an amount with too many decimals instead of rounding it: with 2
        // decimals, 100.005 differs from its own rounding and is rejected.
        if (sgn(d.importo) <= 0 || d.importo > massimo || gfArrotondaEsatto(d.importo, r_.decimali) != d.importo)
            return rifiuta(kPraticaDanno, QStringLiteral("Importo del danno non valido (maggiore di zero, fino a %1, con al "
                                                         "più %2 decimali).")
                                              .arg(gfFormattaEsatto(massimo, 2))
                                              .arg(r_.decimali));
        if (!d.dataFatto.isValid())
            return rifiuta(kPraticaDanno, QStringLiteral("Data del fatto non valida."));
        if (!d.valoriAl.isValid())
            return rifiuta(kPraticaDanno, QStringLiteral("Data dei valori del danno (\"Valori al\") non valida."));
        if (d.valoriAl < d.dataFatto)
            return rifiuta(kPraticaDanno, QStringLiteral("I valori del danno (al %1) non possono precedere la data del "
                                                         "fatto (%2).")
                                              .arg(gfFormattaData(d.valoriAl), gfFormattaData(d.dataFatto)));
        if (al_ < d.dataFatto)
            return rifiuta(kPraticaDataCalcolo, QStringLiteral("La data del calcolo (%1) precede la data del fatto (%2).")
                                                    .arg(gfFormattaData(al_), gfFormattaData(d.dataFatto)));
        // The judgment is optional: an invalid date means there is none, and the debt stays one of
        // value up to the calculation date.
        if (p_.sentenza.isValid() && p_.sentenza < d.dataFatto)
            return rifiuta(kPraticaDanno, QStringLiteral("La data della sentenza (%1) precede la data del fatto (%2).")
                                              .arg(gfFormattaData(p_.sentenza), gfFormattaData(d.dataFatto)));
        // `ordine_` holds positions in `p_.movimenti`, counted from 0; messages and rows show the
        // position plus one.
        for (int indice : ordine_) {
            const MovimentoPratica& m = p_.movimenti[indice];
            if (m.data < d.dataFatto)
                return rifiuta(kPraticaMovimentoNonValido,
                               nomeMovimento(indice + 1, m) + QStringLiteral(": un acconto non può precedere la data del fatto."));
        }
        // A fixed rate must be above zero also because 0 in `tasso_` stands for the legal rates: a
        // fixed rate of 0 would be computed as legal interest.
        if (p_.tasso == SceltaTassoPratica::Fisso) {
            if (sgn(p_.tassoFisso) <= 0 || p_.tassoFisso > 100)
                return rifiuta(kPraticaTasso, QStringLiteral("Tasso fisso non valido (maggiore di zero, fino a 100)."));
            tasso_ = p_.tassoFisso;
            descrizioneTasso_ = QStringLiteral("Tasso fisso");
        } else if (p_.tasso != SceltaTassoPratica::Legale) {
            return rifiuta(kPraticaTasso, QStringLiteral("Per un debito di valore gli interessi compensativi sono al tasso "
                                                         "legale o a un tasso fisso indicato."));
        }
        // The debt of value ends at the earlier of judgment and calculation date. With a
        // calculation at 31/12/2023, a judgment of 30/06/2023 ends it on that day; one of
        // 31/12/2023 or later leaves `fine_` equal to `al_`, which is how the later steps know
        // there is no money debt to compute.
        fine_ = p_.sentenza.isValid() && p_.sentenza < al_ ? p_.sentenza : al_;
        if (p_.sentenza.isValid() && p_.sentenza >= al_)
            esito_.avvisi << QStringLiteral("La sentenza del %1 non precede la data del calcolo: il debito resta di valore "
                                            "fino al %2.")
                                 .arg(gfFormattaData(p_.sentenza), gfFormattaData(al_));
        if (p_.imputazione != ImputazionePagamenti::InteressiPrima && !ordine_.isEmpty())
            esito_.avvisi << QStringLiteral("Gli acconti su un debito di valore si detraggono dal capitale alla data del fatto "
                                            "(Cass. 9950/2017): l'imputazione scelta non si applica prima della sentenza.");
        return true;
    }

    bool devalutaDanno()
    {
        // Turns the damage into the capital at the date of the fact. This must come before
        // calcola(), which takes `esito_.capitale` as its first residue. The row keeps both
        // figures: the amount in the money of "Valori al" and the capital in the money of the
        // fact.
        const DannoPratica& d = p_.danno;
        EsitoCredito x;
        if (!motore_.devaluta(d.importo, d.valoriAl, d.dataFatto, x))
            return rifiutaMotore();
        RigaPratica riga = gfRigaDelCredito(RigaPratica::Genere::Devalutazione, x, d.dataFatto, d.valoriAl);
        riga.descrizione = QStringLiteral("Danno ai valori del %1").arg(gfFormattaData(d.valoriAl));
        riga.importo = d.importo;
        riga.capitale = x.risultato;
        riga.capitaleResiduo = x.risultato;
        esito_.righe << riga;
        esito_.capitale = x.risultato;
        return true;
    }

    // Cass. 9950/2017: the capital at the fact is cut by each payment devalued to the fact;
    // until a payment the interest runs on the capital before it.
    bool calcola()
    {
        const QDate fatto = p_.danno.dataFatto;
        // `residuo` stays in the money of the fact throughout, so payments of different dates can
        // be subtracted from it directly. Suppose a capital of 10,000 and a payment of 5,500 when
        // the coefficient is 1.100: the payment is worth 5,000 at the fact and leaves 5,000.
        Esatto residuo = esito_.capitale;
        QDate dal = fatto;
        for (int indice : ordine_) {
            const MovimentoPratica& m = p_.movimenti[indice];
            // Leaving the loop here needs `ordine_` to run by date. A payment made on `fine_`
            // itself is still handled here, and dopoSentenza() takes those strictly later, so none
            // is counted twice.
            if (m.data > fine_)
                break;
            // Interest up to the payment day has to be taken before the residue is cut, since
            // until then it runs on the larger capital. A second payment on the same day adds no
            // interest, as the stretch is empty.
            if (!interessi(residuo, dal, m.data))
                return false;
            dal = m.data;
            EsitoCredito x;
            if (!motore_.devaluta(m.importo, m.data, fatto, x))
                return rifiutaMotore();
            RigaPratica riga = gfRigaDelCredito(RigaPratica::Genere::Devalutazione, x, fatto, m.data);
            riga.numero = indice + 1;
            riga.tipo = TipoMovimento::Acconto;
            riga.descrizione = m.descrizione;
            riga.data = m.data;
            riga.importo = m.importo;
            riga.capitale = x.risultato;
            // The part set against the capital is capped at the residue, so the residue never goes
            // below zero.
            riga.imputatoCapitale = std::min(x.risultato, residuo);
            if (x.risultato > residuo) {
                // Paid beyond the capital: what exceeds it, in the money of the payment.
                EsitoCredito rivalutato;
                if (!motore_.rivaluta(residuo, fatto, m.data, rivalutato))
                    return rifiutaMotore();
                // The residue is brought to the payment's date before subtracting, so both figures
                // are in the same money. With a residue of 10,000, a coefficient of 1.100 and a
                // payment of 13,200, the excess is 13,200 - 11,000 = 2,200.
                eccedenza_ += m.importo - rivalutato.risultato;
                esito_.avvisi << QStringLiteral("L'acconto n. %1 del %2 supera il capitale residuo: l'eccedenza è a favore del "
                                                "debitore.")
                                     .arg(indice + 1)
                                     .arg(gfFormattaData(m.data));
            }
            residuo -= riga.imputatoCapitale;
            // The two totals are in different money: `acconti` adds the sums as paid,
            // `accontiDevalutati` what they took off the capital at the fact.
            esito_.acconti += m.importo;
            esito_.accontiDevalutati += riga.imputatoCapitale;
            riga.capitaleResiduo = residuo;
            // Payments in this stage reduce the capital alone, so all the interest accrued so far
            // is still owed.
            riga.interessiResidui = esito_.interessiMaturati;
            riga.eccedenza = eccedenza_;
            esito_.righe << riga;
            residui_ << residuo;
        }
        // The last stretch, from the latest payment (or from the fact when there was none) to the
        // end of the debt of value.
        if (!interessi(residuo, dal, fine_))
            return false;

        // The residue revalued from the fact to the end of the debt of value.
        EsitoCredito finale;
        if (sgn(residuo) > 0 && !motore_.rivaluta(residuo, fatto, fine_, finale))
            return rifiutaMotore();
        esito_.capitaleResiduo = residuo;
        esito_.rivalutazione = sgn(residuo) > 0 ? finale.rivalutazione : Esatto(0);
        esito_.interessiResidui = esito_.interessiMaturati;
        // The total adds residue, its revaluation and the whole interest: 5,000 + 600 + 300 =
        // 5,900. The excess is kept apart and not deducted.
        esito_.totaleDovuto = residuo + esito_.rivalutazione + esito_.interessiMaturati;
        esito_.eccedenza = eccedenza_;
        return controllaMassimi({&esito_.capitale, &esito_.rivalutazione, &esito_.interessiMaturati, &esito_.totaleDovuto,
                                 &esito_.eccedenza});
    }

    // The interest on `capitale` (at the fact) revalued progressively from the fact, for the
    // days from `dal` to `al`: the main calculation from the fact to `al`, its periods before
    // `dal` left out and the one across `dal` counted from `dal`.
    bool interessi(const Esatto& capitale, const QDate& dal, const QDate& al)
    {
        // An empty stretch or a capital already paid off is a success with no interest, not an
        // error.
        if (dal >= al || sgn(capitale) <= 0)
            return true;
        EsitoCredito x;
        // The calculation starts at the fact even for a later stretch, because `capitale` is in
        // that day's money: starting from `dal` would lose the revaluation between the two dates.
        if (!motore_.rivalutaConInteressi(capitale, p_.danno.dataFatto, al, p_.periodicita, tasso_, x))
            return rifiutaMotore();
        QVector<RigaPratica> righe;
        for (RigaPratica riga : x.righe) {
            if (riga.al <= dal)
                continue;
            if (riga.dal < dal) {
                riga.dal = dal;
                // The first day is not counted and the last one is: from 10/03 to 31/03 is 21
                // days. The day of a payment thus belongs to the stretch before it.
                riga.giorni = static_cast<int>(dal.daysTo(riga.al));
                // The interest of a shortened period is computed again on the capital and rate of
                // its row. The divisor joins 365 days and the percentage: 10,000 x 2.5 x 73 /
                // 36,500 = 50.
                riga.interessi = gfArrotondaProdotto(riga.capitale, riga.tasso, riga.giorni, 36500, r_.decimali);
            }
            esito_.interessiMaturati += riga.interessi;
            righe << riga;
        }
        aggiungiRighe(righe, 0, descrizioneTasso_);
        return true;
    }

    // Art. 1282 c.c.: the total of the judgment is a money debt from the day after it.
    bool dopoSentenza()
    {
        // The debt of value reached the calculation date, so the totals of calcola() are already
        // final.
        if (fine_ == al_)
            return true;
        // Saved now because `totaleDovuto` is overwritten below with the total at the calculation
        // date.
        esito_.totaleSentenza = esito_.totaleDovuto;
        RigaPratica nota;
        nota.genere = RigaPratica::Genere::Nota;
        nota.data = fine_;
        nota.importo = esito_.totaleSentenza;
        nota.descrizione = QStringLiteral("Sentenza del %1: il totale di € %2 diventa un debito di valuta, con gli interessi "
                                          "legali (art. 1282 c.c.) senza rivalutazione.")
                               .arg(gfFormattaData(fine_), gfFormattaEsatto(esito_.totaleSentenza, 2));
        esito_.righe << nota;

        // A separate request holds the judgment total as its single credit, followed by the later
        // payments. The damage is not passed on, so nothing is devalued again. The chosen
        // allocation of payments applies from here.
        RichiestaPratica denaro;
        denaro.pratica.movimenti << MovimentoPratica{fine_, TipoMovimento::Credito, esito_.totaleSentenza,
                                                     QStringLiteral("Totale alla sentenza")};
        for (int indice : ordine_)
            if (p_.movimenti[indice].data > fine_)
                denaro.pratica.movimenti << p_.movimenti[indice];
        denaro.pratica.calcoloAl = al_;
        denaro.pratica.imputazione = p_.imputazione;
        denaro.decimali = r_.decimali;
        denaro.fonte = r_.fonte;
        const RisultatoPratica x = gfCalcolaPratica(denaro);
        if (!x.esito.riuscito) {
            esito_.esito = x.esito;
            return false;
        }
        // The movements keep their numbers in this case file: after the total, the payments
        // in the order they were listed.
        QVector<int> numeri{0};
        for (int indice : ordine_)
            if (p_.movimenti[indice].data > fine_)
                numeri << indice + 1;
        for (RigaPratica riga : x.righe) {
            if (riga.genere == RigaPratica::Genere::Movimento) {
                // Movement 1 is the judgment total, already shown by the note above; the other
                // movements are payments and go into `acconti`.
                if (riga.numero == 1)
                    continue;
                // Slot 0 of `numeri` stands for the judgment total. If payments 3 and 5 of the
                // case file come after it, the list is {0, 3, 5}, and row number 2 becomes 3.
                riga.numero = numeri.value(riga.numero - 1);
                esito_.acconti += riga.importo;
            }
            esito_.righe << riga;
        }
        esito_.interessiSentenza = x.interessiMaturati;
        // Accrued interest and excess add up over the two stages. The amounts still owed are
        // replaced, because the second calculation starts from the whole judgment total, earlier
        // interest included.
        esito_.interessiMaturati += x.interessiMaturati;
        esito_.interessiPagati = x.interessiPagati;
        esito_.interessiResidui = x.interessiResidui;
        esito_.capitaleResiduo = x.capitaleResiduo;
        esito_.totaleDovuto = x.totaleDovuto;
        esito_.eccedenza += x.eccedenza;
        // Takes at most the first line of rates and relabels it, so it can be told from the
        // compensatory interest; an empty list adds nothing.
        esito_.tassiApplicati << x.tassiApplicati.mid(0, 1).replaceInStrings(QStringLiteral("Interesse legale:"),
                                                                            QStringLiteral("Dopo la sentenza, interesse legale:"));
        for (const QString& a : x.avvisi)
            esito_.avvisi << a;
        return true;
    }

    void scriviRegole()
    {
        const DannoPratica& d = p_.danno;
        const bool annuale = p_.periodicita == PeriodicitaValore::Annuale;
        esito_.regole << QStringLiteral(
            "Debito di valore: il danno, espresso ai valori del %1, è devalutato alla data del fatto (%2) dividendolo per il "
            "coefficiente di rivalutazione dal fatto ai valori (3 decimali) e arrotondando al centesimo.")
                             .arg(gfFormattaData(d.valoriAl), gfFormattaData(d.dataFatto));
        esito_.regole << QStringLiteral(
            "Interessi compensativi sul capitale devalutato rivalutato progressivamente %1, non sul capitale interamente "
            "rivalutato (Cass. S.U. 1712/1995), come il calcolo \"rivalutazione con interessi %2\"; interessi di ogni "
            "periodo = capitale rivalutato all'inizio del periodo x tasso x giorni / 36.500.")
                             .arg(annuale ? QStringLiteral("anno per anno") : QStringLiteral("mese per mese"),
                                  annuale ? QStringLiteral("annuali") : QStringLiteral("mensili"));
        if (!residui_.isEmpty())
            esito_.regole << QStringLiteral(
                "Ogni acconto è devalutato alla data del fatto e detratto dal capitale a quella data; gli interessi corrono "
                "sull'intero capitale rivalutato fino al pagamento e sul residuo rivalutato dopo (Cass. 9950/2017).");
        if (fine_ != al_)
            esito_.regole << QStringLiteral("Dal giorno successivo alla sentenza del %1 il totale liquidato è un debito di "
                                            "valuta: interessi legali (art. 1282 c.c.), senza rivalutazione.")
                                 .arg(gfFormattaData(fine_));
        QStringList tassi;
        for (const Esatto& t : tassiUsati_)
            tassi << gfFormattaEsatto(t, 2) + QStringLiteral(" %");
        const QString elenco = tassi.isEmpty() ? QString() : QStringLiteral("; tassi applicati: ") + tassi.join(QStringLiteral(", "));
        // Put in front because dopoSentenza() may already have added its own line, and the
        // compensatory interest comes first in time.
        esito_.tassiApplicati.prepend(
            sgn(tasso_) > 0 ? QStringLiteral("Interessi compensativi al tasso fisso indicato: %1 %.").arg(gfFormattaEsatto(tasso_, 2))
                            : QStringLiteral("Interessi compensativi al tasso legale: tassi legali dell'archivio (art. 1284 c.1 "
                                             "c.c.)")
                                  + elenco + QLatin1Char('.'));
    }

    QDate fine_;   // the last day of the debt of value
    Esatto tasso_ = 0;   // 0: the legal rates
    QString descrizioneTasso_ = QStringLiteral("Interesse legale");
    // One residue for each payment handled by calcola(); scriviRegole() states the rule on
    // payments when there is at least one.
    QVector<Esatto> residui_;
    // Running excess of the payments before the judgment, each part in the money of its payment
    // date.
    Esatto eccedenza_ = 0;
};

}  // namespace

RisultatoPratica gfCalcolaDebitoValore(const RichiestaPratica& richiesta)
{
    // A new object for each request: the totals grow by addition, so a second esegui() on the same
    // object would add to the first.
    return CalcoloValore(richiesta).esegui();
}
