/*
 * Checks the chained linking coefficient between two dates: the product of the stored coefficients
 * whose start day falls after the first date and not after the second, times 1.0009 when the range
 * passes from January to February 1992. The fixture stores three coefficients and loads them
 * before each of its tests, which then query the cache with a reload flag passed by reference.
 * Stored rows are read again only on a true flag, and a successful load turns it off. Other tests
 * cover rounding, an empty series, two separate series and a failed read.
 */
#include "FixtureMotore.h"

#include "comune/StatoProcesso.h"
#include "comune/Helpers.h"
#include "dati/CacheCoefficiente.h"
#include "support/PresentatoreScript.h"

#include <gtest/gtest.h>

namespace {

// The flag is a local false, so the answer comes from whatever the last load left in the cache.
double chiedi(CacheCoefficiente& cache, const QDate& da, const QDate& a)
{
    bool ricarica = false;
    return cache.CoefficienteByDecorrenzaScadenza(da, a, ricarica);
}

class CacheCoefficienteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fixture::raccordo(a, QDate(1950, 1, 1), 2.0);
        fixture::raccordo(a, QDate(1970, 1, 1), 3.0);
        fixture::raccordo(a, QDate(1990, 1, 1), 1.5);
        bool ricarica = true;
        cache.Refresh(ricarica);
        // A flag still true means the load failed; a fatal assertion in SetUp keeps the test body
        // from running on an unloaded cache.
        ASSERT_FALSE(ricarica);
    }
    ArchivioTemporaneo a;
    CacheCoefficiente cache{1};
};

}  // namespace

TEST_F(CacheCoefficienteTest, CatenaTraLeBasiDelleDueDate)
{
    struct Caso {
        QDate da, a;
        double atteso;
    };
    // From 1940 to June 1970 the starts of 1950 and 1970 are both crossed, giving 2.0 x 3.0 = 6.0;
    // from 1975 to 1985 none is, giving 1.0. From 1940 to 1995 the result is 2.0 x 3.0 x 1.5 x
    // 1.0009 = 9.0081.
    const Caso casi[] = {
        {QDate(1960, 6, 1), QDate(1980, 6, 1), 3.0},
        {QDate(1940, 6, 1), QDate(1970, 6, 1), 6.0},
        {QDate(1975, 6, 1), QDate(1985, 6, 1), 1.0},
        {QDate(1949, 12, 31), QDate(1950, 1, 1), 2.0},   // the new base applies from its own day
        {QDate(1950, 1, 1), QDate(1969, 12, 31), 1.0},
        // Crossing January/February 1992 adds the tobacco factor, rounded to 8 decimals.
        {QDate(1985, 1, 15), QDate(1995, 3, 15), 1.50135},
        {QDate(1940, 6, 1), QDate(1995, 6, 1), 9.0081},
        {QDate(1940, 6, 1), QDate(1992, 2, 1), 9.0081},
        {QDate(1992, 2, 1), QDate(1995, 3, 15), 1.0},
        {QDate(1991, 6, 1), QDate(1992, 1, 31), 1.0},
        // Same base on both sides, but February 1992 no longer counts tobacco: the factor
        // applies all the same.
        {QDate(1992, 1, 15), QDate(1992, 3, 15), 1.0009},
        {QDate(1992, 1, 31), QDate(1992, 2, 29), 1.0009},
    };
    for (const Caso& c : casi)
        EXPECT_DOUBLE_EQ(chiedi(cache, c.da, c.a), c.atteso) << qPrintable(c.da.toString()) << " - " << qPrintable(c.a.toString());
}

TEST_F(CacheCoefficienteTest, UnaCopiaArchiviataDelFattore1992NonVieneContataDueVolte)
{
    // This row repeats the built-in 1992 factor. It must not enter the count, which stays at 3,
    // nor the chain: 1.5 x 1.0009 = 1.50135, where counting it twice would give about 1.5027.
    fixture::raccordo(a, QDate(1992, 2, 1), 1.0009);
    bool ricarica = true;
    cache.Refresh(ricarica);
    EXPECT_EQ(cache.numeroCoefficienti(), 3);
    EXPECT_DOUBLE_EQ(chiedi(cache, QDate(1985, 1, 15), QDate(1995, 3, 15)), 1.50135);
}

TEST_F(CacheCoefficienteTest, RicaricaSoloConIlFlagELoAzzera)
{
    // Stored after SetUp has loaded the cache, so it stays unseen until a query carries a true
    // flag.
    fixture::raccordo(a, QDate(2000, 1, 1), 4.0);
    EXPECT_DOUBLE_EQ(chiedi(cache, QDate(1995, 1, 1), QDate(2005, 1, 1)), 1.0) << "senza flag: dati vecchi";
    bool ricarica = true;
    EXPECT_DOUBLE_EQ(cache.CoefficienteByDecorrenzaScadenza(QDate(1995, 1, 1), QDate(2005, 1, 1), ricarica), 4.0);
    EXPECT_FALSE(ricarica);
}

