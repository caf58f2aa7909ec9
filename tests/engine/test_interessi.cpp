// Legal and conventional interest (modes 1 and 2), capitalisation and further damage.
#include "support/StampaTesti.h"
#include "FixtureMotore.h"

#include "comune/StatoProcesso.h"
#include "engine/BusinessRoulesManager.h"
#include "support/PresentatoreScript.h"

#include <gtest/gtest.h>

namespace {

// A row as the rates apply: its first counted day (the row prints the day before, the
// period's start) and its last.
struct RigaAttesa {
    QDate primoGiorno, scadenza;
    double tasso;
    int giorni;
    // The capital is the one this row's interest is computed on, before that interest is added to
    // it.
    double capitale, interesse;
};

// A failed ASSERT in this helper leaves only the helper, so a wrong row count skips the row checks
// here while the calling test goes on to its totals.
void confronta(const DettaglioInteresse& d, const std::vector<RigaAttesa>& attese)
{
    EXPECT_EQ(d.tracciato(), DettaglioInteresse::Tracciato::Interessi);
    ASSERT_EQ(d.RecordCount(), static_cast<int>(attese.size()));
    for (int i = 0; i < d.RecordCount(); ++i) {
        const RigaAttesa& e = attese[static_cast<size_t>(i)];
        EXPECT_EQ(d[i].ID_StampaDettaglio, 1);
        EXPECT_EQ(d[i].Decorrenza, e.primoGiorno.addDays(-1)) << "riga " << i;
        // Because the printed start is the day before the first counted one, the plain difference
        // of dates counts both ends: 31/12/2000 to 31/12/2001 gives 365.
        EXPECT_EQ(d[i].DiffGGDate, d[i].Decorrenza.daysTo(d[i].Scadenza)) << "riga " << i;
        EXPECT_EQ(d[i].Scadenza, e.scadenza) << "riga " << i;
        EXPECT_DOUBLE_EQ(d[i].Tasso, e.tasso) << "riga " << i;
        EXPECT_EQ(d[i].DiffGGDate, e.giorni) << "riga " << i;
        // With capitalisation the capital is a running sum of rounded amounts, so it may differ
        // from the literal in its last bits; hence a tolerance far below a cent.
        EXPECT_NEAR(d[i].Capitale, e.capitale, 1e-9) << "riga " << i;
        EXPECT_DOUBLE_EQ(d[i].Interesse, e.interesse) << "riga " << i;
    }
}

// The base request is 1000.00 over the whole of 2001, without capitalisation or further damage.
// Each test changes only what it is about and then runs Elabora.
class InteresseLegaleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The base request meets only the 3.5 % rate. Moving its end into 2002 brings in the 3 %.
        fixture::tassiLegali(a, {{QDate(1990, 12, 16), 10}, {QDate(2001, 1, 1), 3.5}, {QDate(2002, 1, 1), 3}});
        // Only December 2000 and December 2001 have an index, so a request for further damage that
        // ends later finds none for its end.
        fixture::indice(a, 2000, 12, 100.0);
        fixture::indice(a, 2001, 12, 101.0);
        p = std::make_unique<PresentatoreScript>();
        m.setScheda(kSchedaInteresseLegale);
        m.setCapitale(1000.0);
        // The start day itself earns nothing: the count runs from 1 January, which makes 365 days
        // and not 366.
        m.setDecorrenza(QDate(2000, 12, 31));
        m.setScadenza(QDate(2001, 12, 31));
        m.setDuraraGiorniAnno(kAnnoCivile);
    }
    ArchivioTemporaneo a;
    std::unique_ptr<PresentatoreScript> p;
    BusinessRoulesManager m;
};

}  // namespace

TEST_F(InteresseLegaleTest, AnnoInteroSenzaCapitalizzazione)
{
    ASSERT_TRUE(m.Elabora());
    confronta(m.rstInteresse(), {{QDate(2001, 1, 1), QDate(2001, 12, 31), 3.5, 365, 1000.0, 35.0}});
    EXPECT_DOUBLE_EQ(m.Interesse(), 35.0);
    EXPECT_DOUBLE_EQ(m.MaggiorDanno(), 0.0);
    EXPECT_DOUBLE_EQ(m.CapitaleRivalutato(), 1035.0);
    EXPECT_TRUE(p->messaggi.isEmpty());
}

