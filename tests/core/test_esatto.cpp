// Exact values: the rounding rule applied to the true decimal, and the readings of texts and
// doubles the program meets at its edges.
#include "comune/Esatto.h"
#include "comune/Helpers.h"
#include "comune/RegolaArrotondamento.h"

#include <gtest/gtest.h>

namespace {

// Turns a text in Italian notation, with a decimal comma and points between thousands, into an
// exact value. A text that cannot be read fails the test under its own name.
Esatto e(const char* testo)
{
    Esatto v;
    EXPECT_TRUE(gfLeggiEsatto(QString::fromLatin1(testo), v)) << testo;
    return v;
}

}  // namespace

TEST(Esatto, MetaEsatteAlPariSulValoreVero)
{
    struct Caso {
        const char* valore;
        int decimali;
        const char* atteso;
    };
    // The doubles nearest to 37.035, 1826.645 and 293.775 lie below them, those of 2968.255
    // above: only the exact value gives the even neighbour in every case.
    const Caso casi[] = {
        {"37,035", 2, "37,04"},     {"1826,645", 2, "1.826,64"}, {"2968,255", 2, "2.968,26"}, {"293,775", 2, "293,78"},
        {"0,125", 2, "0,12"},       {"0,135", 2, "0,14"},        {"2,5", 0, "2"},             {"3,5", 0, "4"},
        {"-2,5", 0, "-2"},          {"-3,5", 0, "-4"},           {"-0,004", 2, "0,00"},       {"1,0005", 3, "1,000"},
        {"1,00050001", 3, "1,001"}, {"37036,5", 0, "37.036"},    {"999999999999,995", 2, "1.000.000.000.000,00"},
    };
    // An exact half goes to the even neighbour: 1,0005 at three decimals gives 1,000, while
    // 1,00050001 lies just past the half and gives 1,001. The result -0,004 loses its sign when it
    // becomes zero, and 999999999999,995 carries through all its digits.
    for (const Caso& c : casi)
        EXPECT_EQ(gfFormattaEsatto(e(c.valore), c.decimali), QString::fromLatin1(c.atteso)) << c.valore;
}

TEST(Esatto, ProdottiERapportiArrotondatiComeIlValoreIntero)
{
    // The fast steps must give exactly what rounding the exact product gives, on both sides
    // of the machine-integer limit (the last rows take the GMP way) and at exact halves.
    struct Caso {
        const char* a;
        const char* b;
        // Whole factors of the product, which is a × b × per / diviso; the ratio does not use
        // them.
        long per, diviso;
        const char* c;   // divisor of a × b for the ratio
        int decimali;
    };
    const Caso casi[] = {
        {"1.234,50", "3", 365, 36500, "1", 2},                 // 37,035: half to even
        {"36.532,90", "5", 1, 100, "1,0009", 2},
        {"82.068,60", "0,75", 1, 1, "107,1", 2},
        {"-391,70", "0,75", 1, 1, "-3", 2},                     // negative values and divisors
        {"2.500.000", "1,0009", 31, 36500, "66,1", 3},
        {"99.999.999.999,99", "12,5", 366, 36500, "0,00000001", 2},
        {"123456789012345678901234567890", "3,25", 28, 36500, "7", 2},   // beyond 64 bits
        {"1", "1", 1, 3, "3", 18},
        {"5", "1", 1, 2, "2", 0},
    };
    for (const Caso& c : casi) {
        const Esatto a = e(c.a), b = e(c.b), divisore = e(c.c);
        // Exact arithmetic keeps every digit up to the single rounding at the end. In the fourth
        // row -391,70 × 0,75 is -293,775 and rounds to -293,78; divided by -3 it is 97,925 and
        // rounds to 97,92.
        const Esatto prodotto = a * b * c.per / c.diviso;
        EXPECT_EQ(gfArrotondaProdotto(a, b, c.per, c.diviso, c.decimali), gfArrotondaEsatto(prodotto, c.decimali))
            << c.a << " x " << c.b;
        EXPECT_EQ(gfArrotondaRapporto(a, b, divisore, c.decimali), gfArrotondaEsatto(a * b / divisore, c.decimali))
            << c.a << " x " << c.b << " / " << c.c;
    }
    // The loop compares the program's functions with each other, so an error shared by both sides
    // would pass. These two fixed results tie them to known values: 37,035 gives 37,04 and 2,5
    // gives 2.
    EXPECT_EQ(gfFormattaEsatto(gfArrotondaProdotto(e("1.234,50"), e("3"), 365, 36500, 2), 2), QStringLiteral("37,04"));
    EXPECT_EQ(gfFormattaEsatto(gfArrotondaRapporto(e("5"), e("1"), e("2"), 0), 0), QStringLiteral("2"));
}