TEST_F(CacheCoefficienteTest, CatenaArrotondataAOttoDecimaliAdOgniPasso)
{
    // A second archive while the fixture's is still open: the expected values need the rows of b
    // alone, since the 1950 coefficient of the fixture is 2.0.
    ArchivioTemporaneo b;
    fixture::raccordo(b, QDate(1950, 1, 1), 1.123456789);
    fixture::raccordo(b, QDate(1960, 1, 1), 1.987654321);
    fixture::raccordo(b, QDate(1970, 1, 1), 1.555555555);
    CacheCoefficiente c(1);
    bool ricarica = true;
    c.Refresh(ricarica);
    // The chain runs from the oldest coefficient to the newest and rounds after each product, so
    // the first step gives 2.23304374 and the second starts from that figure. Rounding only once
    // at the end could change the last decimals.
    const double passo1 = gfArrotonda(1.987654321 * 1.123456789, 8);
    const double passo2 = gfArrotonda(1.555555555 * passo1, 8);
    EXPECT_DOUBLE_EQ(chiedi(c, QDate(1940, 1, 1), QDate(1975, 1, 1)), passo2);
    EXPECT_DOUBLE_EQ(chiedi(c, QDate(1940, 1, 1), QDate(1950, 1, 1)), 1.123456789) << "coefficiente singolo non arrotondato";
}

TEST(CacheCoefficiente, SenzaCoefficientiRispondeUno)
{
    ArchivioTemporaneo a;
    CacheCoefficiente cache(2);
    bool ricarica = true;
    // An empty series is still a successful load: the neutral 1.0 comes back and the flag goes
    // off, so the next query does no reload.
    EXPECT_DOUBLE_EQ(cache.CoefficienteByDecorrenzaScadenza(QDate(1960, 1, 1), QDate(1990, 1, 1), ricarica), 1.0);
    EXPECT_FALSE(ricarica);
    EXPECT_DOUBLE_EQ(cache.CoefficienteByDecorrenzaScadenza(QDate(1960, 1, 1), QDate(2000, 1, 1), ricarica), 1.0009)
        << "il fattore del 1992 non dipende dai coefficienti archiviati";
}

TEST(CacheCoefficiente, LeDueSerieNonCondividonoDati)
{
    ArchivioTemporaneo a;
    // The same start day in both series with different values: a row leaking into the other series
    // would change 2.0 or 3.0.
    fixture::raccordo(a, QDate(1980, 1, 1), 2.0, true, false);
    fixture::raccordo(a, QDate(1980, 1, 1), 3.0, false, true);
    PresentatoreScript p;
    EXPECT_DOUBLE_EQ(gfCacheCoefficiente(1).CoefficienteByDecorrenzaScadenza(QDate(1979, 1, 1), QDate(1981, 1, 1),
                                                                             gfRicaricaCoefficiente(1)),
                     2.0);
    EXPECT_DOUBLE_EQ(gfCacheCoefficiente(2).CoefficienteByDecorrenzaScadenza(QDate(1979, 1, 1), QDate(1981, 1, 1),
                                                                             gfRicaricaCoefficiente(2)),
                     3.0);
    EXPECT_FALSE(gStato().gbRicaricaCoefficienteCostoVita);
    EXPECT_FALSE(gStato().gbRicaricaCoefficienteScalaMobile);
    EXPECT_EQ(gStato().gCacheCoefficienteCostoVita->ID_IndiceTipologia(), 1);
    EXPECT_EQ(gStato().gCacheCoefficienteScalaMobile->ID_IndiceTipologia(), 2);
}

TEST(CacheCoefficiente, UnErroreDiLetturaLasciaIlFlagEIDatiPrecedenti)
{
    ArchivioTemporaneo a;
    fixture::raccordo(a, QDate(1980, 1, 1), 2.0);
    CacheCoefficiente cache(1);
    bool ricarica = true;
    cache.Refresh(ricarica);
    // With the table gone the next reload has to fail. The query must then answer from the earlier
    // rows and leave the flag on.
    ASSERT_TRUE(a.esegui(QStringLiteral("DROP TABLE IndiceRaccordo")));
    ricarica = true;
    EXPECT_DOUBLE_EQ(cache.CoefficienteByDecorrenzaScadenza(QDate(1979, 1, 1), QDate(1981, 1, 1), ricarica), 2.0);
    EXPECT_TRUE(ricarica) << "riprova alla prossima domanda";
}