TEST_F(InteresseLegaleTest, CapitalizzazioneTrimestrale)
{
    m.setAnatocismo(kAnatocismoTrimestrale);
    ASSERT_TRUE(m.Elabora());
    // Each quarter's interest joins the capital of the next: 90 x 1000 x 3.5% / 365 = 8.63 ...
    confronta(m.rstInteresse(), {{QDate(2001, 1, 1), QDate(2001, 3, 31), 3.5, 90, 1000.0, 8.63},
                                 {QDate(2001, 4, 1), QDate(2001, 6, 30), 3.5, 91, 1008.63, 8.80},
                                 {QDate(2001, 7, 1), QDate(2001, 9, 30), 3.5, 92, 1017.43, 8.98},
                                 {QDate(2001, 10, 1), QDate(2001, 12, 31), 3.5, 92, 1026.41, 9.05}});
    // The total is the sum of the rounded quarters, 8.63 + 8.80 + 8.98 + 9.05.
    EXPECT_DOUBLE_EQ(m.Interesse(), 35.46);
    EXPECT_DOUBLE_EQ(m.CapitaleRivalutato(), 1035.46);
}

TEST_F(InteresseLegaleTest, CapitalizzazioneSemestraleEAnnuale)
{
    m.setAnatocismo(kAnatocismoSemestrale);
    // The rate changes on 1 January 2002, which is also where a half-year begins, so the change
    // adds no row of its own.
    m.setScadenza(QDate(2002, 12, 31));
    ASSERT_TRUE(m.Elabora());
    // 181 x 1000 x 3.5% / 365 = 17.36; 184 x 1017.36 x 3.5% / 365 = 17.95; then 3 % on 1035.31 ...
    confronta(m.rstInteresse(), {{QDate(2001, 1, 1), QDate(2001, 6, 30), 3.5, 181, 1000.0, 17.36},
                                 {QDate(2001, 7, 1), QDate(2001, 12, 31), 3.5, 184, 1017.36, 17.95},
                                 {QDate(2002, 1, 1), QDate(2002, 6, 30), 3.0, 181, 1035.31, 15.40},
                                 {QDate(2002, 7, 1), QDate(2002, 12, 31), 3.0, 184, 1050.71, 15.89}});
    // The same instance runs again with one setting changed. The exact row count in the comparison
    // shows that the new rows replace those of the first run.
    m.setAnatocismo(kAnatocismoAnnuale);
    ASSERT_TRUE(m.Elabora());
    confronta(m.rstInteresse(), {{QDate(2001, 1, 1), QDate(2001, 12, 31), 3.5, 365, 1000.0, 35.0},
                                 {QDate(2002, 1, 1), QDate(2002, 12, 31), 3.0, 365, 1035.0, 31.05}});
}

TEST_F(InteresseLegaleTest, CambioDiTassoDivideIlPeriodo)
{
    m.setDecorrenza(QDate(2001, 7, 1));
    m.setScadenza(QDate(2002, 6, 30));
    ASSERT_TRUE(m.Elabora());
    // 183 x 1000 x 3.5% / 365 = 17.547 -> 17.55; 181 x 1000 x 3% / 365 = 14.876 -> 14.88
    confronta(m.rstInteresse(), {{QDate(2001, 7, 2), QDate(2001, 12, 31), 3.5, 183, 1000.0, 17.55},
                                 {QDate(2002, 1, 1), QDate(2002, 6, 30), 3.0, 181, 1000.0, 14.88}});
    // Each row is rounded before the sum: 17.55 + 14.88 = 32.43, whereas the unrounded amounts,
    // 17.5479 + 14.8767, would give 32.42.
    EXPECT_DOUBLE_EQ(m.Interesse(), 32.43);
}

TEST(InteresseLegale, CambioDentroIlTrimestreAspettaLaFineDelTrimestre)
{
    ArchivioTemporaneo a;
    // The rate changes on 16 December, inside a quarter. If the first piece joined the capital at
    // once, the second would earn 16 x 1007.29 x 10% / 365 = 4.42 instead of 4.38.
    fixture::tassiLegali(a, {{QDate(2001, 1, 1), 3.5}, {QDate(2001, 12, 16), 10}});
    PresentatoreScript p;
    BusinessRoulesManager m;
    m.setScheda(kSchedaInteresseLegale);
    m.setCapitale(1000.0);
    m.setDecorrenza(QDate(2001, 9, 30));
    m.setScadenza(QDate(2002, 3, 31));
    m.setDuraraGiorniAnno(kAnnoCivile);
    m.setAnatocismo(kAnatocismoTrimestrale);
    ASSERT_TRUE(m.Elabora());
    // The piece cut at 15/12 waits; both pieces join the capital at 31/12: 1000 + 7.29 + 4.38.
    confronta(m.rstInteresse(), {{QDate(2001, 10, 1), QDate(2001, 12, 15), 3.5, 76, 1000.0, 7.29},
                                 {QDate(2001, 12, 16), QDate(2001, 12, 31), 10.0, 16, 1000.0, 4.38},
                                 {QDate(2002, 1, 1), QDate(2002, 3, 31), 10.0, 90, 1011.67, 24.95}});
    EXPECT_DOUBLE_EQ(m.Interesse(), 36.62);
}

