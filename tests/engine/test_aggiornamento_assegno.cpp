// The yearly update of a maintenance allowance on the real indices of data/, by hand
// (python3 fractions): 500,00 a month from March 2020 to June 2025, 100 % of the change of
// March on March, as published:
//   03/2021: +0,7 % → 503,50    (12 months × 3,50 = 42,00)
//   03/2022: +6,4 % → 535,72    (12 × 35,72 = 428,64)
//   03/2023: +7,4 % → 575,36    (12 × 75,36 = 904,32)
//   03/2024: +1,2 % → 582,26    (12 × 82,26 = 987,12)
//   03/2025: +1,7 % → 592,16    (March–June, 4 × 92,16 = 368,64)
// arrears 2.730,72.
#include "engine/AggiornamentoAssegno.h"
#include "engine/CodiciCalcolo.h"
#include "FixtureIndiciFoi.h"


using AggiornamentoAssegnoTest = IndiciFoiReali;

TEST_F(AggiornamentoAssegnoTest, CinqueAnniComposti)
{
    RisultatoAssegno r;
    QString errore;
    ASSERT_TRUE(gfAggiornaAssegno(indici, RichiestaAssegno{decimale("500"), QDate(2020, 3, 1), QDate(2025, 6, 1), 1, 2}, r, errore))
        << qPrintable(errore);
    struct Anno {
        const char *variazione, *assegno, *arretrati;
        int mesi;
    };
    // Each year starts from the allowance already rounded the year before, and the figures depend
    // on it: 535,72 × 1,074 = 575,363 gives 575,36, while the unrounded 535,724 would give 575,37.
    const Anno attesi[] = {{"0", "500", "0", 12},          {"0.7", "503.5", "42", 12},    {"6.4", "535.72", "428.64", 12},
                           {"7.4", "575.36", "904.32", 12}, {"1.2", "582.26", "987.12", 12}, {"1.7", "592.16", "368.64", 4}};
    // Stops the test here if the count is wrong, since the loop reads six elements by index.
    ASSERT_EQ(r.anni.size(), 6);
    for (int i = 0; i < 6; ++i) {
        // The first year only sets the starting amount: no change, no arrears, not marked as
        // updated.
        EXPECT_EQ(r.anni[i].aggiornato, i > 0);
        EXPECT_EQ(r.anni[i].variazione, decimale(attesi[i].variazione)) << i;
        EXPECT_EQ(r.anni[i].assegno, decimale(attesi[i].assegno)) << i;
        EXPECT_EQ(r.anni[i].arretrati, decimale(attesi[i].arretrati)) << i;
        EXPECT_EQ(r.anni[i].mesi, attesi[i].mesi) << i;
    }
    EXPECT_EQ(r.anni.back().da, QDate(2025, 3, 1));
    // The last year closes on the month requested, not on the following February; both ends count,
    // hence 4 months.
    EXPECT_EQ(r.anni.back().a, QDate(2025, 6, 1));
    EXPECT_EQ(r.assegno, decimale("592.16"));
    EXPECT_EQ(r.arretrati, decimale("2730.72"));
}

TEST_F(AggiornamentoAssegnoTest, QuotaEIndiceInCalo)
{
    // A fixture: +2 % then −1 %, at 75 %: 1.000,00 → 1.015,00, then unchanged.
    FonteDatiMemoria piccola;
    piccola.aggiungiIndice(kIndiceCostoVita, 2020, 9, decimale("100"));
    piccola.aggiungiIndice(kIndiceCostoVita, 2021, 9, decimale("102"));
    piccola.aggiungiIndice(kIndiceCostoVita, 2022, 9, decimale("101"));
    IndiciFoi foi(piccola);
    RisultatoAssegno r;
    QString errore;
    ASSERT_TRUE(gfAggiornaAssegno(foi, RichiestaAssegno{decimale("1000"), QDate(2020, 9, 1), QDate(2022, 9, 1), gfFrazione(3, 4), 2}, r, errore))
        << qPrintable(errore);
    ASSERT_EQ(r.anni.size(), 3);
    // 75 % of +2 % is 1,5 %, so 1.000,00 becomes 1.015,00.
    EXPECT_EQ(r.anni[1].assegno, decimale("1015"));
    // 101 / 102 is −0,98 %, which to one decimal is −1,0. The fall is reported in variazione and
    // in both flags, but the allowance stays at 1.015,00.
    EXPECT_EQ(r.anni[2].variazione, decimale("-1"));
    EXPECT_TRUE(r.anni[2].indiceInCalo);
    EXPECT_EQ(r.anni[2].assegno, decimale("1015"));
    EXPECT_TRUE(r.indiceInCalo);
    // 12 × 15,00 + 1 × 15,00
    EXPECT_EQ(r.arretrati, decimale("195"));
}

TEST_F(AggiornamentoAssegnoTest, RichiesteImpossibiliRifiutate)
{
    struct Caso {
        RichiestaAssegno richiesta;
        const char* motivo;
    };
    // Each request breaks one condition: months in the wrong order, an index not in the data, an
    // amount below zero, a share of zero.
    const Caso casi[] = {
        {{decimale("500"), QDate(2025, 3, 1), QDate(2024, 3, 1), 1, 2}, "precede"},
        {{decimale("500"), QDate(2025, 12, 1), QDate(2026, 12, 1), 1, 2}, "Dicembre 2026 non presente"},
        {{decimale("-1"), QDate(2020, 3, 1), QDate(2021, 3, 1), 1, 2}, "maggiore di zero"},
        {{decimale("500"), QDate(2020, 3, 1), QDate(2021, 3, 1), 0, 2}, "quota"},
    };
    for (const Caso& c : casi) {
        RisultatoAssegno r;
        QString errore;
        EXPECT_FALSE(gfAggiornaAssegno(indici, c.richiesta, r, errore));
        // Looks for a fragment of the message, so a request refused for some other reason does not
        // pass.
        EXPECT_TRUE(errore.contains(QLatin1String(c.motivo))) << qPrintable(errore);
    }
}
