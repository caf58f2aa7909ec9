// Runs on the real archive built from data/, checked by hand against the ISTAT method.
//
// The ISTAT coefficient from month F to month T is I(T) / I(F) times every linking
// coefficient whose month falls after F and not after T (the January/February 1992 tobacco
// factor 1.0009 included), rounded to 3 decimals; the revalued capital is the capital times
// that coefficient, to the cent. The figures below were computed with python3 straight from
// data/foi_mensile.csv and data/foi_raccordi.csv:
//   I(01/2009) = 134.2, I(01/2026) = 100.4; links 1.373 (2011) x 1.071 (2016) x 1.214 (2026)
//     = 1.785166362; 100.4 / 134.2 x 1.785166362 = 1.33555 -> 1.336 (the ISTAT worked example);
//   I(01/1991) = 110.0; links 1.0009 x 1.189 x 1.141 x 1.373 x 1.071 x 1.214 = 2.42402382;
//     100.4 / 110.0 x 2.42402382 = 2.21247 -> 2.212 (the other ISTAT worked example);
//   I(03/1985) = 186.9, I(06/2024) = 119.5; links 1.907 x 1.242 x 1.0009 x 1.189 x 1.141 x
//     1.373 x 1.071 = 4.72923054; 119.5 / 186.9 x 4.72923054 = 3.02377 -> 3.024;
//   I(01/1947) = 51.68, I(09/2026) = 104.3; all eleven links and 1.0009 = 30.33772485;
//     104.3 / 51.68 x 30.33772485 = 61.22726 -> 61.227.
// The engine's chain rounds each product to 8 decimals; the linking coefficients expected
// below are that chain (e.g. 1.071 x 1.373 = 1.470483, x 1.214 = 1.785166362 -> 1.78516636).
#include "comune/Esatto.h"
#include "support/StampaTesti.h"
#include "comune/StatoProcesso.h"
#include "engine/BusinessRoulesManager.h"
#include "support/ArchivioTemporaneo.h"
#include "support/PresentatoreScript.h"

#include <gtest/gtest.h>

namespace {
class DatiRealiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(a.valido());
        p = std::make_unique<PresentatoreScript>();
    }
    ArchivioTemporaneo a{ArchivioTemporaneo::DatiReali};
    std::unique_ptr<PresentatoreScript> p;
    BusinessRoulesManager m;
};
}  // namespace

TEST_F(DatiRealiTest, RivalutazioneComeIlMetodoIstat)
{
    struct Caso {
        QDate decorrenza, scadenza;
        double capitale, indiceDa, indiceA, raccordo, coefficiente, rivalutato;
    };
    const Caso casi[] = {
        {QDate(2009, 1, 15), QDate(2026, 1, 15), 1000, 134.2, 100.4, 1.78516636, 1.336, 1336.00},
        {QDate(1991, 1, 15), QDate(2026, 1, 15), 1000, 110.0, 100.4, 2.42402382, 2.212, 2212.00},
        {QDate(1985, 3, 15), QDate(2024, 6, 15), 10000, 186.9, 119.5, 4.72923054, 3.024, 30240.00},
        {QDate(1947, 1, 1), QDate(2026, 9, 30), 1000, 51.68, 104.3, 30.33772479, 61.227, 61227.00},
    };
    m.setScheda(kSchedaRivalutazione);
    m.setIndiceRivalutazione(kIndiceCostoVita);
    m.setRivalutazioneInteresse(kInteresseNonCalcolato);
    for (const Caso& c : casi) {
        m.setDecorrenza(c.decorrenza);
        m.setScadenza(c.scadenza);
        m.setCapitale(c.capitale);
        ASSERT_TRUE(m.Elabora());
        EXPECT_DOUBLE_EQ(m.IndiceMeseDecorrenza(), c.indiceDa);
        EXPECT_DOUBLE_EQ(m.IndiceMeseScadenza(), c.indiceA);
        EXPECT_NEAR(m.CoefficienteDiRaccordo(), c.raccordo, 1e-8) << qPrintable(c.decorrenza.toString());
        EXPECT_DOUBLE_EQ(m.CoefficienteDiRivalutazione(), c.coefficiente) << qPrintable(c.decorrenza.toString());
        EXPECT_DOUBLE_EQ(m.CapitaleRivalutato(), c.rivalutato) << qPrintable(c.decorrenza.toString());
    }
    EXPECT_TRUE(p->messaggi.isEmpty());
}