TEST(InteresseLegale, AnnoCommerciale)
{
    ArchivioTemporaneo a;
    fixture::tassiLegali(a, {{QDate(2001, 1, 1), 10}});
    PresentatoreScript p;
    BusinessRoulesManager m;
    m.setScheda(kSchedaInteresseLegale);
    m.setCapitale(1200.0);
    m.setDecorrenza(QDate(2001, 3, 31));
    m.setScadenza(QDate(2001, 4, 30));
    // The 30 days of April over 360 give 1200 x 10% x 30 / 360 = 10.00; over 365 they would give
    // 9.86.
    m.setDuraraGiorniAnno(kAnnoCommerciale);
    ASSERT_TRUE(m.Elabora());
    EXPECT_DOUBLE_EQ(m.Interesse(), 10.0);
    EXPECT_EQ(m.rstInteresse()[0].DiffGGDate, 30);
}

// The request ends on the last day of the last quarter of 2099, so the split into quarters has to
// stop there without needing a following one.
TEST(InteresseLegale, OltreLUltimoPeriodoDel2099IlCalcoloTermina)
{
    ArchivioTemporaneo a;
    fixture::tassiLegali(a, {{QDate(1942, 4, 21), 5}});
    PresentatoreScript p;
    BusinessRoulesManager m;
    m.setScheda(kSchedaInteresseLegale);
    m.setCapitale(1000.0);
    m.setDecorrenza(QDate(2098, 12, 15));
    m.setScadenza(QDate(2099, 12, 31));
    m.setDuraraGiorniAnno(kAnnoCivile);
    m.setAnatocismo(kAnatocismoTrimestrale);
    ASSERT_TRUE(m.Elabora());
    const DettaglioInteresse& d = m.rstInteresse();
    int giorni = 0;
    for (const RigaDettaglio& r : d) {
        giorni += r.DiffGGDate;
        EXPECT_DOUBLE_EQ(r.Tasso, 5.0);
    }
    // 16 days from 16 to 31 December 2098, plus the 365 of 2099.
    EXPECT_EQ(giorni, 381);
    EXPECT_EQ(d[d.RecordCount() - 1].Scadenza, QDate(2099, 12, 31));
}

TEST_F(InteresseLegaleTest, MaggiorDannoMinoreDiCapitalePiuInteressiValeZero)
{
    m.setTipoMaggiorDanno(kMaggiorDannoCostoVita);
    ASSERT_TRUE(m.Elabora());
    // Revaluation 100 -> 101 gives 1010.00, less than 1035.00.
    EXPECT_DOUBLE_EQ(m.MaggiorDanno(), 0.0);
    EXPECT_DOUBLE_EQ(m.CapitaleRivalutato(), 1035.0);
    // The coefficient is still reported, 101 / 100, even when the further damage comes to nothing.
    EXPECT_DOUBLE_EQ(m.CoefficienteDiRivalutazione(), 1.01);
    EXPECT_EQ(m.IndiceRivalutazione(), kIndiceCostoVita);
}

TEST_F(InteresseLegaleTest, MaggiorDannoEccedenzaDellaRivalutazione)
{
    // The index now goes from 100 to 110, so the revalued capital is 1100.00 and exceeds capital
    // plus interest by 1100 - 1035 = 65.
    ASSERT_TRUE(a.esegui(QStringLiteral("UPDATE IndicePercentuale SET Percentuale = 110 WHERE Anno = 2001")));
    m.setTipoMaggiorDanno(kMaggiorDannoScalaMobile);
    // Left over from the revaluation mode: the further damage is the full revaluation all the same.
    m.setApplicaRivalutazioneParziale(true);
    // Were the 50 % applied, the revalued capital would be 1050.00 and the further damage 15.00
    // instead of 65.00.
    m.setPercentualeRivalutazioneParziale(50);
    ASSERT_TRUE(m.Elabora());
    EXPECT_DOUBLE_EQ(m.MaggiorDanno(), 65.0);
    EXPECT_DOUBLE_EQ(m.CapitaleRivalutato(), 1100.0);
    EXPECT_DOUBLE_EQ(m.Interesse(), 35.0);
    EXPECT_EQ(m.IndiceRivalutazione(), kIndiceCostoVita) << "la richiesta resta quella data";
    // This figure is the whole revalued capital, not the excess over capital and interest that
    // MaggiorDanno returns.
    EXPECT_EQ(m.Risultato().rivalutazioneMaggiorDanno, 1100);
}

