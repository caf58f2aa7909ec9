/*
 * Builds the SQL that fills a temporary archive with just the rows an engine test needs. The
 * inserting functions turn numbers and dates into SQL text through num and data, then run one
 * INSERT each on the archive passed in, adding to what it already holds. A rate type and its
 * periods are tied by the ID the caller chooses, so tipo comes before periodo, as tassiLegali
 * does. A failed insert is reported and ends only the helper, not the calling test.
 */
#pragma once
// Small archives for the engine tests: index months, linking coefficients, rate types and
// their periods, written straight into a temporary archive.

#include "support/ArchivioTemporaneo.h"

#include <QDate>
#include <QString>
#include <gtest/gtest.h>

namespace fixture {

// Seventeen significant digits are enough for a double to be read back unchanged, and the
// separator is a point in any locale, as SQL needs.
inline QString num(double v)
{
    return QString::number(v, 'g', 17);
}

// Gives a quoted yyyy-MM-dd text, such as '2024-03-15'.
inline QString data(const QDate& d)
{
    return QLatin1Char('\'') + d.toString(Qt::ISODate) + QLatin1Char('\'');
}

// One index month; by default on both series, as the rows a user types.
inline void indice(ArchivioTemporaneo& a, int anno, int mese, double valore, bool costoVita = true, bool scalaMobile = true)
{
    ASSERT_TRUE(a.esegui(QStringLiteral("INSERT INTO IndicePercentuale (Anno, Mese, Percentuale, CostoVita, ScalaMobile) "
                                        "VALUES (%1, %2, %3, %4, %5)")
                             .arg(anno)
                             .arg(mese)
                             .arg(num(valore))
                             .arg(costoVita ? 1 : 0)
                             .arg(scalaMobile ? 1 : 0)));
}

inline void raccordo(ArchivioTemporaneo& a, const QDate& decorrenza, double coefficiente, bool costoVita = true,
                     bool scalaMobile = true)
{
    ASSERT_TRUE(a.esegui(QStringLiteral("INSERT INTO IndiceRaccordo (Decorrenza, Coefficiente, CostoVita, ScalaMobile) "
                                        "VALUES (%1, %2, %3, %4)")
                             .arg(data(decorrenza), num(coefficiente))
                             .arg(costoVita ? 1 : 0)
                             .arg(scalaMobile ? 1 : 0)));
}

// The flags default to false, so a test names only those it needs; in a positional list the third
// value is legale.
struct Tipo {
    int id;
    QString descrizione;
    bool legale = false;
    bool fisso = false;
    bool moratori = false;
    bool nascosto = false;
    bool primeRate = false;
    bool sconto = false;
};

inline void tipo(ArchivioTemporaneo& a, const Tipo& t)
{
    // descrizione is placed between the quotes as it is, so it must be plain text without
    // apostrophes.
    ASSERT_TRUE(a.esegui(QStringLiteral("INSERT INTO TassoInteresse (ID_TassoInteresse, Descrizione, TassoLegale, TassoFisso, "
                                        "InteressiMoratori, IsNascondiTasso, PrimeRate, TassoSconto) "
                                        "VALUES (%1, '%2', %3, %4, %5, %6, %7, %8)")
                             .arg(t.id)
                             .arg(t.descrizione)
                             .arg(t.legale)
                             .arg(t.fisso)
                             .arg(t.moratori)
                             .arg(t.nascosto)
                             .arg(t.primeRate)
                             .arg(t.sconto)));
}

inline void periodo(ArchivioTemporaneo& a, int idTipo, const QDate& decorrenza, double tasso)
{
    // Only the start of the period is stored, with no end date.
    ASSERT_TRUE(a.esegui(QStringLiteral("INSERT INTO TassoDettaglio (ID_TassoInteresse, Decorrenza, Tasso) VALUES (%1, %2, %3)")
                             .arg(idTipo)
                             .arg(data(decorrenza), num(tasso))));
}

// The legal-rate type (ID 1) with its periods.
inline void tassiLegali(ArchivioTemporaneo& a, std::initializer_list<std::pair<QDate, double>> periodi)
{
    tipo(a, {1, QStringLiteral("Interesse Legale"), true});
    for (const auto& [d, t] : periodi)
        periodo(a, 1, d, t);
}

}  // namespace fixture
