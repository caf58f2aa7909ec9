// Severance pay (TFR): the monthly coefficient and the revaluation of a fund, on the real
// indices of data/. Expected figures computed by hand (python3 fractions) from
// data/foi_mensile.csv and data/foi_raccordi.csv:
//   coefficient = 1,5 × m / 12 + 75 % × (I(m) × K / I(dic Y−1) − 1) × 100, rounded to 6 decimals
//   01/2011: 101,2 × 1,373 / 138,4 = +0,395665 % → 0,125 + 0,296749 = 0,421749
//   01/2026: 100,4 × 1,214 / 121,5 = +0,317366 % → 0,125 + 0,238025 = 0,363025
//   12/2010: 138,4 / 135,8 = +1,914580 % → 1,5 + 1,435935 = 2,935935
//   12/2011: 104,0 × 1,373 / 138,4 = +3,173410 % → 1,5 + 2,380058 = 3,880058
//   01/2015: 106,5 / 107,0 = −0,467290 % → fall: 0,125 (variable part 0)
//   12/2015: 107,0 / 107,0 = 0 % → 1,5
//   01/2016: 99,7 × 1,071 / 107,0 = −0,206822 % (base change and fall) → 0,125
//   06/2016: 99,9 × 1,071 / 107,0 = −0,006636 % → 0,75
//   05/2020: 102,3 / 102,5 = −0,195122 % → 0,625
//   12/2022: 118,2 / 106,2 = +11,299435 % → 1,5 + 8,474576 = 9,974576
//   12/2025: 121,5 / 120,2 = +1,081531 % → 1,5 + 0,811148 = 2,311148
//   09/2026: 104,3 × 1,214 / 121,5 = +4,214156 % → 1,125 + 3,160617 = 4,285617
//   02/1992: 116,9 × 1,0009 (tobacco) / 115,8 = +1,040769 % → 0,25 + 0,780576 = 1,030576
//   01/1993: 102,3 × 1,189 / 121,2 = +0,358663 % → 0,125 + 0,268998 = 0,393998
//   01/1996: 102,4 × 1,141 / 116,7 = +0,118595 % → 0,125 + 0,088946 = 0,213946
#include "engine/RivalutazioneTfr.h"
#include "FixtureIndiciFoi.h"


using CoefficienteTfrTest = IndiciFoiReali;

// Each month is computed on its own and compared without tolerance, so the rounding to six
// decimals is part of what is checked. The fixed and variable parts are checked apart from their
// sum, since a wrong split could still give the right coefficient.
TEST_F(CoefficienteTfrTest, CoefficientiDelMeseCalcolatiAMano)
{
    struct Caso {
        int anno, mese;
        const char* coefficiente;
        bool calo;
    };
    // The flag is true for a negative change only: 12/2015, where the index equals that of the
    // December before, has no variable part either and yet is not a fall.
    const Caso casi[] = {
        {2011, 1, "0.421749", false}, {2026, 1, "0.363025", false}, {2010, 12, "2.935935", false},
        {2011, 12, "3.880058", false}, {2015, 1, "0.125", true},     {2015, 12, "1.5", false},
        {2016, 1, "0.125", true},      {2016, 6, "0.75", true},      {2020, 5, "0.625", true},
        {2022, 12, "9.974576", false}, {2025, 12, "2.311148", false}, {2026, 9, "4.285617", false},
        {1992, 2, "1.030576", false},  {1993, 1, "0.393998", false},  {1996, 1, "0.213946", false},
    };
    for (const Caso& c : casi) {
        CoefficienteTfr r;
        QString errore;
        ASSERT_TRUE(gfCoefficienteTfr(indici, QDate(c.anno, c.mese, 1), r, errore)) << qPrintable(errore);
        EXPECT_EQ(r.coefficiente, decimale(c.coefficiente)) << c.mese << '/' << c.anno << ' ' << r.coefficiente.get_d();
        EXPECT_EQ(r.indiceInCalo, c.calo) << c.mese << '/' << c.anno;
        // This is 1.5 x month / 12 written with whole numbers, so the fraction stays exact:
        // September gives 27/24 = 1.125.
        EXPECT_EQ(r.quotaFissa, gfFrazione(3 * c.mese, 24));
        if (c.calo) {
            EXPECT_EQ(r.quotaVariabile, 0);
        }
    }
}

// A year still in progress gives a shorter table, not an error: it ends at the last month that has
// an index, and its rows run from January, so the first and last must match the single-month
// figures for 01/2026 and 09/2026.
TEST_F(CoefficienteTfrTest, TabellaDellAnnoFinoAllUltimoIndice)
{
    QVector<CoefficienteTfr> tabella;
    QString errore;
    ASSERT_TRUE(gfTabellaTfr(indici, 2026, tabella, errore)) << qPrintable(errore);
    ASSERT_EQ(tabella.size(), 9);   // January to September 2026 are in data/
    EXPECT_EQ(tabella.front().coefficiente, decimale("0.363025"));
    EXPECT_EQ(tabella.back().coefficiente, decimale("4.285617"));
    // Unlike 2026, which is covered in part, 2027 has no month at all to show, so the call fails
    // and the reason names the year.
    EXPECT_FALSE(gfTabellaTfr(indici, 2027, tabella, errore));
    EXPECT_TRUE(errore.contains(QStringLiteral("2027")));
}