TEST_F(InteresseLegaleTest, MaggiorDannoConIndiceMancanteRifiutato)
{
    // The end moves to December 2002, which has no index, while the legal rates still cover it:
    // 35.00 for 2001 and 30.00 for 2002.
    m.setScadenza(QDate(2002, 12, 31));
    m.setTipoMaggiorDanno(kMaggiorDannoCostoVita);
    ASSERT_TRUE(m.Elabora()) << "gli interessi restano validi";
    // The count is asserted first because the next check reads the first message, which would not
    // exist in an empty list.
    ASSERT_EQ(p->messaggi.size(), 1);
    EXPECT_TRUE(p->messaggi[0].testo.startsWith(QStringLiteral("Indice ISTAT della Scadenza non presente in archivio.")));
    EXPECT_TRUE(m.Risultato().indiceMancante);
    EXPECT_DOUBLE_EQ(m.MaggiorDanno(), 0.0);
    EXPECT_DOUBLE_EQ(m.Interesse(), 65.0);
    EXPECT_DOUBLE_EQ(m.CapitaleRivalutato(), 1065.0);
}

// --- Conventional interest ---

namespace {
// Type 10 has rates from July 2001, type 11 has none, and type 12 is used with a fixed rate given
// by the request. The base request uses type 10.
class InteresseConvenzionaleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fixture::tipo(a, fixture::Tipo{10, QStringLiteral("Prime")});
        fixture::periodo(a, 10, QDate(2001, 7, 1), 8);
        // This rate starts the day after the base request ends, so no row may show it.
        fixture::periodo(a, 10, QDate(2002, 1, 1), 6);
        fixture::tipo(a, fixture::Tipo{11, QStringLiteral("Vuoto")});
        fixture::tipo(a, fixture::Tipo{12, QStringLiteral("Fisso"), false, true});
        p = std::make_unique<PresentatoreScript>();
        m.setScheda(kSchedaInteresseConvenzionale);
        m.setCapitale(1000.0);
        m.setDecorrenza(QDate(2000, 12, 31));
        m.setScadenza(QDate(2001, 12, 31));
        m.setDuraraGiorniAnno(kAnnoCivile);
        m.setID_TassoInteresse(10);
    }
    ArchivioTemporaneo a;
    std::unique_ptr<PresentatoreScript> p;
    BusinessRoulesManager m;
};
}  // namespace

TEST_F(InteresseConvenzionaleTest, PrimaDelPrimoPeriodoTassoZero)
{
    // The days before the first rate are kept as a row at zero instead of being dropped, so the
    // rows still cover all 365 days.
    ASSERT_TRUE(m.Elabora());
    // 184 x 1000 x 8% / 365 = 40.33
    confronta(m.rstInteresse(), {{QDate(2001, 1, 1), QDate(2001, 6, 30), 0.0, 181, 1000.0, 0.0},
                                 {QDate(2001, 7, 1), QDate(2001, 12, 31), 8.0, 184, 1000.0, 40.33}});
    EXPECT_DOUBLE_EQ(m.CapitaleRivalutato(), 1040.33);
}

TEST_F(InteresseConvenzionaleTest, TassoFissoUnaRigaPerPeriodoDiCapitalizzazione)
{
    m.setTipoTasso(true, false);
    m.setID_TassoInteresse(12);
    // Type 12 has no periods in the archive, so the 5 % can come only from this value.
    m.setValoreTassoFisso(5);
    m.setAnatocismo(kAnatocismoSemestrale);
    ASSERT_TRUE(m.Elabora());
    // 181 x 1000 x 5% / 365 = 24.79; 184 x 1024.79 x 5% / 365 = 25.83
    confronta(m.rstInteresse(), {{QDate(2001, 1, 1), QDate(2001, 6, 30), 5.0, 181, 1000.0, 24.79},
                                 {QDate(2001, 7, 1), QDate(2001, 12, 31), 5.0, 184, 1024.79, 25.83}});
}

// A type with no rates at all stops the calculation, unlike type 10, whose uncovered first
// half-year merely counts at zero.
TEST_F(InteresseConvenzionaleTest, TipoSenzaTassiRifiutato)
{
    m.setID_TassoInteresse(11);
    EXPECT_FALSE(m.Elabora());
    ASSERT_EQ(p->messaggi.size(), 1);
    EXPECT_EQ(p->messaggi[0].testo, QStringLiteral("Attenzione!!! Non sono stati inseriti tassi per la tipologia selezionata.\n"
                                                   "Impossibile effettuare il calcolo richiesto."));
    EXPECT_EQ(p->messaggi[0].stile, vbCritical);
}
