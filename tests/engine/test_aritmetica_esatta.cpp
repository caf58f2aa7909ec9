// The engine's arithmetic on data held in memory: the rounding rule applied to the true
// value, and the revaluation period by period without drift.
#include "support/StampaTesti.h"
#include "engine/BusinessRoulesManager.h"
#include "engine/FonteDatiMemoria.h"
#include "support/DatiInMemoria.h"

#include <gtest/gtest.h>

namespace {

Esatto e(const char* testo)
{
    Esatto v;
    EXPECT_TRUE(gfLeggiEsatto(QString::fromLatin1(testo), v)) << testo;
    return v;
}

QDate d(const char* testo)
{
    return QDate::fromString(QString::fromLatin1(testo), QStringLiteral("dd/MM/yyyy"));
}

class DatiReali : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gfCaricaDatiReali(fonte));
        m.setFonteDati(&fonte);
        m.setRisposte(PoliticaRisposte::SempreSi);
    }
    FonteDatiMemoria fonte;
    BusinessRoulesManager m;
};

}  // namespace

TEST_F(DatiReali, InteressiConMetaEsatteArrotondateAlPari)
{
    struct Caso {
        const char* decorrenza;
        const char* scadenza;
        const char* capitale;
        int decimali;
        const char* interesse;
    };
    const Caso casi[] = {
        // 1.234,50 x 3 % for the whole of 2002 = 37,035 -> 37,04 (the double 37,0349... gave 37,03)
        {"31/12/2001", "31/12/2002", "1234,50", 2, "37,04"},
        // 2023 at 5 %: 36.532,90 -> 1.826,645 -> 1.826,64; 59.365,10 -> 2.968,255 -> 2.968,26
        {"31/12/2022", "31/12/2023", "36532,90", 2, "1826,64"},
        {"31/12/2022", "31/12/2023", "59365,10", 2, "2968,26"},
        // lire: 1.234.550 x 3 % = 37.036,5 -> 37.036
        {"31/12/2001", "31/12/2002", "1234550", 0, "37036"},
    };
    for (const Caso& c : casi) {
        m.setScheda(kSchedaInteresseLegale);
        m.setDecorrenza(d(c.decorrenza));
        m.setScadenza(d(c.scadenza));
        m.setCapitale(e(c.capitale));
        m.setDecimali(c.decimali);
        ASSERT_TRUE(m.Elabora()) << c.capitale;
        EXPECT_EQ(m.Risultato().interesse, e(c.interesse)) << c.capitale;
        EXPECT_EQ(m.Risultato().capitaleRivalutato, e(c.capitale) + e(c.interesse));
    }
}

TEST(AritmeticaEsatta, RivalutazioneParzialeSulValoreVero)
{
    // Index 100 -> 200: coefficient 2,000; 391,70 revalued by 391,70, of which 75 % is
    // 293,775 -> 293,78 (the double product 293,77499... gave 293,77).
    FonteDatiMemoria fonte;
    fonte.aggiungiIndice(1, 2000, 1, 100);
    fonte.aggiungiIndice(1, 2010, 1, 200);
    BusinessRoulesManager m;
    m.setFonteDati(&fonte);
    m.setRisposte(PoliticaRisposte::SempreNo);
    m.setDecorrenza(QDate(2000, 1, 15));
    m.setScadenza(QDate(2010, 1, 15));
    m.setCapitale(e("391,70"));
    m.setApplicaRivalutazioneParziale(true);
    m.setPercentualeRivalutazioneParziale(75.0);
    ASSERT_TRUE(m.Elabora()) << qPrintable(m.Risultato().esito.testo);
    EXPECT_EQ(m.Risultato().rivalutazione, e("293,78"));
    EXPECT_EQ(m.Risultato().capitaleRivalutato, e("685,48"));
}

TEST_F(DatiReali, MaggiorDannoDallaRivalutazioneConfrontata)
{
    // 10.000 from 15/03/1985 to 15/06/2024 revalues to 30.240,00 (coefficient 3,024); legal
    // interest over the same span is smaller: the further damage is the difference.
    m.setScheda(kSchedaInteresseLegale);
    m.setDecorrenza(d("15/03/1985"));
    m.setScadenza(d("15/06/2024"));
    m.setCapitale(e("10000"));
    m.setTipoMaggiorDanno(kMaggiorDannoCostoVita);
    ASSERT_TRUE(m.Elabora()) << qPrintable(m.Risultato().esito.testo);
    const RisultatoCalcolo& r = m.Risultato();
    EXPECT_EQ(r.rivalutazioneMaggiorDanno, e("30240"));
    EXPECT_EQ(r.maggiorDanno, e("30240") - (e("10000") + r.interesse));
    EXPECT_EQ(r.capitaleRivalutato, e("30240"));
}