TEST_F(DatiRealiTest, GennaioFebbraio1992SenzaCambioDiBase)
{
    // 116.9 / 116.7 x 1.0009 = 1.00261 -> 1.003; without the tobacco factor it would be 1.002.
    m.setScheda(kSchedaRivalutazione);
    m.setCapitale(10000);
    m.setDecorrenza(QDate(1992, 1, 10));
    m.setScadenza(QDate(1992, 2, 10));
    ASSERT_TRUE(m.Elabora());
    EXPECT_DOUBLE_EQ(m.CoefficienteDiRaccordo(), 1.0009);
    EXPECT_DOUBLE_EQ(m.CoefficienteDiRivalutazione(), 1.003);
    EXPECT_DOUBLE_EQ(m.CapitaleRivalutato(), 10030.0);
}

TEST_F(DatiRealiTest, ScalaMobileDal1957AvvisaDelleRigheCostoVita)
{
    // The archive's Scala Mobile series is the same FOI data, flagged on both series: the
    // engine says so for both dates, and the figures are those of Costo Vita.
    m.setScheda(kSchedaRivalutazione);
    m.setIndiceRivalutazione(kIndiceScalaMobile);
    m.setCapitale(1000);
    m.setDecorrenza(QDate(2009, 1, 15));
    m.setScadenza(QDate(2026, 1, 15));
    ASSERT_TRUE(m.Elabora());
    EXPECT_DOUBLE_EQ(m.CapitaleRivalutato(), 1336.0);
    ASSERT_EQ(p->messaggi.size(), 2);
    EXPECT_TRUE(p->messaggi[0].testo.endsWith(QStringLiteral("Per la Decorrenza richiesta l'indice ISTAT Scala Mobile non è "
                                                             "disponibile verrà utilizzato al suo posto l'Indice Costo Vita.")));
    // Before 1957 there is no Scala Mobile index: the first is January 1957.
    m.setDecorrenza(QDate(1950, 1, 1));
    p->messaggi.clear();
    EXPECT_FALSE(m.Elabora());
    EXPECT_EQ(p->messaggi[0].testo, QStringLiteral("Indice ISTAT della Decorrenza non presente in archivio.\n"
                                                   "Si vuole effettuare il calcolo con l'Indice ISTAT Scala Mobile di Gennaio 1957?"));
}

TEST_F(DatiRealiTest, InteresseLegaleDal2020Al2024)
{
    // Legal rates 0.05 % (2020), 0.01 %, 1.25 %, 5 %, 2.5 % (2024) on 10,000.00, 365-day year:
    // 366 x 10000 x 0.05% / 365 = 5.01; 1.00; 125.00; 500.00; 366 x 10000 x 2.5% / 365 = 250.68.
    // Simple: 881.69. With annual capitalisation each year's interest joins the capital:
    // 5.01, 1.00, 125.08, 506.55, 266.67 = 904.31.
    m.setScheda(kSchedaInteresseLegale);
    m.setCapitale(10000);
    m.setDecorrenza(QDate(2019, 12, 31));
    m.setScadenza(QDate(2024, 12, 31));
    m.setDuraraGiorniAnno(kAnnoCivile);
    ASSERT_TRUE(m.Elabora());
    EXPECT_EQ(m.rstInteresse().RecordCount(), 5);
    EXPECT_DOUBLE_EQ(m.Interesse(), 881.69);
    m.setAnatocismo(kAnatocismoAnnuale);
    ASSERT_TRUE(m.Elabora());
    EXPECT_DOUBLE_EQ(m.Interesse(), 904.31);
    EXPECT_DOUBLE_EQ(m.rstInteresse()[4].Capitale, 10637.64);
}

