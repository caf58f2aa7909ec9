// The year fraction of a run of days, and legal interest with the leap-year divisor: the
// days of a leap year over 366, the others over 365, the run split at 31 December.
#include "support/StampaTesti.h"
#include "FixtureMotore.h"

#include "engine/BusinessRoulesManager.h"
#include "engine/FrazioneAnno.h"
#include "support/PresentatoreScript.h"

#include <gtest/gtest.h>

TEST(FrazioneAnno, DivisoreDelleDurateDellAnno)
{
    struct Caso {
        QDate inizio, fine;
        int durata;
        Esatto frazione;
    };
    const Caso casi[] = {
        {QDate(2024, 1, 1), QDate(2024, 12, 31), kAnnoCivileBisestile, 1},
        {QDate(2024, 1, 1), QDate(2024, 12, 31), kAnnoCivile, gfFrazione(366, 365)},
        {QDate(2023, 1, 1), QDate(2023, 12, 31), kAnnoCivileBisestile, 1},
        // 184 days of 2023, 182 of 2024
        {QDate(2023, 7, 1), QDate(2024, 6, 30), kAnnoCivileBisestile, gfFrazione(184, 365) + gfFrazione(182, 366)},
        {QDate(2023, 7, 1), QDate(2024, 6, 30), kAnnoCommerciale, gfFrazione(366, 360)},
        // three years: 2023, the whole leap 2024, a day of 2025
        {QDate(2023, 12, 31), QDate(2025, 1, 1), kAnnoCivileBisestile, gfFrazione(1, 365) + 1 + gfFrazione(1, 365)},
        {QDate(2024, 2, 29), QDate(2024, 2, 29), kAnnoCivileBisestile, gfFrazione(1, 366)},
        {QDate(2024, 3, 1), QDate(2024, 2, 29), kAnnoCivileBisestile, 0},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(gfFrazioneAnno(c.inizio, c.fine, c.durata), c.frazione)
            << qPrintable(c.inizio.toString()) << ' ' << qPrintable(c.fine.toString()) << ' ' << c.durata;
}

// 10.000,00 at the legal rate (5 % in 2023, 2,5 % in 2024):
//   365: 500,00 + 366 × 10.000 × 2,5 / 100 / 365 = 250,68 → 750,68 (the help page's example)
//   366: 500,00 + 250,00 → 750,00
// and at 5 % from 01/07/2023 to 30/06/2024 in one period (the rate unchanged across the year):
//   366: 10.000 × 5 % × (184/365 + 182/366) = 500,6887 → 500,69;  365: 366/365 × 500 = 501,37
TEST(InteresseBisestile, GiorniDegliAnniBisestiliSu366)
{
    struct Caso {
        QDate decorrenza, scadenza;
        int durata;
        double interesse;
        int periodi;
    };
    const Caso casi[] = {
        {QDate(2022, 12, 31), QDate(2024, 12, 31), kAnnoCivile, 750.68, 2},
        {QDate(2022, 12, 31), QDate(2024, 12, 31), kAnnoCivileBisestile, 750.00, 2},
        {QDate(2023, 6, 30), QDate(2024, 6, 30), kAnnoCivileBisestile, 500.69, 1},
        {QDate(2023, 6, 30), QDate(2024, 6, 30), kAnnoCivile, 501.37, 1},
    };
    for (const Caso& c : casi) {
        ArchivioTemporaneo a;
        PresentatoreScript p;
        const bool unicoTasso = c.periodi == 1;
        if (unicoTasso)
            fixture::tassiLegali(a, {{QDate(2023, 1, 1), 5}, {QDate(2025, 1, 1), 2}});
        else
            fixture::tassiLegali(a, {{QDate(2023, 1, 1), 5}, {QDate(2024, 1, 1), 2.5}, {QDate(2025, 1, 1), 2}});
        BusinessRoulesManager m;
        m.setScheda(kSchedaInteresseLegale);
        m.setCapitale(10000.0);
        m.setDecorrenza(c.decorrenza);
        m.setScadenza(c.scadenza);
        m.setDuraraGiorniAnno(c.durata);
        ASSERT_TRUE(m.Elabora()) << c.durata;
        EXPECT_DOUBLE_EQ(m.Interesse(), c.interesse) << qPrintable(c.decorrenza.toString()) << ' ' << c.durata;
        EXPECT_EQ(m.rstInteresse().RecordCount(), c.periodi);
        EXPECT_TRUE(p.messaggi.isEmpty());
    }
}
