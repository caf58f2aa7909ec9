// The ISTAT update of a rent on the real indices of data/, checked by hand (python3
// fractions on data/foi_mensile.csv): the change to one decimal as ISTAT publishes it,
//   06/2024 → 06/2025: 121,3 / 119,5 = +1,506 % → 1,5     06/2023 → 06/2025: 121,3 / 118,6 → 2,3
//   01/2014 → 01/2015: 106,5 / 107,3 = −0,746 % → −0,7    01/2025 → 01/2026: 100,4 × 1,214 / 120,9 → 0,8
//   06/2021 → 06/2022: 7,8; 06/2022 → 06/2023: 6,0; 06/2023 → 06/2024: 0,8
//   05/2019 → 05/2020: −0,4; 05/2020 → 05/2021: 1,3; 05/2018 → 05/2019: 0,7
#include "engine/AggiornamentoCanone.h"
#include "engine/CodiciCalcolo.h"
#include "FixtureIndiciFoi.h"


using AggiornamentoCanoneTest = IndiciFoiReali;

TEST_F(AggiornamentoCanoneTest, CasiCalcolatiAMano)
{
    // variazione is the change of the index in percent, summed over the periods; aumento is what
    // is left of it after the share and without the falls. An empty richiesta means that there is
    // no late request, and biennale compares with the month two years before instead of one.
    struct Caso {
        const char* nome;
        QDate mese;
        Esatto quota;
        bool biennale;
        QDate richiesta;
        const char *variazione, *aumento, *nuovoCanone;
        int periodi;
        bool calo;
    };
    const Caso casi[] = {
        // 1,5 × 75 % = 1,125 %: 1.000,00 → 1.011,25
        {"annuale 75%", QDate(2025, 6, 1), gfFrazione(3, 4), false, {}, "1.5", "1.125", "1011.25", 1, false},
        {"annuale 100%", QDate(2025, 6, 1), 1, false, {}, "1.5", "1.5", "1015", 1, false},
        // 2,3 × 75 % = 1,725 %
        {"biennale", QDate(2025, 6, 1), gfFrazione(3, 4), true, {}, "2.3", "1.725", "1017.25", 1, false},
        // across the 2026 base: 0,8 × 75 % = 0,6 %
        {"cambio di base", QDate(2026, 1, 1), gfFrazione(3, 4), false, {}, "0.8", "0.6", "1006", 1, false},
        {"indice in calo", QDate(2015, 1, 1), gfFrazione(3, 4), false, {}, "-0.7", "0", "1000", 1, true},
        // late request 15/07/2025 from 06/2022: 7,8 + 6,0 + 0,8 + 1,5 = 16,1; × 75 % = 12,075 %
        {"richiesta tardiva", QDate(2022, 6, 1), gfFrazione(3, 4), false, QDate(2025, 7, 15), "16.1", "12.075", "1120.75", 4,
         false},
        // late request 10/06/2021 from 05/2019: changes 0,7 − 0,4 + 1,3 = 1,6; the fall adds
        // nothing: (0,7 + 1,3) × 75 % = 1,5 %
        {"richiesta tardiva con calo", QDate(2019, 5, 1), gfFrazione(3, 4), false, QDate(2021, 6, 10), "1.6", "1.5",
         "1015", 3, true},
    };
    for (const Caso& c : casi) {
        RisultatoCanone r;
        QString errore;
        // The rent is 1.000,00 in every case, so the new rent can be read off the increase: 12,075
        // % adds 120,75.
        ASSERT_TRUE(gfAggiornaCanone(indici, RichiestaCanone{decimale("1000"), c.mese, c.quota, c.biennale, c.richiesta, 2}, r, errore))
            << c.nome << ": " << qPrintable(errore);
        // The comparison is between exact values, without tolerance; get_d only serves the failure
        // message.
        EXPECT_EQ(r.variazione, decimale(c.variazione)) << c.nome << ' ' << r.variazione.get_d();
        EXPECT_EQ(r.aumento, decimale(c.aumento)) << c.nome << ' ' << r.aumento.get_d();
        EXPECT_EQ(r.nuovoCanone, decimale(c.nuovoCanone)) << c.nome;
        // A late request counts one period for each yearly update up to its date: from 06/2022 to
        // 15/07/2025 they are June 2022, 2023, 2024 and 2025. The two-year update is still a
        // single period.
        EXPECT_EQ(r.periodi.size(), c.periodi) << c.nome;
        // The flag reports a fall in any of the periods, even when the sum is positive, as in the
        // last case with 1,6.
        EXPECT_EQ(r.indiceInCalo, c.calo) << c.nome;
        // A start date is given only when the case has a request date.
        EXPECT_EQ(r.decorrenza.isValid(), c.richiesta.isValid()) << c.nome;
    }
}