TEST_F(DatiRealiTest, RivalutazioneMensileConInteressiDal1947)
{
    // Checked against an independent python3 run over the same CSV files (exact fractions):
    // 957 months (29,127 days); at each month's end the capital is revalued from January 1947
    // by the 3-decimal coefficient of that whole span (the linking chain rounded to 8
    // decimals at each step, 1.0009 from February 1992); a month's revaluation is the step
    // from the month before; legal interest on the capital revalued to the month's start,
    // split at every rate change. Interest 60,885.17; the last month ends on the one-shot
    // 61,227.00 with a step of +352.00 (the index rose in September 2026).
    m.setScheda(kSchedaRivalutazione);
    m.setIndiceRivalutazione(kIndiceCostoVita);
    m.setRivalutazioneInteresse(kInteresseMensile);
    m.setCapitale(1000);
    m.setDecorrenza(QDate(1947, 1, 1));
    m.setScadenza(QDate(2026, 9, 30));
    ASSERT_TRUE(m.Elabora());
    const DettaglioInteresse& d = m.rstInteresse();
    // 957 months, December 1990 in two segments (the legal rate changed on the 16th).
    ASSERT_EQ(d.RecordCount(), 958);
    EXPECT_NEAR(m.Interesse(), 60885.17, 1e-6);
    EXPECT_NEAR(m.CapitaleRivalutato(), 122112.17, 1e-6);
    EXPECT_DOUBLE_EQ(m.Rivalutazione(), 60227.0);
    int giorni = 0;
    for (const RigaDettaglio& r : d)
        giorni += r.DiffGGDate;
    EXPECT_EQ(giorni, 29127);
    // January 1947: 30 days at 5 % on 1000.00 = 4.11. February 1992: 28.335 from January 1947,
    // on 28,261.00 revalued to the end of January.
    EXPECT_DOUBLE_EQ(d[0].Interesse, 4.11);
    EXPECT_DOUBLE_EQ(d[1].CoefficienteDiRivalutazione, 1.021);
    const RigaDettaglio& febbraio1992 = d[(1992 - 1947) * 12 + 1 + 1];   // after December 1990's extra segment
    EXPECT_EQ(febbraio1992.DescrizioneDecorrenza, QStringLiteral("2/1992"));
    EXPECT_DOUBLE_EQ(febbraio1992.CoefficienteDiRivalutazione, 28.335);
    EXPECT_NEAR(febbraio1992.Capitale, 28261.00, 1e-6);
    EXPECT_NEAR(febbraio1992.Rivalutazione, 74.00, 1e-6);
    EXPECT_NEAR(d[957].Rivalutazione, 352.00, 1e-6);
    EXPECT_NEAR(d[957].Totali, 122112.17, 1e-6);
    // December 1990: 15 days at 5 % on the capital of the month's start, then 16 days at 10 %.
    const RigaDettaglio& dicembre1990a = d[(1990 - 1947) * 12 + 11];
    const RigaDettaglio& dicembre1990b = d[(1990 - 1947) * 12 + 12];
    EXPECT_EQ(dicembre1990a.DescrizioneDecorrenza, QStringLiteral("12/1990"));
    EXPECT_EQ(dicembre1990b.DescrizioneDecorrenza, QStringLiteral("12/1990"));
    EXPECT_EQ(dicembre1990a.DiffGGDate, 15);
    EXPECT_EQ(dicembre1990b.DiffGGDate, 16);
    EXPECT_DOUBLE_EQ(dicembre1990a.Tasso, 5.0);
    EXPECT_DOUBLE_EQ(dicembre1990b.Tasso, 10.0);
    EXPECT_EQ(gfEsattoDaDouble(dicembre1990a.Interesse),
              gfArrotondaEsatto(gfEsattoDaDouble(dicembre1990a.Capitale) * 5 * 15 / 36500, 2));
    EXPECT_EQ(gfEsattoDaDouble(dicembre1990b.Interesse),
              gfArrotondaEsatto(gfEsattoDaDouble(dicembre1990b.Capitale) * 10 * 16 / 36500, 2));
    EXPECT_TRUE(p->messaggi.isEmpty());
}
