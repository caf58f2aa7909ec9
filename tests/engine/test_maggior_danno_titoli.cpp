// The further damage by the yield of government bonds of up to twelve months (Cass. S.U.
// 19499/2008): its periods against figures computed by hand on a fixture of yields.
#include "engine/BusinessRoulesManager.h"
#include "engine/FonteDatiMemoria.h"
#include "engine/MaggiorDannoTitoli.h"

#include <gtest/gtest.h>

namespace {

// FIXTURE, not published figures: yields and legal rates chosen so that one year's yield is
// below the legal rate and the legal rate changes in the middle of a leap year.
void fixtureRendimenti(FonteDatiMemoria& f)
{
    for (int32_t serie : {kIndiceCostoVita, kIndiceScalaMobile}) {
        f.aggiungiIndice(serie, 2018, 1, 100);
        f.aggiungiIndice(serie, 2022, 12, 110);
    }
    f.aggiungiTassoLegale(QDate(2019, 1, 1), Esatto(8, 10));     // 0,8 %
    f.aggiungiTassoLegale(QDate(2020, 1, 1), Esatto(5, 100));    // 0,05 %
    f.aggiungiTassoLegale(QDate(2020, 7, 1), Esatto(1));         // 1 % from mid-year
    f.aggiungiTassoLegale(QDate(2021, 1, 1), Esatto(1, 100));    // 0,01 %
    f.aggiungiRendimentoTitoli(2019, Esatto(5, 10));             // 0,5 %: below the legal rate
    f.aggiungiRendimentoTitoli(2020, Esatto(15, 10));            // 1,5 %
    f.aggiungiRendimentoTitoli(2021, Esatto(2));                 // 2 %
}

struct Periodo {
    QDate dal, al;
    int giorni;
    double rendimento, legale, differenza, importo;
};

class MaggiorDannoTitoliTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fixtureRendimenti(f);
        m.setFonteDati(&f);
        m.setSilenzioso(true);
        m.setScheda(kSchedaInteresseLegale);
        m.setCapitale(10000.0);
        m.setDecorrenza(QDate(2018, 12, 31));
        m.setScadenza(QDate(2021, 12, 31));
        m.setTipoMaggiorDanno(kMaggiorDannoTitoliStato);
    }
    FonteDatiMemoria f;
    BusinessRoulesManager m;
};

}  // namespace

