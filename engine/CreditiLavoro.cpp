/*
 * Calculates labour credits by keeping a list of open credits and bringing them forward at each
 * payment and at the calculation date. Every credit carries its own capital, revaluation and
 * unpaid interest; a payment reduces these in that legal order, interest first, and then turns
 * what is left of the revaluation into capital. The rows, totals and notices gather in the shared
 * result while the walk proceeds. Any step that fails ends the calculation through the refusal
 * path.
 */
#include "engine/CreditiLavoro.h"

#include "comune/Helpers.h"
#include "engine/MotoreCrediti.h"

namespace {

QString euro(const Esatto& v)
{
    return QStringLiteral("€ ") + gfFormattaEsatto(v, 2);
}

// One object serves one calculation: the credits, the surplus and the totals accumulate in it and
// are not reset.
class CalcoloLavoro : BaseCalcoloCrediti {
public:
    explicit CalcoloLavoro(const RichiestaPratica& r) : BaseCalcoloCrediti(r) {}

    RisultatoPratica esegui()
    {
        if (!controlla() || !preparaMovimenti(true))
            return rifiutato();
        // The numbers must exist before the walk, which copies them into the credits and rows.
        numera();
        if (!calcola())
            return rifiutato();
        // The rules come after the walk because the one on payments is written only if the total
        // paid is above zero.
        scriviRegole();
        chiudi();
        return esito_;
    }

private:
    // The three amounts stay apart because payments reach them in order. Interest is never added
    // to the capital, so it bears no further interest, while revaluation joins the capital at each
    // payment.
    struct Credito {
        int numero = 0;
        QDate data;
        bool soloMaggiore = false;   // public employee, due after 31/12/1994
        Esatto capitale;             // revalued to `dal` by the payments before it
        QDate dal;
        Esatto rivalutazione;        // since `dal`
        Esatto interessi;            // not yet paid
    };

    bool controlla()
    {
        if (p_.tasso != SceltaTassoPratica::Legale)
            return rifiuta(kPraticaTasso, QStringLiteral("I crediti di lavoro producono gli interessi legali (art. 429 c.3 "
                                                         "c.p.c.): scegliere il tasso \"Interesse legale\"."));
        // A different imputation is only notified, since the calculation can go on with the legal
        // order; a different rate is refused.
        if (p_.imputazione != ImputazionePagamenti::InteressiPrima)
            esito_.avvisi << QStringLiteral("Per i crediti di lavoro gli acconti vanno prima agli interessi, poi alla "
                                            "rivalutazione, poi al capitale: l'imputazione scelta non si applica.");
        return true;
    }

    // The report names credits and payments as its reader meets them: the credits 1, 2, 3 in
    // the order they are printed, the payments apart, not by their place among every movement
    // of the file (refusals still name the movement by its row).
    void numera()
    {
        int crediti = 0, acconti = 0;
        numeri_.fill(0, p_.movimenti.size());
        // For a credit, a payment and a second credit, in that order, the numbers are 1, 1 and 2.
        for (int indice : ordine_)
            numeri_[indice] = p_.movimenti[indice].tipo == TipoMovimento::Credito ? ++crediti : ++acconti;
    }

    bool calcola()
    {
        // Only a payment brings the open credits forward. A new credit leaves the run of the older
        // ones unbroken, so the balances on its row include their accruals only up to the last
        // payment.
        for (int indice : ordine_) {
            const MovimentoPratica& m = p_.movimenti[indice];
            if (m.tipo == TipoMovimento::Credito) {
                nuovoCredito(indice, m);
                continue;
            }
            if (!matura(m.data))
                return false;
            paga(indice, m);
        }
        // The last stretch, from the latest payment or from the credit's own date to the
        // calculation date.
        if (!matura(al_))
            return false;

        esito_.capitaleResiduo = 0;
        esito_.rivalutazioneResidua = 0;
        esito_.interessiResidui = 0;
        for (const Credito& c : crediti_) {
            esito_.capitaleResiduo += c.capitale;
            esito_.rivalutazioneResidua += c.rivalutazione;
            esito_.interessiResidui += c.interessi;
        }
        esito_.totaleDovuto = esito_.capitaleResiduo + esito_.rivalutazioneResidua + esito_.interessiResidui;
        esito_.eccedenza = eccedenza_;
        return controllaMassimi({&esito_.capitale, &esito_.rivalutazione, &esito_.interessiMaturati, &esito_.totaleDovuto,
                                 &esito_.eccedenza});
    }

