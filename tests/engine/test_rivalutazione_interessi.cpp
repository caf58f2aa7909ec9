// Revaluation with interest (mode 0 with an interest option): periods, rate segments, the
// four bases, and each period revalued from the start date so that the last one ends on the
// one-shot revaluation.
#include "support/StampaTesti.h"
#include "FixtureMotore.h"

#include "comune/StatoProcesso.h"
#include "engine/BusinessRoulesManager.h"
#include "support/PresentatoreScript.h"

#include <gtest/gtest.h>

namespace {

// Fills in the fields the tests share and returns the same manager, not a copy, so that Elabora
// can be chained. What it does not set, such as an imposed rate, keeps its earlier value. The
// capital is always 1000, on which the worked figures below rest.
BusinessRoulesManager& richiesta(BusinessRoulesManager& m, const QDate& decorrenza, const QDate& scadenza, int32_t modo)
{
    m.setScheda(kSchedaRivalutazione);
    m.setIndiceRivalutazione(kIndiceCostoVita);
    m.setCapitale(1000.0);
    m.setDecorrenza(decorrenza);
    m.setScadenza(scadenza);
    m.setRivalutazioneInteresse(modo);
    return m;
}

}  // namespace

TEST(RivalutazioneInteressi, MensileSulCapitaleRivalutatoDallaDecorrenza)
{
    // Archive first, then presenter, then manager: the manager is destroyed before the two things
    // it works with.
    ArchivioTemporaneo a;
    fixture::tassiLegali(a, {{QDate(2001, 1, 1), 3.5}});
    fixture::indice(a, 2001, 1, 100.0);
    fixture::indice(a, 2001, 2, 110.0);
    fixture::indice(a, 2001, 3, 123.456);
    PresentatoreScript p;
    BusinessRoulesManager m;
    ASSERT_TRUE(richiesta(m, QDate(2001, 1, 15), QDate(2001, 3, 10), kInteresseMensile).Elabora());

    const DettaglioInteresse& d = m.rstInteresse();
    EXPECT_EQ(d.tracciato(), DettaglioInteresse::Tracciato::Rivalutazione);
    ASSERT_EQ(d.RecordCount(), 3);
    struct Attesa {
        const char* descrizione;
        QDate decorrenza, scadenza;
        int giorni;
        double indiceDa, indiceA, coefficiente, capitale, rivalutazione, interesse, totali;
    };
    // Each month's end revalues the capital from the start date: 110 / 100 = 1.100 -> 1100.00,
    // 123.456 / 100 = 1.23456 -> 1.235 -> 1235.00 (the one-shot result); a month's revaluation
    // is the step between them. Interest at 3.5 % on the capital revalued to the month's start:
    // 16 x 1000 x 3.5 / 36500 = 1.53, 28 x 1000 ... = 2.68, 10 x 1100 ... = 1.05.
    const Attesa attese[] = {
        {"1/2001", QDate(2001, 1, 15), QDate(2001, 1, 31), 16, 100, 100, 1.0, 1000, 0, 1.53, 1001.53},
        {"2/2001", QDate(2001, 1, 31), QDate(2001, 2, 28), 28, 100, 110, 1.1, 1000, 100, 2.68, 1104.21},
        {"3/2001", QDate(2001, 2, 28), QDate(2001, 3, 10), 10, 100, 123.456, 1.235, 1100, 135.0, 1.05, 1240.26},
    };
    // Adds up the days of the rows. Each row starts on the date the previous one ends and counts
    // the difference, so 16 + 28 + 10 must equal the 54 days of the whole span.
    int giorni = 0;
    for (int i = 0; i < 3; ++i) {
        const Attesa& e = attese[i];
        const RigaDettaglio& r = d[i];
        EXPECT_EQ(r.DescrizioneDecorrenza, QString::fromLatin1(e.descrizione));
        EXPECT_EQ(r.Decorrenza, e.decorrenza) << i;
        EXPECT_EQ(r.Scadenza, e.scadenza) << i;
        EXPECT_EQ(r.DiffGGDate, e.giorni) << i;
        EXPECT_EQ(r.DiffGGAnno, 365);
        // The starting index is January's 100 on all rows, because a month is measured from the
        // start date and not from the month before.
        EXPECT_DOUBLE_EQ(r.IndiceDecorrenza, e.indiceDa) << i;
        EXPECT_DOUBLE_EQ(r.IndiceScadenza, e.indiceA) << i;
        EXPECT_DOUBLE_EQ(r.CoefficienteDiRivalutazione, e.coefficiente) << i;
        // The capital column excludes accrued interest: March starts from 1100, not from 1104.21,
        // so interest earns no interest.
        EXPECT_DOUBLE_EQ(r.Capitale, e.capitale) << i;
        EXPECT_NEAR(r.Rivalutazione, e.rivalutazione, 1e-9) << i;
        EXPECT_DOUBLE_EQ(r.Interesse, e.interesse) << i;
        // Running total: 1000 + 1.53 = 1001.53, then + 100 + 2.68 = 1104.21, then + 135 + 1.05 =
        // 1240.26.
        EXPECT_NEAR(r.Totali, e.totali, 1e-9) << i;
        EXPECT_DOUBLE_EQ(r.Tasso, 3.5);
        giorni += r.DiffGGDate;
    }
    EXPECT_EQ(giorni, QDate(2001, 1, 15).daysTo(QDate(2001, 3, 10)));
    // The sum of the rounded rows, 1.53 + 2.68 + 1.05, so the printed column adds up to the total.
    EXPECT_NEAR(m.Interesse(), 5.26, 1e-9);
    // Here the revalued capital includes the interest: 1000 + 235 + 5.26.
    EXPECT_NEAR(m.CapitaleRivalutato(), 1240.26, 1e-9);
    EXPECT_NEAR(m.Rivalutazione(), 235.0, 1e-9);
    EXPECT_TRUE(p.messaggi.isEmpty());
}

