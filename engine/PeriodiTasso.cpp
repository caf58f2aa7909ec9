/*
 * Keeps the periods of a rate series sorted by starting date and answers from that order: the rate
 * on a day by binary search, the average by a scan. Loading checks the whole set before replacing
 * the old one, so a refused set leaves the series as it was.
 */
#include "engine/PeriodiTasso.h"

#include <algorithm>

bool PeriodiTasso::imposta(QVector<Periodo> periodi, QString& errore)
{
    std::stable_sort(periodi.begin(), periodi.end(), [](const Periodo& a, const Periodo& b) { return a.decorrenza < b.decorrenza; });
    for (int i = 0; i < periodi.size(); ++i) {
        const QString data = periodi[i].decorrenza.toString(QStringLiteral("dd/MM/yyyy"));
        if (!periodi[i].decorrenza.isValid()) {
            errore = QStringLiteral("decorrenza non valida");
            return false;
        }
        if (sgn(periodi[i].tasso) < 0) {
            errore = QStringLiteral("tasso negativo dal %1").arg(data);
            return false;
        }
        // After the sort, equal dates are neighbours, so comparing with the previous period finds
        // every duplicate.
        if (i > 0 && periodi[i - 1].decorrenza == periodi[i].decorrenza) {
            errore = QStringLiteral("due tassi dal %1").arg(data);
            return false;
        }
    }
    periodi_ = std::move(periodi);
    return true;
}

bool PeriodiTasso::tassoAl(const QDate& data, Esatto& tasso, QDate& fineValidita) const
{
    // Finds the first period starting after the date; the one before it is in force. With periods
    // from 01/01/2020 and 01/01/2021, 01/06/2020 takes the first, valid to 31/12/2020, and
    // 01/01/2021 already takes the second.
    const auto dopo = std::upper_bound(periodi_.cbegin(), periodi_.cend(), data,
                                       [](const QDate& d, const Periodo& p) { return d < p.decorrenza; });
    if (dopo == periodi_.cbegin()) {
        tasso = 0;
        fineValidita = periodi_.isEmpty() ? QDate() : periodi_.front().decorrenza.addDays(-1);
        return false;
    }
    tasso = std::prev(dopo)->tasso;
    fineValidita = dopo == periodi_.cend() ? QDate() : dopo->decorrenza.addDays(-1);
    return true;
}

Esatto PeriodiTasso::tassoMedio(const QDate& da, const QDate& a) const
{
    Esatto somma(0);
    int presi = 0;
    // The days before the first rate form a period at 0, as no rate was in force.
    if (!periodi_.isEmpty() && da < periodi_.front().decorrenza)
        ++presi;
    for (int k = 0; k < periodi_.size(); ++k) {
        const QDate inizio = periodi_[k].decorrenza;
        const QDate fine = k + 1 < periodi_.size() ? periodi_[k + 1].decorrenza.addDays(-1) : QDate(9999, 12, 31);
        if (inizio > a)
            break;
        if (fine >= da) {
            somma += periodi_[k].tasso;
            ++presi;
        }
    }
    // With 2% from 2020 and 4% from 2021, a range from 2019 into 2021 gives (0 + 2 + 4) / 3 = 2,
    // however many days each covers.
    return presi == 0 ? Esatto(0) : gfArrotondaEsatto(somma / presi, 4);
}