TEST(Esatto, UnDoubleValeIlDecimalePiuCortoCheLoStampa)
{
    EXPECT_EQ(gfEsattoDaDouble(107.1), gfFrazione(1071, 10));
    // The sum prints as 0.30000000000000004, and that decimal with its 17 places is the value
    // expected, not 3/10.
    EXPECT_EQ(gfEsattoDaDouble(0.1 + 0.2), gfFrazione(30000000000000004L, 100000000000000000L));
    // Exponents in both directions, with powers of ten far beyond a 64-bit integer.
    EXPECT_EQ(gfEsattoDaDouble(1e-300), Esatto(1) / gfPotenzaDieci(300));
    EXPECT_EQ(gfEsattoDaDouble(-1.5e20), Esatto(-150) * gfPotenzaDieci(18));
    EXPECT_EQ(gfEsattoInDouble(gfFrazione(1071, 10)), 107.1);
    // One third has no finite decimal, yet the result has to equal the double given by the
    // machine's own division.
    EXPECT_EQ(gfEsattoInDouble(gfFrazione(1, 3)), 1.0 / 3.0);
}

TEST(Esatto, TestiNumerici)
{
    struct Caso {
        const char* testo;
        bool valido;
        Esatto valore;
    };
    const Caso casi[] = {
        {"1.234,56", true, gfFrazione(123456, 100)}, {"1234,56", true, gfFrazione(123456, 100)}, {"1234.56", true, gfFrazione(123456, 100)},
        {"10.000", true, Esatto(10000)},         {"-0,5", true, gfFrazione(-1, 2)},          {",5", true, gfFrazione(1, 2)},
        {"1e-3", true, gfFrazione(1, 1000)},         {"1.23.4", false, 0},                   {"abc", false, 0},
        {"", false, 0},                          {"1,2,3", false, 0},                    {"12a", false, 0},
    };
    // A point followed by groups of three digits separates thousands, so 10.000 is ten thousand;
    // in 1234.56 it can just be the decimal sign. Texts that fit neither reading, such as 1.23.4,
    // are refused.
    for (const Caso& c : casi) {
        Esatto v;
        EXPECT_EQ(gfLeggiEsatto(QString::fromLatin1(c.testo), v), c.valido) << c.testo;
        // The value is compared for accepted texts alone; what v holds after a refusal is left
        // open.
        if (c.valido) {
            EXPECT_EQ(v, c.valore) << c.testo;
        }
    }
}

TEST(Esatto, IlDecimaleDellaMacchinaNonHaRaggruppamenti)
{
    Esatto v;
    // The same text gives two values: 1274/1000 in machine notation here, and 1274 through the
    // Italian reading below. Choosing the wrong reader is an error by a factor of a thousand.
    ASSERT_TRUE(gfLeggiDecimale(QStringLiteral("1.274"), v));
    EXPECT_EQ(v, gfFrazione(1274, 1000));
    ASSERT_TRUE(gfLeggiEsatto(QStringLiteral("1.274"), v));
    EXPECT_EQ(v, 1274) << "nel testo italiano il punto raggruppa le migliaia";
    // A comma is refused, not taken as a decimal sign.
    EXPECT_FALSE(gfLeggiDecimale(QStringLiteral("1,5"), v));
}