TEST(RivalutazioneInteressi, OgniMeseRivalutaDallaDecorrenzaSenzaCorrezioni)
{
    ArchivioTemporaneo a;
    // A zero rate keeps interest out, so the totals show the revaluation steps alone.
    fixture::tassiLegali(a, {{QDate(1942, 4, 21), 0}});
    fixture::indice(a, 2001, 1, 100.0);
    fixture::indice(a, 2001, 2, 101.0);
    fixture::indice(a, 2001, 3, 101.04);
    fixture::indice(a, 2001, 4, 101.08);
    PresentatoreScript p;
    BusinessRoulesManager m;
    // The start is the last day of January, so the January period has no days; the rows begin with
    // February.
    ASSERT_TRUE(richiesta(m, QDate(2001, 1, 31), QDate(2001, 4, 30), kInteresseMensile).Elabora());
    // From January: 1.010, 1.0104 -> 1.010, 1.0108 -> 1.011. Chaining the months (1.010, 1.000,
    // 1.000) would give 1010.00 and need an 1.00 correction; from the start date the steps are
    // 10, 0, 1 and the last capital is the one-shot 1011.00.
    const DettaglioInteresse& d = m.rstInteresse();
    ASSERT_EQ(d.RecordCount(), 3) << "il primo periodo, vuoto, non scrive righe";
    const double rivalutazioni[] = {10.0, 0.0, 1.0};
    const double totali[] = {1010.0, 1010.0, 1011.0};
    const double coefficienti[] = {1.010, 1.010, 1.011};
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(d[i].Rivalutazione, rivalutazioni[i]) << i;
        EXPECT_DOUBLE_EQ(d[i].Totali, totali[i]) << i;
        EXPECT_DOUBLE_EQ(d[i].CoefficienteDiRivalutazione, coefficienti[i]) << i;
        // Stays at January's index, which is what keeps the rounding of one month from carrying
        // into the next.
        EXPECT_DOUBLE_EQ(d[i].IndiceDecorrenza, 100.0) << i;
    }
    EXPECT_DOUBLE_EQ(m.CapitaleRivalutato(), 1011.0);
}

