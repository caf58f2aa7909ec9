// The average annual rate that turns a capital into a final amount.
#include "support/StampaTesti.h"
#include "FixtureMotore.h"

#include "engine/BusinessRoulesManager.h"
#include "support/PresentatoreScript.h"

#include <gtest/gtest.h>

// Runs the inverse calculation, where capital, final amount and dates are given and the average
// annual rate is sought, and checks both its figures and its refusals. One manager serves all the
// runs of a test, so each run starts from the values the earlier ones left set. The
// PresentatoreScript collects the messages the engine shows: none for the runs that succeed, one
// for each run refused.
TEST(CalcoloInverso, TassoMedioInFormaChiusa)
{
    ArchivioTemporaneo a;
    PresentatoreScript p;
    BusinessRoulesManager m;
    m.setScheda(kSchedaCalcoloInverso);
    m.setCapitale(1000);
    m.setCapitaleFinale(1100);
    struct Caso {
        const char* nome;
        QDate decorrenza, scadenza;
        int anno, anatocismo;
        double tasso, interesse;
    };
    const Caso casi[] = {
        {"semplice", QDate(2001, 1, 1), QDate(2002, 1, 1), 365, kAnatocismoNessuno, 0.1, 100},
        {"annuale", QDate(2001, 1, 1), QDate(2002, 1, 1), 365, kAnatocismoAnnuale, 0.1, 0},
        // 4 x (1.1^(1/4) - 1)
        {"trimestrale", QDate(2001, 1, 1), QDate(2002, 1, 1), 365, kAnatocismoTrimestrale, 0.0964548, 0},
        // 2 x (1.1^(1/2) - 1)
        {"semestrale", QDate(2001, 1, 1), QDate(2002, 1, 1), 365, kAnatocismoSemestrale, 0.0976177, 0},
        // 1.1^(1/2) - 1 over 730 days
        {"due anni", QDate(2001, 1, 1), QDate(2003, 1, 1), 365, kAnatocismoAnnuale, 0.0488088, 0},
        // 360 x 100 / (1000 x 365)
        {"anno commerciale", QDate(2001, 1, 1), QDate(2002, 1, 1), 360, kAnatocismoNessuno, 0.0986301, 100},
        // the 366 days of 2004 are one year with the leap-year divisor, 366/365 of one without
        {"bisestili", QDate(2003, 12, 31), QDate(2004, 12, 31), 366, kAnatocismoNessuno, 0.1, 100},
        {"bisestile su 365", QDate(2003, 12, 31), QDate(2004, 12, 31), 365, kAnatocismoNessuno, 0.0997268, 100},
        // 1.1^(1/2) - 1 over 2004 and 2005, two whole years
        {"bisestili due anni", QDate(2003, 12, 31), QDate(2005, 12, 31), 366, kAnatocismoAnnuale, 0.0488088, 0},
    };
    for (const Caso& c : casi) {
        m.setDecorrenza(c.decorrenza);
        m.setScadenza(c.scadenza);
        m.setDuraraGiorniAnno(c.anno);
        m.setAnatocismo(c.anatocismo);
        ASSERT_TRUE(m.Elabora()) << c.nome;
        // The expected rates are written to seven decimals, so half a unit of the last one, 5e-8,
        // is the widest tolerance their own rounding explains.
        EXPECT_NEAR(m.TassoInteresseInverso(), c.tasso, 5e-8) << c.nome;
        // Without compounding the interest is the plain difference, 1100 - 1000 = 100; the
        // compounded cases report 0 here and give their result through the rate alone.
        EXPECT_DOUBLE_EQ(m.Interesse(), c.interesse) << c.nome;
        EXPECT_EQ(m.rstInteresse().RecordCount(), 0) << c.nome;
    }
    EXPECT_TRUE(p.messaggi.isEmpty());
}

TEST(CalcoloInverso, DateUgualiOCapitaleNulloNonHannoTasso)
{
    ArchivioTemporaneo a;
    PresentatoreScript p;
    BusinessRoulesManager m;
    m.setScheda(kSchedaCalcoloInverso);
    m.setCapitale(1000);
    m.setCapitaleFinale(1100);
    m.setDecorrenza(QDate(2001, 1, 1));
    m.setScadenza(QDate(2002, 1, 1));
    // A run that succeeds comes first and leaves a rate behind, so the zero expected after the
    // refusal below cannot be just the initial value.
    ASSERT_TRUE(m.Elabora());
    m.setScadenza(QDate(2001, 1, 1));
    EXPECT_FALSE(m.Elabora());
    EXPECT_DOUBLE_EQ(m.TassoInteresseInverso(), 0.0) << "nessun tasso del calcolo precedente";
    m.setScadenza(QDate(2002, 1, 1));
    // The due date is valid again, so the null capital is the one reason left to refuse.
    m.setCapitale(0);
    EXPECT_FALSE(m.Elabora());
    m.setCapitale(1000);
    m.setCapitaleFinale(-5);
    // With compounding the ratio -5 / 1000 = -0.005 would be the base of a power, hence the
    // refusal.
    m.setAnatocismo(kAnatocismoAnnuale);
    EXPECT_FALSE(m.Elabora()) << "base negativa della potenza";
    // Every refusal says why.
    ASSERT_EQ(p.messaggi.size(), 3);
    EXPECT_EQ(p.messaggi[0].testo, QStringLiteral("Attenzione !!!\nPer il calcolo inverso la Scadenza deve essere successiva alla Decorrenza."));
    EXPECT_EQ(p.messaggi[1].testo, QStringLiteral("Attenzione !!!\nInserire un importo valido."));
    EXPECT_EQ(p.messaggi[2].testo, QStringLiteral("Attenzione !!!\nCon la capitalizzazione il montante non può essere negativo."));
}