// October 2026 is the first month after the last index, so this is the nearest date that must be
// refused; the whole message is compared, month name included.
TEST_F(CoefficienteTfrTest, MeseSenzaIndiceRifiutato)
{
    CoefficienteTfr r;
    QString errore;
    EXPECT_FALSE(gfCoefficienteTfr(indici, QDate(2026, 10, 1), r, errore));
    EXPECT_EQ(errore, QStringLiteral("Indice ISTAT FOI di Ottobre 2026 non presente in archivio: impossibile effettuare il calcolo."));
}

TEST(MesiTfr, ilMeseContaDa15GiorniInSu)
{
    // The pairs sit on both sides of the threshold: 14 January gives 0 and 15 January gives 1. 10
    // March counts January and February only, and 14 December still stops at 11.
    const std::pair<QDate, int> casi[] = {{QDate(2025, 1, 14), 0}, {QDate(2025, 1, 15), 1}, {QDate(2025, 3, 10), 2},
                                          {QDate(2025, 9, 20), 9},  {QDate(2025, 12, 14), 11}, {QDate(2025, 12, 31), 12}};
    for (const auto& [data, mesi] : casi)
        EXPECT_EQ(gfMesiTfr(data), mesi) << qPrintable(data.toString());
}

// Fund 10.000,00 at 31/12/2024 to 31/12/2025: × 2,311148 % = 231,1148 → 231,11; tax 17 % =
// 39,2887 → 39,29; net 191,82; fund 10.191,82.
// Fund 20.000,00, advance 5.000,00 paid 10/04/2025, termination 20/09/2025: 15.000,00 to
// September (9 months) × 2,060940 % = 309,141 → 309,14; the advance to March (10 April is
// under 15 days) × 1,123752 % = 56,1876 → 56,19; revaluation 365,33, tax 62,1061 → 62,11,
// net 303,22, fund 20.000 − 5.000 + 303,22 = 15.303,22.
TEST_F(CoefficienteTfrTest, RivalutazioneDelFondoConAnticipi)
{
    // Amounts are kept as text and converted by decimale, so that cents such as 231.11 are
    // compared exactly and not through a double.
    struct Caso {
        const char* fondo;
        QDate al;
        QVector<AnticipoTfr> anticipi;
        const char *rivalutazione, *imposta, *netta, *fondoRivalutato;
    };
    const Caso casi[] = {
        {"10000", QDate(2025, 12, 31), {}, "231.11", "39.29", "191.82", "10191.82"},
        {"20000", QDate(2025, 9, 20), {{QDate(2025, 4, 10), decimale("5000")}}, "365.33", "62.11", "303.22", "15303.22"},
        // Before the 15th of January no month has passed.
        {"10000", QDate(2025, 1, 14), {}, "0", "0", "0", "10000"},
    };
    for (const Caso& c : casi) {
        RisultatoTfr r;
        QString errore;
        // The last case must succeed too: zero months is a valid request that gives back the fund
        // unchanged, not an error.
        ASSERT_TRUE(gfRivalutaTfr(indici, RichiestaTfr{decimale(c.fondo), c.al, c.anticipi, 2}, r, errore)) << qPrintable(errore);
        EXPECT_EQ(r.rivalutazione, decimale(c.rivalutazione)) << qPrintable(c.al.toString());
        EXPECT_EQ(r.imposta, decimale(c.imposta));
        EXPECT_EQ(r.rivalutazioneNetta, decimale(c.netta));
        EXPECT_EQ(r.fondoRivalutato, decimale(c.fondoRivalutato));
        // There is one share for the fund and one for each advance, so two in the second case; the
        // fund's share is present even when no month has passed.
        EXPECT_EQ(r.quote.size(), 1 + c.anticipi.size());
    }
}

TEST_F(CoefficienteTfrTest, FondoNonValidoRifiutatoConMotivo)
{
    struct Caso {
        RichiestaTfr richiesta;
        const char* motivo;
    };
    // The limits are tested just past the edge: advances one cent above the fund, an advance one
    // day after the end date, and one on the last day of the year before. The final case is well
    // formed but needs the index of December 2026, three months beyond the last one in the
    // archive.
    const Caso casi[] = {
        {{decimale("1000"), QDate(2025, 6, 30), {{QDate(2025, 3, 1), decimale("1000.01")}}, 2}, "superano il fondo"},
        {{decimale("1000"), QDate(2025, 6, 30), {{QDate(2025, 7, 1), decimale("100")}}, 2}, "non cade tra"},
        {{decimale("1000"), QDate(2025, 6, 30), {{QDate(2024, 12, 31), decimale("100")}}, 2}, "non cade tra"},
        {{decimale("0"), QDate(2025, 6, 30), {}, 2}, "maggiore di zero"},
        {{decimale("1000"), QDate(2026, 12, 31), {}, 2}, "Dicembre 2026 non presente"},
    };
    for (const Caso& c : casi) {
        RisultatoTfr r;
        QString errore;
        EXPECT_FALSE(gfRivalutaTfr(indici, c.richiesta, r, errore));
        // Only the telling part of each message is matched, so the wording around it may change;
        // these fragments must stay in the text, because they show that the refusal came from the
        // intended check.
        EXPECT_TRUE(errore.contains(QLatin1String(c.motivo))) << qPrintable(errore);
    }
}