TEST(RivalutazioneInteressi, AnnualeUnaRigaPerAnno)
{
    ArchivioTemporaneo a;
    fixture::tassiLegali(a, {{QDate(1999, 1, 1), 2.5}, {QDate(2001, 1, 1), 3.5}});
    // Only the start month and the month that closes each yearly period need an index. Equal
    // values keep the revaluation at zero, so interest is always on 1000.
    fixture::indice(a, 1999, 7, 100.0);
    fixture::indice(a, 1999, 12, 100.0);
    fixture::indice(a, 2000, 12, 100.0);
    fixture::indice(a, 2001, 6, 100.0);
    PresentatoreScript p;
    BusinessRoulesManager m;
    ASSERT_TRUE(richiesta(m, QDate(1999, 7, 1), QDate(2001, 6, 30), kInteresseAnnuale).Elabora());
    const DettaglioInteresse& d = m.rstInteresse();
    // One row for each calendar year touched, the first and last being partial years.
    ASSERT_EQ(d.RecordCount(), 3);
    EXPECT_EQ(d[0].DescrizioneDecorrenza, QStringLiteral("1999"));
    EXPECT_EQ(d[0].Scadenza, QDate(1999, 12, 31));
    EXPECT_EQ(d[1].DescrizioneDecorrenza, QStringLiteral("2000"));
    EXPECT_EQ(d[1].Scadenza, QDate(2000, 12, 31));
    EXPECT_EQ(d[2].DescrizioneDecorrenza, QStringLiteral("2001"));
    EXPECT_EQ(d[2].Scadenza, QDate(2001, 6, 30));
    // 2000 has 366 days: 366 x 1000 x 2.5 / 36500 = 25.07. In 2001 the rate of 31/12/2000
    // ends that same day: an empty segment, then 181 days at 3.5 % from 01/01/2001. The row
    // keeps its period's own dates.
    EXPECT_EQ(d[1].DiffGGDate, 366);
    EXPECT_DOUBLE_EQ(d[1].Interesse, 25.07);
    // The row starts at the end of 2000 although its 3.5 % begins on 1 January: days are counted
    // as a date difference, so 31 December itself is not counted again.
    EXPECT_EQ(d[2].Decorrenza, QDate(2000, 12, 31));
    EXPECT_DOUBLE_EQ(d[2].Tasso, 3.5);
    EXPECT_EQ(d[2].DiffGGDate, 181);
    EXPECT_DOUBLE_EQ(d[2].Interesse, 17.36);
}

