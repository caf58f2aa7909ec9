// Yearly averages and historical coefficients on the real indices of data/, by hand
// (python3 fractions). The averages match the linking coefficients ISTAT derived from them
// (data/foi_raccordi.csv: 1970 in base 1966 = 111,63 → 1,116; 2025 in base 2015 = 121,39 → 1,214):
//   1970: the twelve months sum to 1.339,6 → 111,633 → 111,6
//   1992: January 116,7 × 1,0009 (tobacco) with the other eleven → 118,900 → 118,9
//   2025: 1.456,7 / 12 = 121,392 → 121,4
//   1947: two-decimal indices, 779,65 / 12 = 64,9708 → 64,97
// Coefficients to September 2026 (104,3): 1970 104,3 × 23,81297081 / 111,6 = 22,2553;
//   1992 104,3 × 2,42184416 / 118,9 = 2,1245; 2025 104,3 × 1,214 / 121,4 = 1,0430.
// From a month: January 2009 to January 2026 = 1,336, as the revaluation of a capital.
#include "engine/CoefficientiStorici.h"
#include "FixtureIndiciFoi.h"
#include "comune/RegolaArrotondamento.h"


using CoefficientiStoriciTest = IndiciFoiReali;

TEST_F(CoefficientiStoriciTest, MedieAnnueControLaTabellaDegliIndici)
{
    const std::pair<int, const char*> casi[] = {{1970, "111.6"}, {1992, "118.9"}, {2025, "121.4"}, {1947, "64.97"}};
    for (const auto& [anno, media] : casi) {
        MediaAnnua m;
        QString errore;
        ASSERT_TRUE(gfMediaAnnua(indici, anno, m, errore)) << qPrintable(errore);
        EXPECT_EQ(m.media, decimale(media)) << anno << ' ' << m.media.get_d();
    }
    MediaAnnua m;
    QString errore;
    EXPECT_FALSE(gfMediaAnnua(indici, 2026, m, errore));   // October–December 2026 are not out yet
    EXPECT_TRUE(errore.contains(QStringLiteral("Ottobre 2026"))) << qPrintable(errore);
}

// ISTAT rounds a year's average half up: 2000 and 1961 end on an exact half (112,05 and
// 100,005). A base year takes ISTAT's published average, the linking coefficient into the
// next base x 100, and the twelve months agree with it in every base year of the archive
// (2010: 137,25 rounds to 137,3, the 1,373 of base 2010).
TEST_F(CoefficientiStoriciTest, MedieAnnueArrotondateComeLIstatELeMediePubblicate)
{
    const struct {
        int anno;
        const char* media;
        bool pubblicata;
    } casi[] = {{2000, "112.1", false}, {1961, "100.01", false}, {2010, "137.3", true}, {1966, "127.4", true},
                {1970, "111.6", true},  {1976, "199.6", true},   {1980, "186.2", true}, {1985, "190.7", true},
                {1989, "124.2", true},  {1992, "118.9", true},   {1995, "114.1", true}, {2015, "107.1", true},
                {2025, "121.4", true},  {2011, "102.7", false}};
    for (const auto& c : casi) {
        MediaAnnua m;
        QString errore;
        ASSERT_TRUE(gfMediaAnnua(indici, c.anno, m, errore)) << qPrintable(errore);
        EXPECT_EQ(m.media, decimale(c.media)) << c.anno << ' ' << m.media.get_d();
        EXPECT_EQ(m.pubblicata, c.pubblicata) << c.anno;
        if (!c.pubblicata)
            continue;
        // The twelve months, rounded as ISTAT rounds, give the published figure.
        Esatto somma, raccordo;
        for (int mese = 1; mese <= 12; ++mese) {
            Esatto v;
            ASSERT_TRUE(indici.indice(QDate(c.anno, mese, 1), v, errore));
            ASSERT_TRUE(indici.raccordo(QDate(c.anno, mese, 1), QDate(c.anno, 12, 1), raccordo, errore));
            somma += v * raccordo;
        }
        EXPECT_EQ(gfArrotondaEsatto(somma / 12, 1, RegolaArrotondamento::MetaPerEccesso), m.media) << c.anno;
    }
}

TEST_F(CoefficientiStoriciTest, CoefficientiAnnualiFinoAlMeseScelto)
{
    QVector<CoefficienteStorico> tabella;
    QString errore;
    ASSERT_TRUE(gfCoefficientiAnnuali(indici, QDate(2026, 9, 1), tabella, errore)) << qPrintable(errore);
    ASSERT_EQ(tabella.size(), 2025 - 1947 + 1);
    EXPECT_EQ(tabella.front().mese.year(), 1947);
    EXPECT_EQ(tabella.back().mese.year(), 2025);
    const std::pair<int, const char*> casi[] = {{1970, "22.2553"}, {1992, "2.1245"}, {2025, "1.043"}};
    for (const auto& [anno, coefficiente] : casi)
        EXPECT_EQ(tabella[anno - 1947].coefficiente, decimale(coefficiente)) << anno;
}

TEST_F(CoefficientiStoriciTest, CoefficientiMensiliComeLaRivalutazione)
{
    QVector<CoefficienteStorico> tabella;
    QString errore;
    ASSERT_TRUE(gfCoefficientiMensili(indici, QDate(2009, 1, 1), QDate(2026, 1, 1), tabella, errore)) << qPrintable(errore);
    ASSERT_EQ(tabella.size(), 17 * 12 + 1);
    EXPECT_EQ(tabella.front().coefficiente, decimale("1.336"));
    EXPECT_EQ(tabella.front().raccordo, decimale("1.78516636"));
    EXPECT_EQ(tabella.back().coefficiente, 1);

    EXPECT_FALSE(gfCoefficientiMensili(indici, QDate(2026, 2, 1), QDate(2026, 1, 1), tabella, errore));
    EXPECT_FALSE(gfCoefficientiMensili(indici, QDate(), QDate(2027, 1, 1), tabella, errore));
    EXPECT_TRUE(errore.contains(QStringLiteral("Gennaio 2027"))) << qPrintable(errore);
}