TEST_F(DatiReali, RivalutazioneMensileSenzaDeriva)
{
    struct Caso {
        const char* decorrenza;
        const char* capitale;
        int32_t modo;
    };
    const Caso casi[] = {{"01/01/1980", "10000", kInteresseMensile},
                         {"01/01/1947", "2500000", kInteresseMensile},
                         {"15/07/1966", "1234,56", kInteresseAnnuale},
                         {"31/01/1992", "99999999,99", kInteresseMensile}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.decorrenza);
        m.setDecorrenza(d(c.decorrenza));
        m.setScadenza(d("30/09/2026"));
        m.setCapitale(e(c.capitale));
        m.setRivalutazioneInteresse(kInteresseNonCalcolato);
        ASSERT_TRUE(m.Elabora()) << qPrintable(m.Risultato().esito.testo);
        const Esatto unaVolta = m.Risultato().capitaleRivalutato;

        m.setRivalutazioneInteresse(c.modo);
        ASSERT_TRUE(m.Elabora()) << qPrintable(m.Risultato().esito.testo);
        const RisultatoCalcolo& r = m.Risultato();
        ASSERT_FALSE(r.dettaglio.vuoto());
        EXPECT_EQ(r.capitaleRivalutato, unaVolta + r.interesse);
        // Every row recomputes from its own figures: the capital revalued to the row's end is
        // the initial capital times the row's coefficient (from the start date), the row's
        // revaluation the step from the previous one, the running total the last plus interest.
        Esatto precedente = e(c.capitale);
        Esatto interessi = 0;
        // A period split by a rate change revalues on its last segment only.
        for (int i = 0; i < r.dettaglio.RecordCount(); ++i) {
            const RigaDettaglio& riga = r.dettaglio[i];
            const bool ultimo = i + 1 == r.dettaglio.RecordCount()
                || r.dettaglio[i + 1].DescrizioneDecorrenza != riga.DescrizioneDecorrenza;
            const Esatto coefficiente = gfEsattoDaDouble(riga.CoefficienteDiRivalutazione);
            const Esatto rivalutato = ultimo ? gfArrotondaEsatto(e(c.capitale) * coefficiente, 2) : precedente;
            ASSERT_EQ(gfEsattoDaDouble(riga.Capitale), precedente) << qPrintable(riga.DescrizioneDecorrenza);
            ASSERT_EQ(gfEsattoDaDouble(riga.Rivalutazione), rivalutato - precedente) << qPrintable(riga.DescrizioneDecorrenza);
            interessi += gfEsattoDaDouble(riga.Interesse);
            ASSERT_EQ(gfEsattoDaDouble(riga.Totali), rivalutato + interessi) << qPrintable(riga.DescrizioneDecorrenza);
            precedente = rivalutato;
        }
        EXPECT_EQ(precedente, unaVolta) << "l'ultima riga chiude sul risultato in un colpo solo";
        EXPECT_EQ(interessi, r.interesse);
    }
}

TEST_F(DatiReali, InteresseDiUnMeseRicalcolabileDallaRiga)
{
    // A month without a rate change: interest = capital at the month's start x rate x days / 36.500.
    m.setDecorrenza(d("01/01/1980"));
    m.setScadenza(d("30/09/2026"));
    m.setCapitale(e("10000"));
    m.setRivalutazioneInteresse(kInteresseMensile);
    // 1 January and 16 December 1990 change the rate: rows across them hold two segments.
    ASSERT_TRUE(m.Elabora()) << qPrintable(m.Risultato().esito.testo);
    QString errore;
    const PeriodiTasso* legali = fonte.tassiLegali(errore);
    ASSERT_NE(legali, nullptr);
    int controllate = 0;
    for (const RigaDettaglio& riga : m.rstInteresse()) {
        Esatto primo, ultimo;
        QDate fine;
        legali->tassoAl(riga.Decorrenza.addDays(1), primo, fine);
        legali->tassoAl(riga.Scadenza, ultimo, fine);
        if (primo != ultimo)
            continue;   // a row across a change of the legal rate holds two segments
        const Esatto atteso = gfArrotondaEsatto(gfEsattoDaDouble(riga.Capitale) * gfEsattoDaDouble(riga.Tasso) * riga.DiffGGDate / 36500, 2);
        ASSERT_EQ(gfEsattoDaDouble(riga.Interesse), atteso) << qPrintable(riga.DescrizioneDecorrenza);
        ++controllate;
    }
    EXPECT_GT(controllate, 500);
}