TEST(RivalutazioneInteressi, CambioDiTassoDentroLAnnoEAnnoDi365Giorni)
{
    ArchivioTemporaneo a;
    // The new rate starts on 16 December 1990, so the old one is good through the 15th, where the
    // first segment has to close.
    fixture::tassiLegali(a, {{QDate(1942, 4, 21), 5}, {QDate(1990, 12, 16), 10}});
    fixture::indice(a, 1989, 12, 100.0);
    fixture::indice(a, 1990, 12, 100.0);
    fixture::indice(a, 1991, 12, 100.0);
    PresentatoreScript p;
    BusinessRoulesManager m;
    ASSERT_TRUE(richiesta(m, QDate(1989, 12, 31), QDate(1991, 12, 31), kInteresseAnnuale).Elabora());
    const DettaglioInteresse& d = m.rstInteresse();
    // Starting on 31 December leaves 1989 without days and without a row. The three rows are two
    // for 1990 and one for 1991.
    ASSERT_EQ(d.RecordCount(), 3);
    // 1990 prints as its two segments, each recomputable from its own row: 349 days at 5 %
    // (1000 x 5 x 349 / 36500 = 47.81) and 16 at 10 % (4.38); the revaluation closes the year.
    EXPECT_EQ(d[0].Decorrenza, QDate(1989, 12, 31));
    EXPECT_EQ(d[0].Scadenza, QDate(1990, 12, 15));
    EXPECT_DOUBLE_EQ(d[0].Tasso, 5.0);
    EXPECT_EQ(d[0].DiffGGDate, 349);
    EXPECT_DOUBLE_EQ(d[0].Interesse, 47.81);
    EXPECT_DOUBLE_EQ(d[0].Rivalutazione, 0.0);
    // The second segment starts on the very date the first one ends, so 349 + 16 gives 365 with no
    // day lost or doubled.
    EXPECT_EQ(d[1].Decorrenza, QDate(1990, 12, 15));
    EXPECT_EQ(d[1].Scadenza, QDate(1990, 12, 31));
    EXPECT_DOUBLE_EQ(d[1].Tasso, 10.0);
    EXPECT_EQ(d[1].DiffGGDate, 16);
    EXPECT_DOUBLE_EQ(d[1].Interesse, 4.38);
    EXPECT_EQ(d[0].DescrizioneDecorrenza, d[1].DescrizioneDecorrenza);
    // A whole year at one rate: 1000 x 10 %.
    EXPECT_DOUBLE_EQ(d[2].Interesse, 100.0);
    // 47.81 + 4.38 + 100.00, the sum of the three rows.
    EXPECT_DOUBLE_EQ(m.Interesse(), 152.19);

    // An imposed rate replaces those of the archive, so the 1990 change no longer splits the year:
    // two rows remain, each 1000 x 7 % = 70.00.
    m.setValoreTassoImposto(7);
    ASSERT_TRUE(m.Elabora());
    ASSERT_EQ(m.rstInteresse().RecordCount(), 2);
    EXPECT_EQ(m.rstInteresse()[0].Decorrenza, QDate(1989, 12, 31)) << "il tasso imposto non divide mai";
    EXPECT_DOUBLE_EQ(m.rstInteresse()[0].Interesse, 70.0);
    EXPECT_DOUBLE_EQ(m.Interesse(), 140.0);
}

TEST(RivalutazioneInteressi, DueCambiDiTassoNelloStessoMeseContanoOgniGiorno)
{
    ArchivioTemporaneo a;
    // Zero rates before and after isolate the middle segment: any day assigned to the wrong
    // segment changes the interest by exactly 1.00.
    fixture::tassiLegali(a, {{QDate(1942, 4, 21), 0}, {QDate(2001, 3, 5), 36.5}, {QDate(2001, 3, 20), 0}});
    fixture::indice(a, 2001, 2, 100.0);
    fixture::indice(a, 2001, 3, 100.0);
    PresentatoreScript p;
    BusinessRoulesManager m;
    ASSERT_TRUE(richiesta(m, QDate(2001, 2, 28), QDate(2001, 3, 31), kInteresseMensile).Elabora());
    // 36.5 % on 1000 is 1.00 a day; it is in force from 5 to 19 March: 15 days. March prints
    // as three segments of 4, 15 and 12 days.
    const DettaglioInteresse& d = m.rstInteresse();
    ASSERT_EQ(d.RecordCount(), 3);
    EXPECT_DOUBLE_EQ(m.Interesse(), 15.0);
    // 4 + 15 + 12: a second change within one month must not drop or repeat days.
    EXPECT_EQ(d[0].DiffGGDate + d[1].DiffGGDate + d[2].DiffGGDate, 31);
    EXPECT_EQ(d[1].DiffGGDate, 15);
    EXPECT_DOUBLE_EQ(d[1].Interesse, 15.0);
    // The segment opens on the 4th, the day before the rate takes effect, because the difference
    // 19 - 4 gives the 15 days in force.
    EXPECT_EQ(d[1].Decorrenza, QDate(2001, 3, 4));
    EXPECT_EQ(d[1].Scadenza, QDate(2001, 3, 19));
}

