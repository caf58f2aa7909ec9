#pragma once
// The FOI indices and linking coefficients of data/ in memory, for the tests of the everyday
// ISTAT calculations (severance pay, rent, allowance, coefficients).

#include "engine/FonteDatiMemoria.h"
#include "engine/IndiciFoi.h"
#include "support/DatiInMemoria.h"

#include <gtest/gtest.h>

class IndiciFoiReali : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(gfCaricaDatiReali(fonte)); }
    FonteDatiMemoria fonte;
    IndiciFoi indici{fonte};
};

// A decimal written as the tables of the comments write it ("0.363025").
inline Esatto decimale(const char* testo)
{
    Esatto v;
    EXPECT_TRUE(gfLeggiDecimale(QString::fromLatin1(testo), v)) << testo;
    return v;
}