TEST_F(MaggiorDannoTitoliTest, PeriodiCalcolatiAMano)
{
    // 10.000 × (1,5 − 0,05) % × 182 / 365 = 72,301...; 10.000 × (1,5 − 1) % × 184 / 365 =
    // 25,205...; 10.000 × (2 − 0,01) % = 199; with 366 for the days of 2020: 72,103... and
    // 25,136...; 2019 gives 0, its yield being below the legal rate.
    struct Caso {
        int32_t durataAnno;
        std::vector<Periodo> periodi;
        double totale;
    };
    const std::vector<Caso> casi{
        {kAnnoCivile,
         {{QDate(2018, 12, 31), QDate(2019, 12, 31), 365, 0.5, 0.8, 0, 0},
          {QDate(2019, 12, 31), QDate(2020, 6, 30), 182, 1.5, 0.05, 1.45, 72.30},
          {QDate(2020, 6, 30), QDate(2020, 12, 31), 184, 1.5, 1, 0.5, 25.21},
          {QDate(2020, 12, 31), QDate(2021, 12, 31), 365, 2, 0.01, 1.99, 199.00}},
         296.51},
        {kAnnoCivileBisestile,
         {{QDate(2018, 12, 31), QDate(2019, 12, 31), 365, 0.5, 0.8, 0, 0},
          {QDate(2019, 12, 31), QDate(2020, 6, 30), 182, 1.5, 0.05, 1.45, 72.10},
          {QDate(2020, 6, 30), QDate(2020, 12, 31), 184, 1.5, 1, 0.5, 25.14},
          {QDate(2020, 12, 31), QDate(2021, 12, 31), 365, 2, 0.01, 1.99, 199.00}},
         296.24},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.durataAnno);
        m.setDuraraGiorniAnno(c.durataAnno);
        ASSERT_TRUE(m.Elabora());
        const RisultatoCalcolo& x = m.Risultato();
        ASSERT_EQ(x.periodiMaggiorDanno.size(), static_cast<qsizetype>(c.periodi.size()));
        for (size_t i = 0; i < c.periodi.size(); ++i) {
            const RigaMaggiorDannoTitoli& r = x.periodiMaggiorDanno[static_cast<qsizetype>(i)];
            const Periodo& e = c.periodi[i];
            SCOPED_TRACE(i);
            EXPECT_EQ(r.dal, e.dal);
            EXPECT_EQ(r.al, e.al);
            EXPECT_EQ(r.giorni, e.giorni);
            EXPECT_DOUBLE_EQ(gfEsattoInDouble(r.rendimento), e.rendimento);
            EXPECT_DOUBLE_EQ(gfEsattoInDouble(r.tassoLegale), e.legale);
            EXPECT_DOUBLE_EQ(gfEsattoInDouble(r.differenza), e.differenza);
            EXPECT_DOUBLE_EQ(gfEsattoInDouble(r.importo), e.importo);
        }
        EXPECT_DOUBLE_EQ(m.MaggiorDanno(), c.totale);
        EXPECT_TRUE(x.maggiorDannoIncalcolabile.isEmpty());
        // The further damage joins capital and interest, on top of the legal interest.
        EXPECT_GT(m.Interesse(), 0.0);
        EXPECT_DOUBLE_EQ(m.CapitaleRivalutato(), 10000.0 + m.Interesse() + c.totale);
    }
}

TEST_F(MaggiorDannoTitoliTest, CapitalizzazioneNonToccaIlMaggiorDanno)
{
    // Simple on the capital alone: compounding the legal interest changes the interest only.
    ASSERT_TRUE(m.Elabora());
    const double semplice = m.MaggiorDanno(), interesseSemplice = m.Interesse();
    m.setAnatocismo(kAnatocismoTrimestrale);
    ASSERT_TRUE(m.Elabora());
    EXPECT_DOUBLE_EQ(m.MaggiorDanno(), semplice);
    EXPECT_GT(m.Interesse(), interesseSemplice);
}

TEST_F(MaggiorDannoTitoliTest, AnnoSenzaRendimentoNonDaZero)
{
    m.setScadenza(QDate(2022, 3, 31));
    ASSERT_TRUE(m.Elabora());   // the interest stands
    const RisultatoCalcolo& x = m.Risultato();
    EXPECT_TRUE(x.periodiMaggiorDanno.isEmpty());
    EXPECT_EQ(x.maggiorDannoIncalcolabile, gfTestoRendimentoMancante(2022));
    EXPECT_TRUE(x.maggiorDannoIncalcolabile.contains(QStringLiteral("per l'anno 2022")));
    EXPECT_DOUBLE_EQ(m.MaggiorDanno(), 0.0);
    EXPECT_GT(m.Interesse(), 0.0);
    // A year missing inside the delay is as missing as the last one.
    FonteDatiMemoria senza2020;
    for (int32_t serie : {kIndiceCostoVita, kIndiceScalaMobile}) {
        senza2020.aggiungiIndice(serie, 2018, 1, 100);
        senza2020.aggiungiIndice(serie, 2022, 12, 110);
    }
    senza2020.aggiungiTassoLegale(QDate(2019, 1, 1), Esatto(8, 10));
    senza2020.aggiungiRendimentoTitoli(2019, Esatto(5, 10));
    senza2020.aggiungiRendimentoTitoli(2021, Esatto(2));
    m.setFonteDati(&senza2020);
    m.setScadenza(QDate(2021, 12, 31));
    ASSERT_TRUE(m.Elabora());
    EXPECT_EQ(m.Risultato().maggiorDannoIncalcolabile, gfTestoRendimentoMancante(2020));
}
