/*
 * Runs one parameterised test of gfConvertiValuta over a table of amounts, each with a direction
 * and the expected result. The cases take in zero, a negative amount, exact halves and amounts
 * with many digits, and the local PrintTo makes a failing case readable.
 */
#include "StampaTesti.h"
#include "ui/main/ConversioneValuta.h"

#include <gtest/gtest.h>

namespace {

struct CasoConversione {
    double valore;
    // True turns lire into euro at two decimals: 1000 / 1936,27 = 0,516 gives 0,52. False turns
    // euro into whole lire: 1936,27 gives 1936.
    bool versoEuro;
    double atteso;
};

void PrintTo(const CasoConversione& c, std::ostream* os)
{
    *os << c.valore << (c.versoEuro ? " lire in euro" : " euro in lire");
}

class ConversioneValuta : public ::testing::TestWithParam<CasoConversione> {};

TEST_P(ConversioneValuta, ArrotondaComeDocumentato)
{
    const CasoConversione c = GetParam();
    // The comparison allows four units in the last place, about 0,125 at the largest amount here,
    // so an error of one lira still fails.
    EXPECT_DOUBLE_EQ(gfConvertiValuta(c.valore, c.versoEuro), c.atteso);
}

INSTANTIATE_TEST_SUITE_P(
    Casi, ConversioneValuta,
    ::testing::Values(CasoConversione{1000.00, false, 1936270}, CasoConversione{1936270, true, 1000.00},
                      CasoConversione{0, false, 0}, CasoConversione{0, true, 0},
                      // 50 euro are 96813,5 lire: the half goes to the even neighbour.
                      CasoConversione{50.00, false, 96814},
                      // 150 euro are 290440,5 lire.
                      CasoConversione{150.00, false, 290440},
                      CasoConversione{1.00, false, 1936}, CasoConversione{1000, true, 0.52},
                      CasoConversione{-1000.00, false, -1936270},
                      // Large amounts stay exact: no double rounding on the way.
                      CasoConversione{99999999999.99, false, 193626999999981},
                      CasoConversione{193626999999981, true, 99999999999.99}));

}  // namespace