    void nuovoCredito(int indice, const MovimentoPratica& m)
    {
        Credito c;
        c.numero = numeri_[indice];
        c.data = m.data;
        c.dal = m.data;
        // The test looks at the due date of the credit, not at the period being calculated, so a
        // credit due on the last day of the cumulation keeps both benefits throughout.
        c.soloMaggiore = p_.dipendentePubblico && m.data > gfUltimoGiornoCumuloPubblico();
        RigaPratica riga = rigaMovimento(indice, m);
        // A surplus the debtor paid earlier is set against the new credit.
        riga.eccedenzaUsata = std::min(eccedenza_, m.importo);
        // With a surplus of 300 and a new credit of 1.000, the surplus falls to 0 and the credit
        // starts from 700.
        eccedenza_ -= riga.eccedenzaUsata;
        c.capitale = m.importo - riga.eccedenzaUsata;
        // The nominal total takes the whole amount, including the part covered by the surplus.
        esito_.capitale += m.importo;
        crediti_ << c;
        chiudiRiga(riga);
    }

    RigaPratica rigaMovimento(int indice, const MovimentoPratica& m) const
    {
        RigaPratica riga;
        riga.genere = RigaPratica::Genere::Movimento;
        riga.numero = numeri_[indice];
        riga.data = m.data;
        riga.tipo = m.tipo;
        riga.importo = m.importo;
        riga.descrizione = m.descrizione;
        return riga;
    }

    // Sums the open credits after the movement, so it must run once the movement has been applied.
    // The residual capital of a row includes the revaluation, which the final result shows
    // separately.
    void chiudiRiga(RigaPratica& riga)
    {
        riga.capitaleResiduo = 0;
        riga.interessiResidui = 0;
        for (const Credito& c : crediti_) {
            riga.capitaleResiduo += c.capitale + c.rivalutazione;
            riga.interessiResidui += c.interessi;
        }
        riga.eccedenza = eccedenza_;
        esito_.righe << riga;
    }

    // Every credit brought from its last date to `al`, oldest first.
    bool matura(const QDate& al)
    {
        for (Credito& c : crediti_) {
            // A credit due on the payment date, or already brought to it by another payment of
            // that day, has nothing to accrue.
            if (c.dal >= al)
                continue;
            // A credit with no capital left accrues nothing, but its date still moves forward.
            if (sgn(c.capitale) > 0 && !(c.soloMaggiore ? maturaMaggiore(c, al) : maturaCumulo(c, al)))
                return false;
            c.dal = al;
        }
        return true;
    }

    // Calculates from the capital as of the last date, so a payment in between changes the base of
    // everything that follows. Revaluation is zero on entry, because each payment has moved it
    // into the capital; interest may still hold an unpaid remainder.
    bool maturaCumulo(Credito& c, const QDate& al)
    {
        EsitoCredito x;
        if (!motore_.rivalutaConInteressi(c.capitale, c.dal, al, PeriodicitaValore::Mensile, 0, x))
            return rifiutaMotore();
        aggiungiRighe(x.righe, c.numero, QStringLiteral("Interesse legale"));
        c.rivalutazione += x.rivalutazione;
        c.interessi += x.interessi;
        esito_.rivalutazione += x.rivalutazione;
        esito_.interessiMaturati += x.interessi;
        return true;
    }

    // Art. 22 c.36 L. 724/1994: the revaluation or the legal interest on the capital, the
    // greater one.
    bool maturaMaggiore(Credito& c, const QDate& al)
    {
        // Both alternatives start from the same capital and cover the same days, which makes them
        // comparable.
        EsitoCredito riv, leg;
        if (!motore_.rivaluta(c.capitale, c.dal, al, riv) || !motore_.interesseLegale(c.capitale, c.dal, al, leg))
            return rifiutaMotore();
        // On equal amounts the revaluation prevails. The choice is made afresh for each stretch
        // between payments: with 30 of revaluation against 25 of interest, only the 30 is added to
        // the credit and to the totals.
        const bool rivalutazione = riv.rivalutazione >= leg.interessi;
        RigaPratica nota;
        nota.genere = RigaPratica::Genere::Nota;
        nota.credito = c.numero;
        nota.data = al;
        nota.descrizione = QStringLiteral("Credito n. %1, dipendente pubblico (art. 22 c.36 L. 724/1994), dal %2 al %3: "
                                          "rivalutazione %4, interessi legali sul capitale %5: si applica %6.")
                               .arg(c.numero)
                               .arg(gfFormattaData(c.dal), gfFormattaData(al), euro(riv.rivalutazione), euro(leg.interessi),
                                    rivalutazione ? QStringLiteral("la rivalutazione") : QStringLiteral("l'interesse"));
        // The note precedes the rows of the chosen alternative and records both amounts, because
        // the discarded one appears nowhere else.
        esito_.righe << nota;
        if (rivalutazione) {
            RigaPratica riga = gfRigaDelCredito(RigaPratica::Genere::Periodo, riv, c.dal, al);
            riga.credito = c.numero;
            riga.capitale = c.capitale;
            riga.rivalutazione = riv.rivalutazione;
            esito_.righe << riga;
            c.rivalutazione += riv.rivalutazione;
            esito_.rivalutazione += riv.rivalutazione;
        } else {
            aggiungiRighe(leg.righe, c.numero, QStringLiteral("Interesse legale"));
            c.interessi += leg.interessi;
            esito_.interessiMaturati += leg.interessi;
        }
        return true;
    }

