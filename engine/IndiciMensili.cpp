/*
 * Keeps index rows in a vector addressed by month and answers pairs of dates from it, falling back
 * to a query when the vector does not cover both. A month is numbered year × 12 + month − 1, so
 * neighbours differ by one even across a new year, and its slot is that number minus primoMese_.
 * Loading a span first is optional: without it each read runs its own query. The series condition
 * is part of the text of both statements, so one object serves one series for life.
 */
#include "engine/IndiciMensili.h"

#include "archive/DBConnectionMaster.h"

#include <algorithm>

IndiciMensili::IndiciMensili(DBConnectionMaster& db, int32_t serie) : db_(db)
{
    if (serie == 1)
        condizione_ = QStringLiteral("CostoVita");
    else if (serie == 2)
        condizione_ = QStringLiteral("ScalaMobile");
    else
        condizione_ = QStringLiteral("NOT CostoVita AND NOT ScalaMobile");
}

bool IndiciMensili::caricaIntervallo(const QDate& da, const QDate& a)
{
    // The dates may come in either order. March 2020 gives 2020 × 12 + 2 = 24242, and 24242 / 12
    // gives back 2020 for the query.
    const int primo = numeroMese(std::min(da, a));
    const int ultimo = numeroMese(std::max(da, a));
    if (!intervalloPreparato_) {
        intervallo_ = db_.Prepara(QStringLiteral("SELECT Anno, Mese, Percentuale, CostoVita FROM IndicePercentuale WHERE ")
                                  + condizione_ + QStringLiteral(" AND Anno BETWEEN ? AND ? ORDER BY Anno, Mese"));
        intervalloPreparato_ = true;
    }
    QSqlQuery& q = intervallo_;
    q.bindValue(0, primo / 12);
    q.bindValue(1, ultimo / 12);
    if (!q.exec())
        return false;
    // A month without a row keeps the default slot, percentage 0.
    QVector<Indice> mesi(ultimo - primo + 1);
    while (q.next()) {
        const int mese = q.value(0).toInt() * 12 + q.value(1).toInt() - 1;
        // The query selects whole years, so a span from March 2020 also returns January and
        // February, which would index before the vector.
        if (mese < primo || mese > ultimo)
            continue;
        mesi[mese - primo] = Indice{q.value(2).toDouble(), q.value(3).toBool()};
    }
    q.finish();
    // Replaced only after the query has run: a failed one leaves the earlier span usable, with its
    // own first month.
    primoMese_ = primo;
    mesi_ = std::move(mesi);
    return true;
}

bool IndiciMensili::leggi(const QDate& inizio, const QDate& fine, Indice& indiceInizio, Indice& indiceFine)
{
    const int mInizio = numeroMese(inizio);
    const int mFine = numeroMese(fine);
    indiceInizio = Indice{};
    indiceFine = Indice{};
    // One month outside the span sends both to the query, even if the other is held.
    if (coperto(mInizio) && coperto(mFine)) {
        indiceInizio = mesi_[mInizio - primoMese_];
        indiceFine = mesi_[mFine - primoMese_];
        return true;
    }
    if (!puntualePreparata_) {
        puntuale_ = db_.Prepara(QStringLiteral("SELECT Anno, Mese, Percentuale, CostoVita FROM IndicePercentuale WHERE ")
                                + condizione_
                                + QStringLiteral(" AND ((Anno = ? AND Mese = ?) OR (Anno = ? AND Mese = ?)) ORDER BY Anno, Mese"));
        puntualePreparata_ = true;
    }
    puntuale_.bindValue(0, inizio.year());
    puntuale_.bindValue(1, inizio.month());
    puntuale_.bindValue(2, fine.year());
    puntuale_.bindValue(3, fine.month());
    if (!puntuale_.exec())
        return false;
    while (puntuale_.next()) {
        const int mese = puntuale_.value(0).toInt() * 12 + puntuale_.value(1).toInt() - 1;
        const Indice valore{puntuale_.value(2).toDouble(), puntuale_.value(3).toBool()};
        // Two separate tests, because both dates may fall in the same month and one row must then
        // fill both results.
        if (mese == mInizio)
            indiceInizio = valore;
        if (mese == mFine)
            indiceFine = valore;
    }
    puntuale_.finish();
    return true;
}