TEST_F(AggiornamentoCanoneTest, RichiestaTardivaDecorreDalMeseSuccessivo)
{
    RisultatoCanone r;
    QString errore;
    ASSERT_TRUE(gfAggiornaCanone(indici, RichiestaCanone{decimale("1000"), QDate(2022, 6, 1), gfFrazione(3, 4), false, QDate(2025, 7, 15), 2},
                                 r, errore));
    // The new rent runs from the first day of the month after the request: 15 July gives 1 August.
    EXPECT_EQ(r.decorrenza, QDate(2025, 8, 1));
    // The last comparison ends in June 2025, the latest anniversary of the update month before the
    // request.
    EXPECT_EQ(r.periodi.back().confronto.a, QDate(2025, 6, 1));
}

TEST_F(AggiornamentoCanoneTest, EsempioDellaNorma)
{
    // +1,1 % at 75 % is 0,825 %: 1.000,00 → 1.008,25. A fixture month with exactly +1,1 %.
    FonteDatiMemoria piccola;
    // Two months are enough: the month of the update and the same month of the year before.
    piccola.aggiungiIndice(kIndiceCostoVita, 2024, 3, decimale("100"));
    piccola.aggiungiIndice(kIndiceCostoVita, 2025, 3, decimale("101.1"));
    IndiciFoi foi(piccola);
    RisultatoCanone r;
    QString errore;
    ASSERT_TRUE(gfAggiornaCanone(foi, RichiestaCanone{decimale("1000"), QDate(2025, 3, 1), gfFrazione(3, 4), false, {}, 2}, r, errore))
        << qPrintable(errore);
    // The increase keeps its third decimal; rounded to 0,83 first, it would bring the rent to
    // 1.008,30 instead of 1.008,25.
    EXPECT_EQ(r.aumento, decimale("0.825"));
    EXPECT_EQ(r.nuovoCanone, decimale("1008.25"));
}

TEST_F(AggiornamentoCanoneTest, RichiesteImpossibiliRifiutate)
{
    struct Caso {
        RichiestaCanone richiesta;
        const char* motivo;
    };
    // The second case fails on the month it is compared with, June 1946, not on the one requested.
    // In the third the request is dated one day before the update month begins.
    const Caso casi[] = {
        {{decimale("1000"), QDate(2026, 12, 1), gfFrazione(3, 4), false, {}, 2}, "Dicembre 2026 non presente"},
        {{decimale("1000"), QDate(1947, 6, 1), gfFrazione(3, 4), false, {}, 2}, "Giugno 1946 non presente"},
        {{decimale("1000"), QDate(2025, 6, 1), gfFrazione(3, 4), false, QDate(2025, 5, 31), 2}, "precede"},
        {{decimale("0"), QDate(2025, 6, 1), gfFrazione(3, 4), false, {}, 2}, "maggiore di zero"},
    };
    for (const Caso& c : casi) {
        RisultatoCanone r;
        QString errore;
        EXPECT_FALSE(gfAggiornaCanone(indici, c.richiesta, r, errore));
        // The fragment ties each refusal to its own cause; a bare false could come from any of the
        // other conditions.
        EXPECT_TRUE(errore.contains(QLatin1String(c.motivo))) << qPrintable(errore);
    }
}
