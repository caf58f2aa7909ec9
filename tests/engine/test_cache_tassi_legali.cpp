/*
 * Checks the lookup of the legal interest rate by date, with the last day of its period, and the
 * mean rate over a range. Three rates are stored for each fixture test; the cache is a
 * process-wide instance that reads them again only when the flag in gStato() is on. Its contents
 * therefore outlive a single test, and the results depend on the flag as well as on the archive.
 */
#include "FixtureMotore.h"

#include "comune/StatoProcesso.h"
#include "dati/CacheTassiLegali.h"

#include <gtest/gtest.h>

namespace {
class CacheTassiLegaliTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fixture::tassiLegali(a, {{QDate(1942, 4, 21), 5}, {QDate(1990, 12, 16), 10}, {QDate(1997, 1, 1), 5}});
    }
    ArchivioTemporaneo a;
    CacheTassiLegali& cache = CacheTassiLegali::istanza();
};
}  // namespace

TEST_F(CacheTassiLegaliTest, TassoEFineDelSuoPeriodo)
{
    struct Caso {
        QDate data;
        double tasso;
        QDate fine;
    };
    // A period ends the day before the next one starts, and the last one ends on 2099-01-01. Days
    // before the first stored rate belong to an added period at 0, hence four periods from three
    // rates.
    const Caso casi[] = {
        {QDate(1990, 12, 15), 5, QDate(1990, 12, 15)},
        {QDate(1990, 12, 16), 10, QDate(1996, 12, 31)},
        {QDate(1930, 10, 10), 0, QDate(1942, 4, 20)},
        {QDate(2050, 1, 1), 5, QDate(2099, 1, 1)},
    };
    for (const Caso& c : casi) {
        QDate fine;
        EXPECT_DOUBLE_EQ(cache.TassoByDecorrenza(c.data, fine), c.tasso) << qPrintable(c.data.toString());
        EXPECT_EQ(fine, c.fine) << qPrintable(c.data.toString());
    }
    EXPECT_EQ(cache.numeroPeriodi(), 4);
}

TEST_F(CacheTassiLegaliTest, MediaNonPesataDeiPeriodiToccati)
{
    // Each period touched counts once, whatever its length: (5 + 10 + 5) / 3 = 6.6667, to four
    // decimals. Weighting by days would give about 8.78.
    EXPECT_DOUBLE_EQ(cache.TassoMedio(QDate(1990, 1, 1), QDate(1997, 12, 31)), 6.6667);
    EXPECT_DOUBLE_EQ(cache.TassoMedio(QDate(1991, 1, 1), QDate(1992, 1, 1)), 10.0);
    EXPECT_DOUBLE_EQ(cache.TassoMedio(QDate(1930, 1, 1), QDate(1950, 1, 1)), 2.5) << "il periodo iniziale a 0 conta";
}

TEST_F(CacheTassiLegaliTest, IlFlagFaRileggereLArchivio)
{
    QDate fine;
    EXPECT_DOUBLE_EQ(cache.TassoByDecorrenza(QDate(2010, 1, 1), fine), 5);
    // The new rate splits the open period from 1997, so 2010 moves from 5 to 2.5, but only after
    // the flag forces a reload.
    fixture::periodo(a, 1, QDate(2005, 1, 1), 2.5);
    EXPECT_DOUBLE_EQ(cache.TassoByDecorrenza(QDate(2010, 1, 1), fine), 5) << "senza flag: dati vecchi";
    gStato().gbRicaricaTassiLegali = true;
    EXPECT_DOUBLE_EQ(cache.TassoByDecorrenza(QDate(2010, 1, 1), fine), 2.5);
    EXPECT_FALSE(gStato().gbRicaricaTassiLegali);
}

TEST(CacheTassiLegali, SenzaTassiNessunCaricamentoEFlagRestaAcceso)
{
    ArchivioTemporaneo a;
    CacheTassiLegali& cache = CacheTassiLegali::istanza();
    QDate fine;
    // The singleton may still hold the periods of an earlier archive: a failed load keeps them,
    // so only the flag is asserted here.
    cache.TassoByDecorrenza(QDate(2000, 1, 1), fine);
    // Unlike an empty coefficient series, an archive without rates counts as a failed load, so the
    // flag stays on for the next query.
    EXPECT_TRUE(gStato().gbRicaricaTassiLegali);
}
