/*
 * Builds the severance pay coefficient of one month from an index comparison with the previous
 * December, and a year's table by repeating that month by month. Both write their output only on
 * success, so a failure leaves the caller's data untouched.
 */
#include "engine/CoefficienteTfr.h"

bool gfCoefficienteTfr(IndiciFoi& indici, const QDate& mese, CoefficienteTfr& risultato, QString& errore)
{
    if (!mese.isValid()) {
        errore = QStringLiteral("Mese non valido.");
        return false;
    }
    CoefficienteTfr c;
    c.mese = QDate(mese.year(), mese.month(), 1);
    if (!indici.confronta(QDate(mese.year() - 1, 12, 1), c.mese, c.confronto, errore))
        return false;
    // For June the fixed part is 1,5 x 6 / 12 = 0,75; with a rise of 2 % the variable part is 1,5
    // and the coefficient 2,25.
    c.quotaFissa = gfFrazione(3, 2) * mese.month() / 12;
    c.variazione = c.confronto.variazione();
    c.indiceInCalo = sgn(c.variazione) < 0;
    c.quotaVariabile = c.indiceInCalo ? Esatto(0) : Esatto(c.variazione * gfFrazione(3, 4));
    c.coefficiente = gfArrotondaEsatto(c.quotaFissa + c.quotaVariabile, 6);
    risultato = c;
    return true;
}

bool gfTabellaTfr(IndiciFoi& indici, int anno, QVector<CoefficienteTfr>& tabella, QString& errore)
{
    QDate primo, ultimo;
    if (!indici.limiti(primo, ultimo, errore))
        return false;
    QVector<CoefficienteTfr> righe;
    for (int mese = 1; mese <= 12; ++mese) {
        const QDate m(anno, mese, 1);
        // A year still in progress gives a shorter table, not an error.
        if (m > ultimo)
            break;
        CoefficienteTfr c;
        if (!gfCoefficienteTfr(indici, m, c, errore))
            return false;
        righe.push_back(c);
    }
    if (righe.isEmpty()) {
        errore = QStringLiteral("Nessun indice ISTAT FOI del %1 in archivio: impossibile calcolare i coefficienti.").arg(anno);
        return false;
    }
    tabella = std::move(righe);
    return true;
}