TEST(Esatto, IlDoubleDelProgrammaSiArrotondaSulDecimaleCheMostra)
{
    // The double lies a little below 37.035, so rounding its binary value would give 37.03; going
    // through the shortest decimal gives the half, and the half goes to 37.04.
    EXPECT_EQ(gfArrotonda(37.035, 2), 37.04);
    EXPECT_EQ(gfArrotonda(1826.645, 2), 1826.64);
    EXPECT_EQ(gfArrotonda(2968.255, 2), 2968.26);
    EXPECT_EQ(gfArrotonda(1.00090000, 8), 1.0009);
}

TEST(Esatto, LeMetaPerEccessoQuandoScelte)
{
    struct Caso {
        const char* valore;
        int decimali;
        const char* pari;
        const char* eccesso;   // away from zero
    };
    const Caso casi[] = {
        {"1826,645", 2, "1.826,64", "1.826,65"}, {"2968,255", 2, "2.968,26", "2.968,26"},
        {"0,125", 2, "0,12", "0,13"},            {"2,5", 0, "2", "3"},
        {"-2,5", 0, "-2", "-3"},                 {"-1826,645", 2, "-1.826,64", "-1.826,65"},
        {"1826,6449", 2, "1.826,64", "1.826,64"}, {"37036,5", 0, "37.036", "37.037"},
        // beyond 64 bits: the GMP way
        {"123456789012345678901234567890,125", 2, "123.456.789.012.345.678.901.234.567.890,12",
         "123.456.789.012.345.678.901.234.567.890,13"},
    };
    // The rule is shared by the whole run. The destructor puts it back however the test is left,
    // so the tests that follow still round halves to even.
    struct Ripristino {
        ~Ripristino() { gfImpostaRegolaArrotondamento(RegolaArrotondamento::MetaPari); }
    } ripristino;
    for (const Caso& c : casi) {
        const Esatto v = e(c.valore);
        // Here the rule is passed in the call, so these two checks do not depend on the one set
        // for the run.
        EXPECT_EQ(gfFormattaEsatto(gfArrotondaEsatto(v, c.decimali, RegolaArrotondamento::MetaPari), c.decimali),
                  QString::fromLatin1(c.pari)) << c.valore;
        EXPECT_EQ(gfFormattaEsatto(gfArrotondaEsatto(v, c.decimali, RegolaArrotondamento::MetaPerEccesso), c.decimali),
                  QString::fromLatin1(c.eccesso)) << c.valore;
        // The run's rule reaches the steps the engine takes.
        gfImpostaRegolaArrotondamento(RegolaArrotondamento::MetaPerEccesso);
        // Factors and divisors of 1 leave v itself to be rounded. The call names no rule, so the
        // result shows which one the run has set: 2,5 gives 3 here and 2 after the switch back.
        EXPECT_EQ(gfFormattaEsatto(gfArrotondaProdotto(v, Esatto(1), 1, 1, c.decimali), c.decimali),
                  QString::fromLatin1(c.eccesso)) << c.valore;
        EXPECT_EQ(gfFormattaEsatto(gfArrotondaRapporto(v, Esatto(1), Esatto(1), c.decimali), c.decimali),
                  QString::fromLatin1(c.eccesso)) << c.valore;
        gfImpostaRegolaArrotondamento(RegolaArrotondamento::MetaPari);
        EXPECT_EQ(gfFormattaEsatto(gfArrotondaProdotto(v, Esatto(1), 1, 1, c.decimali), c.decimali),
                  QString::fromLatin1(c.pari)) << c.valore;
    }
    // Outer spaces and capitals do not matter.
    EXPECT_EQ(gfLeggiRegolaArrotondamento(QStringLiteral(" Eccesso ")), RegolaArrotondamento::MetaPerEccesso);
    EXPECT_EQ(gfLeggiRegolaArrotondamento(QStringLiteral("pari")), RegolaArrotondamento::MetaPari);
    // An unknown word gives an empty result, so the caller can tell it from a chosen rule.
    EXPECT_FALSE(gfLeggiRegolaArrotondamento(QStringLiteral("su")).has_value());
}
