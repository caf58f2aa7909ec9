/*
 * Reads the index months of one series, either two at a time or all together into a block kept in
 * memory. Months are turned into consecutive numbers, so the block is a plain array addressed by
 * the distance from its first month. leggi() answers from the block when it covers both months and
 * queries the table otherwise; caricaIntervallo() fills it. Emptying the block makes every month
 * uncovered, which sends the next request back to the table.
 */
#include "dati/IndiciMensili.h"

#include "comune/Helpers.h"
#include "archive/CampiDB.h"
#include "archive/DBConnectionMaster.h"

#include <QSqlError>
#include <algorithm>

IndiciMensili::IndiciMensili(DBConnectionMaster& db, int32_t serie) : db_(db)
{
    // A fixed text that both statements paste into their WHERE, so it has to stay valid when
    // followed by AND or ORDER BY.
    if (serie == 1)
        condizione_ = QStringLiteral("CostoVita");
    else if (serie == 2)
        condizione_ = QStringLiteral("ScalaMobile");
    else
        condizione_ = QStringLiteral("NOT CostoVita AND NOT ScalaMobile");
}

QString gfTestoIndiceNonValido(const QDate& mese, const QVariant& valore)
{
    return QStringLiteral("IndicePercentuale: indice non valido per %1: \"%2\"").arg(gfMeseEAnno(mese), valore.toString());
}

IndiciMensili::Riga IndiciMensili::rigaLetta(const QSqlQuery& q, int& mese, IndiceMese& indice, QString& errore)
{
    const int m = q.value(1).toInt();
    if (m < 1 || m > 12)
        return Riga::NessunMese;
    // Must match numeroMese(), or rows would land in the wrong place. December 2019 gives 24239
    // and January 2020 gives 24240, so years join without a gap.
    mese = q.value(0).toInt() * 12 + m - 1;
    // A missing value reads as 0, which the engine refuses as no index.
    double valore = 0;
    if (!q.value(2).isNull() && !gfNumeroArchivio(q.value(2), valore)) {
        errore = gfTestoIndiceNonValido(QDate(q.value(0).toInt(), m, 1), q.value(2));
        return Riga::Danneggiata;
    }
    indice = IndiceMese{true, gfEsattoDaDouble(valore), q.value(3).toBool()};
    return Riga::Letta;
}

bool IndiciMensili::caricaIntervallo(const QDate& da, const QDate& a, QString& errore)
{
    // The dates may come in either order. Checking the two ends is enough, because the block has
    // no holes in its range.
    const int primo = numeroMese(std::min(da, a));
    const int ultimo = numeroMese(std::max(da, a));
    if (coperto(primo) && coperto(ultimo))
        return true;
    if (!intervalloPreparato_) {
        intervallo_ = db_.Prepara(QStringLiteral("SELECT Anno, Mese, Percentuale, CostoVita FROM IndicePercentuale WHERE ")
                                  + condizione_ + QStringLiteral(" ORDER BY Anno, Mese"));
        intervalloPreparato_ = true;
    }
    QSqlQuery& q = intervallo_;
    if (!q.exec()) {
        errore = QStringLiteral("IndicePercentuale: ") + q.lastError().text();
        return false;
    }
    // The span asked for, widened to every month the series holds: later runs ask for others.
    QVector<QPair<int, IndiceMese>> letti;
    // Starting from the span asked for keeps both ends covered even where rows are lacking. For
    // January to June 2020 with rows from November 2019 to April 2020, the block runs from 24238
    // to 24245: eight places, with May and June left at their default.
    int minimo = primo, massimo = ultimo;
    while (q.next()) {
        int mese = 0;
        IndiceMese indice;
        const Riga riga = rigaLetta(q, mese, indice, errore);
        if (riga == Riga::Danneggiata) {
            q.finish();
            return false;
        }
        if (riga == Riga::NessunMese)
            continue;
        letti.append({mese, indice});
        minimo = std::min(minimo, mese);
        massimo = std::max(massimo, mese);
    }
    q.finish();
    QVector<IndiceMese> mesi(massimo - minimo + 1);
    for (const auto& [mese, indice] : letti)
        mesi[mese - minimo] = indice;
    primoMese_ = minimo;
    // Replaced only once all rows are read, so a failed query or a damaged row leaves the earlier
    // block in use.
    mesi_ = std::move(mesi);
    return true;
}

bool IndiciMensili::leggi(const QDate& inizio, const QDate& fine, IndiceMese& indiceInizio, IndiceMese& indiceFine,
                          QString& errore)
{
    const int mInizio = numeroMese(inizio);
    const int mFine = numeroMese(fine);
    if (coperto(mInizio) && coperto(mFine)) {
        // Copied into the caller's values, whose storage a month-by-month run reuses.
        indiceInizio = mesi_[mInizio - primoMese_];
        indiceFine = mesi_[mFine - primoMese_];
        return true;
    }
    // A month without a row comes back as this empty value and the call still succeeds.
    indiceInizio = IndiceMese{};
    indiceFine = IndiceMese{};
    if (!puntualePreparata_) {
        // The outer parentheses keep the OR inside the series condition; without them the second
        // month could match rows of other series.
        puntuale_ = db_.Prepara(QStringLiteral("SELECT Anno, Mese, Percentuale, CostoVita FROM IndicePercentuale WHERE ")
                                + condizione_
                                + QStringLiteral(" AND ((Anno = ? AND Mese = ?) OR (Anno = ? AND Mese = ?)) ORDER BY Anno, Mese"));
        puntualePreparata_ = true;
    }
    puntuale_.bindValue(0, inizio.year());
    puntuale_.bindValue(1, inizio.month());
    puntuale_.bindValue(2, fine.year());
    puntuale_.bindValue(3, fine.month());
    if (!puntuale_.exec()) {
        errore = QStringLiteral("IndicePercentuale: ") + puntuale_.lastError().text();
        return false;
    }
    while (puntuale_.next()) {
        int mese = 0;
        IndiceMese valore;
        const Riga riga = rigaLetta(puntuale_, mese, valore, errore);
        if (riga == Riga::Danneggiata) {
            puntuale_.finish();
            return false;
        }
        if (riga == Riga::NessunMese)
            continue;
        // Two separate tests, because both dates may fall in the same month and a single row then
        // fills both values.
        if (mese == mInizio)
            indiceInizio = valore;
        if (mese == mFine)
            indiceFine = valore;
    }
    puntuale_.finish();
    return true;
}