    // Interest, then revaluation, then capital, each across the credits oldest first.
    void paga(int indice, const MovimentoPratica& m)
    {
        RigaPratica riga = rigaMovimento(indice, m);
        Esatto resto = m.importo;
        // Takes the smaller of what is left of the payment and what is due, and moves it between
        // the three amounts. A negative amount due counts as zero, so it cannot increase what is
        // left to allocate.
        const auto imputa = [&resto](Esatto& dovuto, Esatto& imputato) {
            const Esatto parte = std::min(resto, std::max(dovuto, Esatto(0)));
            dovuto -= parte;
            imputato += parte;
            resto -= parte;
        };
        // Three separate passes are needed: a single loop over the credits would pay the capital
        // of the oldest before the interest of the others. A payment of 500 against 50 of
        // interest, 100 of revaluation and 1.000 of capital leaves 650 of capital.
        for (Credito& c : crediti_)
            imputa(c.interessi, riga.imputatoInteressi);
        for (Credito& c : crediti_)
            imputa(c.rivalutazione, riga.imputatoRivalutazione);
        for (Credito& c : crediti_)
            imputa(c.capitale, riga.imputatoCapitale);
        // What remains of each credit, revalued to the payment, is its capital from here on.
        for (Credito& c : crediti_) {
            // If 50 of revaluation stays unpaid on a capital of 1.000, the next stretch starts
            // from 1.050. Clearing the revaluation afterwards prevents it from being counted
            // twice.
            c.capitale += c.rivalutazione;
            c.rivalutazione = 0;
        }
        // Something remains only when the payment exceeds everything due; it waits here for the
        // next credit.
        eccedenza_ += resto;
        esito_.acconti += m.importo;
        esito_.interessiPagati += riga.imputatoInteressi;
        esito_.imputatoRivalutazione += riga.imputatoRivalutazione;
        esito_.imputatoCapitale += riga.imputatoCapitale;
        chiudiRiga(riga);
    }

    void scriviRegole()
    {
        esito_.regole << QStringLiteral(
            "Crediti di lavoro (art. 429 c.3 c.p.c.): ogni credito è rivalutato con l'indice FOI dal mese della sua scadenza "
            "al mese del calcolo e produce gli interessi legali sul capitale rivalutato mese per mese (Corte cost. 156/1991; "
            "Cass. S.U. 38/2001), come il calcolo \"rivalutazione con interessi mensili\".");
        esito_.regole << QStringLiteral("Coefficiente di rivalutazione = indice del mese finale / indice del mese iniziale "
                                        "(per i coefficienti di raccordo tra le basi), arrotondato a 3 decimali; interessi "
                                        "di ogni periodo = capitale rivalutato all'inizio del periodo x tasso x giorni / 36.500.");
        if (p_.dipendentePubblico)
            esito_.regole << QStringLiteral(
                "Dipendente pubblico: per i crediti scaduti dopo il 31/12/1994 spetta solo il maggiore tra la rivalutazione "
                "e gli interessi legali sul capitale (art. 22 c.36 L. 724/1994; Corte cost. 459/2000); i crediti scaduti "
                "fino al 31/12/1994 conservano entrambi.");
        if (sgn(esito_.acconti) > 0)
            esito_.regole << QStringLiteral(
                "Gli acconti sono imputati prima agli interessi, poi alla rivalutazione, poi al capitale, a partire dai "
                "crediti più vecchi (artt. 1193 e 1194 c.c.); quanto resta di ciascun credito, rivalutato al mese del "
                "pagamento, è il suo nuovo capitale dal giorno del pagamento.");
        QStringList tassi;
        for (const Esatto& t : tassiUsati_)
            tassi << gfFormattaEsatto(t, 2) + QStringLiteral(" %");
        // Without any rate used, the sentence names only the source of the rates.
        esito_.tassiApplicati << QStringLiteral("Interesse legale: tassi legali dell'archivio (art. 1284 c.1 c.c.)")
                + (tassi.isEmpty() ? QString() : QStringLiteral("; tassi applicati: ") + tassi.join(QStringLiteral(", ")))
                + QLatin1Char('.');
    }

    QVector<Credito> crediti_;
    QVector<int> numeri_;   // by the movement's row: its number among the credits or the payments
    // Paid beyond what was due at the time: raised by payments, consumed by later credits, and
    // reported at the end if still unused.
    Esatto eccedenza_ = 0;
};

}  // namespace

RisultatoPratica gfCalcolaCreditiLavoro(const RichiestaPratica& richiesta)
{
    return CalcoloLavoro(richiesta).esegui();
}
