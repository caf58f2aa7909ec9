/*
 * Validates the movements one by one, settles the calculation date, then sorts indexes rather than
 * the movements themselves, so that messages can still name a movement by its place as entered.
 * The later steps depend on the earlier ones: sorting needs valid dates, and the test on the first
 * movement needs the sorted order. Movements after the calculation date are dropped last and
 * reported as a notice, not a refusal.
 */
#include "engine/ControlliPratica.h"

#include "comune/Helpers.h"
#include "engine/BusinessRoulesManager.h"

#include <algorithm>

namespace {

QString nomeMovimento(int numero, const MovimentoPratica& m)
{
    QString t = QStringLiteral("Movimento n. %1").arg(numero);
    QStringList dettagli;
    if (m.data.isValid())
        dettagli << gfTestoTipoMovimento(m.tipo).toLower() + QStringLiteral(" del ") + gfFormattaData(m.data);
    if (!m.descrizione.trimmed().isEmpty())
        dettagli << QLatin1Char('"') + m.descrizione.trimmed() + QLatin1Char('"');
    if (!dettagli.isEmpty())
        t += QStringLiteral(" (") + dettagli.join(QStringLiteral(", ")) + QLatin1Char(')');
    return t;
}

// Fills the refusal and returns false, so that a check can refuse and leave in one statement.
bool rifiuta(EsitoElabora& rifiuto, int numero, const QString& testo)
{
    rifiuto = EsitoElabora{false, numero, testo};
    return false;
}

}  // namespace

bool gfControllaPratica(const RichiestaPratica& r, MovimentiOrdinati& movimenti, EsitoElabora& rifiuto)
{
    const Pratica& p = r.pratica;
    if (p.movimenti.isEmpty())
        return rifiuta(rifiuto, kPraticaSenzaMovimenti, QStringLiteral("La pratica non ha movimenti: inserire almeno un credito."));
    const Esatto massimo = BusinessRoulesManager::importoMassimo();
    for (int i = 0; i < p.movimenti.size(); ++i) {
        const MovimentoPratica& m = p.movimenti[i];
        if (!m.data.isValid())
            return rifiuta(rifiuto, kPraticaMovimentoNonValido, nomeMovimento(i + 1, m) + QStringLiteral(": data non valida."));
        if (sgn(m.importo) <= 0)
            return rifiuta(rifiuto, kPraticaMovimentoNonValido,
                           nomeMovimento(i + 1, m) + QStringLiteral(": l'importo deve essere maggiore di zero."));
        // An amount that rounding changes has too many decimals: with two allowed, 10,50 passes
        // and 10,005 does not.
        if (m.importo > massimo || gfArrotondaEsatto(m.importo, r.decimali) != m.importo)
            return rifiuta(rifiuto, kPraticaMovimentoNonValido,
                           nomeMovimento(i + 1, m)
                               + QStringLiteral(": importo non valido (fino a %1, con al più %2 decimali).")
                                     .arg(gfFormattaEsatto(massimo, 2))
                                     .arg(r.decimali));
    }
    QDate& al = movimenti.al;
    // A valid date in the request takes precedence over the one stored in the case file.
    al = r.al.isValid() ? r.al : p.calcoloAl;
    if (!al.isValid())
        return rifiuta(rifiuto, kPraticaDataCalcolo, QStringLiteral("Data del calcolo non valida."));

    // Date order; on one date the credits first, payments in the order entered.
    QVector<int>& ordine = movimenti.ordine;
    // Indexes are appended, so the caller must pass an empty order.
    for (int i = 0; i < p.movimenti.size(); ++i)
        ordine.push_back(i);
    // The stable sort keeps the entered order among movements of the same date and type.
    std::stable_sort(ordine.begin(), ordine.end(), [&p](int a, int b) {
        const MovimentoPratica& x = p.movimenti[a];
        const MovimentoPratica& y = p.movimenti[b];
        if (x.data != y.data)
            return x.data < y.data;
        return x.tipo == TipoMovimento::Credito && y.tipo == TipoMovimento::Acconto;
    });
    // Credits come first on a shared date, so a payment at the front means that no credit is dated
    // on or before it.
    const MovimentoPratica& primo = p.movimenti[ordine.front()];
    if (primo.tipo == TipoMovimento::Acconto)
        return rifiuta(rifiuto, kPraticaAccontoSenzaCredito,
                       nomeMovimento(ordine.front() + 1, primo) + QStringLiteral(": un acconto non può precedere ogni credito."));
    // This also guarantees that the first movement survives the removal below, so the order
    // returned is never empty.
    if (al < primo.data)
        return rifiuta(rifiuto, kPraticaDataCalcolo, QStringLiteral("La data del calcolo (%1) precede il primo movimento (%2).")
                                                         .arg(gfFormattaData(al), gfFormattaData(primo.data)));

    // What happens after the calculation date is not part of it: say so.
    QStringList esclusi;
    // The order is by date, so the excluded movements are all at the end. Taking them from the
    // back and prepending their numbers lists them in date order.
    while (!ordine.isEmpty() && p.movimenti[ordine.back()].data > al) {
        esclusi.prepend(QString::number(ordine.back() + 1));
        ordine.pop_back();
    }
    if (!esclusi.isEmpty())
        movimenti.avviso = QStringLiteral("I movimenti successivi al %1 (n. %2) non sono compresi nel calcolo.")
                               .arg(gfFormattaData(al), esclusi.join(QStringLiteral(", ")));
    return true;
}