TEST(RivalutazioneInteressi, CapitaleTotalmenteRivalutatoSenzaRighe)
{
    ArchivioTemporaneo a;
    fixture::tassiLegali(a, {{QDate(1999, 1, 1), 2.5}, {QDate(2001, 1, 1), 3.5}});
    // Two indices suffice: this option revalues once over the whole span and looks up no month in
    // between, unlike the monthly and yearly ones.
    fixture::indice(a, 2000, 1, 100.0);
    fixture::indice(a, 2001, 12, 105.0);
    PresentatoreScript p;
    BusinessRoulesManager m;
    ASSERT_TRUE(richiesta(m, QDate(2000, 1, 1), QDate(2001, 12, 31), kInteresseTotalmenteRivalutato).Elabora());
    // On 1050.00: 365 days at 2.5 % (26.25), then a whole year at 3.5 % (36.75).
    EXPECT_EQ(m.rstInteresse().RecordCount(), 0);
    EXPECT_DOUBLE_EQ(m.Interesse(), 63.0);
    // The full revalued capital is the base from the first day: 1000 x 1.05 = 1050.00, plus 63.00
    // of interest.
    EXPECT_DOUBLE_EQ(m.CapitaleRivalutato(), 1113.0);
    EXPECT_DOUBLE_EQ(m.Rivalutazione(), 50.0);
}

TEST(RivalutazioneInteressi, IndiceMedioSullaMetaDellaRivalutazione)
{
    ArchivioTemporaneo a;
    fixture::tassiLegali(a, {{QDate(1999, 1, 1), 2.5}, {QDate(2001, 1, 1), 3.5}});
    fixture::indice(a, 2000, 1, 100.0);
    // The full coefficient is 1.200; interest uses the midpoint between 1 and 1.200, that is
    // 1.100.
    fixture::indice(a, 2001, 1, 120.0);
    PresentatoreScript p;
    BusinessRoulesManager m;
    ASSERT_TRUE(richiesta(m, QDate(2000, 1, 1), QDate(2001, 1, 1), kInteresseIndiceMedio).Elabora());
    // Base 1000 x 1.100 = 1100.00: 365 days at 2.5 % (27.50) and 1 at 3.5 % (0.11).
    EXPECT_EQ(m.rstInteresse().RecordCount(), 0);
    EXPECT_DOUBLE_EQ(m.Interesse(), 27.61);
    // The halving concerns only the interest base: the revaluation itself stays whole at 200.00,
    // so the total is 1000 + 200 + 27.61.
    EXPECT_DOUBLE_EQ(m.Rivalutazione(), 200.0);
    EXPECT_DOUBLE_EQ(m.CapitaleRivalutato(), 1227.61);
}

TEST(RivalutazioneInteressi, SenzaInteressiNessunaRiga)
{
    ArchivioTemporaneo a;
    // No legal rates are stored: a run without interest must not need them.
    fixture::indice(a, 2000, 1, 100.0);
    fixture::indice(a, 2001, 1, 120.0);
    PresentatoreScript p;
    BusinessRoulesManager m;
    ASSERT_TRUE(richiesta(m, QDate(2000, 1, 1), QDate(2001, 1, 1), kInteresseNonCalcolato).Elabora());
    EXPECT_EQ(m.rstInteresse().RecordCount(), 0);
    EXPECT_DOUBLE_EQ(m.CapitaleRivalutato(), 1200.0);
    // Zero is not the same as kInteresseNonCalcolato: "no interest" has to be chosen explicitly,
    // and an unset option is refused.
    richiesta(m, QDate(2000, 1, 1), QDate(2001, 1, 1), 0);
    EXPECT_FALSE(m.Elabora()) << "opzione interessi non impostata";
}
