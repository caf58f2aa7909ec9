// The charts: the data drawn from a calculation's periods and from an index series, and
// the picture that reaches the page.

#include "comune/Esatto.h"
#include "comune/StatoProcesso.h"
#include "engine/BusinessRoulesManager.h"
#include "print/DatiGrafico.h"
#include "print/DisegnoGrafico.h"
#include "records/SerieIndici.h"
#include "support/ArchivioTemporaneo.h"
#include "support/ImmaginiPdf.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLegendMarker>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The calculation tests run BusinessRoulesManager, pass its request and result to gfGraficoCalcolo
// and compare the points drawn with the figures computed. The others fill a SerieIndici or a
// DatiGrafico by hand, then examine the data, the QChart or the image made from it. Lines are
// looked up by exact name through linea, which gives the first match or null; its pointer leads
// into the DatiGrafico passed in, so that object must stay alive and unchanged while the pointer
// is used.
const LineaGrafico* linea(const DatiGrafico& g, const QString& nome)
{
    for (const LineaGrafico& l : g.linee)
        if (l.nome == nome)
            return &l;
    return nullptr;
}

// The case tables fill this struct by position. The three integers stand side by side, so swapping
// two of them still compiles and silently runs another calculation.
struct CasoGrafico {
    const char* nome;
    int32_t scheda;
    int32_t interessi;
    int32_t anatocismo;
    QDate decorrenza;
    QDate scadenza;
};

class GraficoCalcolo : public ::testing::Test {
protected:
    // A fatal failure here makes the test framework skip the test body, so no calculation starts
    // on an archive that is not valid.
    void SetUp() override { ASSERT_TRUE(archivio.valido()); }
    ArchivioTemporaneo archivio{ArchivioTemporaneo::DatiReali};
};

}  // namespace

TEST_F(GraficoCalcolo, LeLineeFinisconoSulleCifreDelRisultato)
{
    // The last two cases differ only in the yearly anatocismo, so a capital that grows in one and
    // stays flat in the other can only come from that setting.
    const QList<CasoGrafico> casi{
        {"rivalutazione mensile dal 1947", kSchedaRivalutazione, kInteresseMensile, kAnatocismoNessuno, QDate(1947, 1, 1),
         QDate(2024, 12, 31)},
        {"rivalutazione annuale", kSchedaRivalutazione, kInteresseAnnuale, kAnatocismoNessuno, QDate(1990, 1, 1),
         QDate(1995, 6, 1)},
        {"interesse legale", kSchedaInteresseLegale, kInteresseNonCalcolato, kAnatocismoNessuno, QDate(1990, 1, 1),
         QDate(2020, 6, 1)},
        {"interesse legale con anatocismo annuale", kSchedaInteresseLegale, kInteresseNonCalcolato, kAnatocismoAnnuale,
         QDate(1990, 1, 1), QDate(2020, 6, 1)},
    };
    for (const CasoGrafico& c : casi) {
        SCOPED_TRACE(c.nome);
        // A new manager for each case, so that no setting or result carries over from the one
        // before.
        BusinessRoulesManager r;
        r.setScheda(c.scheda);
        r.setIndiceRivalutazione(kIndiceCostoVita);
        r.setRivalutazioneInteresse(c.interessi);
        r.setAnatocismo(c.anatocismo);
        r.setDecorrenza(c.decorrenza);
        r.setScadenza(c.scadenza);
        r.setCapitale(10000);
        ASSERT_TRUE(r.Elabora());
        const DatiGrafico g = gfGraficoCalcolo(r.Richiesta(), r.Risultato(), false);
        ASSERT_FALSE(g.vuoto());
        EXPECT_EQ(g.titoloValori, QStringLiteral("Euro"));
        const LineaGrafico* capitale = linea(g, QStringLiteral("Capitale"));
        const LineaGrafico* interessi = linea(g, QStringLiteral("Interessi maturati"));
        // Both pointers are dereferenced below, so a missing line must stop the test here. The
        // revalued line is looked up later, because its absence is the right answer in some cases.
        ASSERT_TRUE(capitale && interessi);
        // One point where the first period starts, one at the end of each period.
        EXPECT_EQ(interessi->punti.size(), r.rstInteresse().RecordCount() + 1);
        EXPECT_DOUBLE_EQ(interessi->punti.first().valore, 0);
        // Records count from 0: with N periods the last is record N-1, while the line's last point
        // has index N because of the extra starting point.
        EXPECT_EQ(interessi->punti.last().data, r.rstInteresse()[r.rstInteresse().RecordCount() - 1].Scadenza);
        // What the chart shows at the end is what the report prints.
        const double interesse = gfEsattoInDouble(r.Risultato().interesse);
        // Half a cent of tolerance, since the drawn value may not be rounded: 123.456 on the chart
        // agrees with 123.46 in the result.
        EXPECT_NEAR(interessi->punti.last().valore, interesse, 0.005);
        EXPECT_DOUBLE_EQ(capitale->punti.first().valore, 10000);
        const LineaGrafico* rivalutato = linea(g, QStringLiteral("Capitale rivalutato"));
        if (c.scheda == kSchedaRivalutazione) {
            ASSERT_TRUE(rivalutato);
            EXPECT_DOUBLE_EQ(capitale->punti.last().valore, 10000);
            // The result holds only the increase, so the capital is added back: a revaluation of
            // 2500 must end the line at 12500, while the plain capital line stays at 10000.
            EXPECT_NEAR(rivalutato->punti.last().valore, 10000 + gfEsattoInDouble(r.Risultato().rivalutazione), 0.005);
        } else {
            EXPECT_EQ(rivalutato, nullptr);
            // With interest added to the capital the capital grows by exactly that interest.
            if (c.anatocismo != kAnatocismoNessuno)
                EXPECT_GT(capitale->punti.last().valore, 10000);
            else
                EXPECT_DOUBLE_EQ(capitale->punti.last().valore, 10000);
        }
    }
}

// Both calculations succeed and still give an empty chart, so an empty chart does not mean that
// the calculation failed.
TEST_F(GraficoCalcolo, NessunGraficoSenzaPeriodi)
{
    BusinessRoulesManager senzaInteressi;
    senzaInteressi.setScheda(kSchedaRivalutazione);
    senzaInteressi.setIndiceRivalutazione(kIndiceCostoVita);
    // This same value goes with a full chart in the legal interest cases above; it leaves no
    // periods to draw here because the scheda is the revaluation one.
    senzaInteressi.setRivalutazioneInteresse(kInteresseNonCalcolato);
    senzaInteressi.setDecorrenza(QDate(1990, 1, 1));
    senzaInteressi.setScadenza(QDate(2020, 6, 1));
    senzaInteressi.setCapitale(10000);
    ASSERT_TRUE(senzaInteressi.Elabora());
    EXPECT_TRUE(gfGraficoCalcolo(senzaInteressi.Richiesta(), senzaInteressi.Risultato(), false).vuoto());

    BusinessRoulesManager inverso;
    inverso.setScheda(kSchedaCalcoloInverso);
    inverso.setDecorrenza(QDate(2015, 1, 1));
    inverso.setScadenza(QDate(2020, 12, 31));
    inverso.setCapitale(10000);
    inverso.setCapitaleFinale(11000);
    ASSERT_TRUE(inverso.Elabora());
    EXPECT_TRUE(gfGraficoCalcolo(inverso.Richiesta(), inverso.Risultato(), false).vuoto());
}

TEST(GraficoIndici, UnaLineaPerBaseEUnSegnoPerCambioNelPeriodo)
{
    SerieIndici serie;
    // Months from January 2009 to December 2011, with values from 100 to 135.
    for (int mese = 0; mese < 36; ++mese)
        serie.mesi.push_back({QDate(2009, 1, 1).addMonths(mese), 100.0 + mese});
    // A base change before the first month shown, two inside it.
    serie.cambiBase = {{QDate(1996, 1, 1), 1.141}, {QDate(2010, 1, 1), 1.373}, {QDate(2011, 7, 1), 1.05}};
    const DatiGrafico g = gfGraficoIndici(serie, QStringLiteral("Indici"));
    // Two changes inside the span cut it into three lines: 12 months of 2009, 18 up to June 2011,
    // 6 up to December. They add up to 36, so no month is lost or drawn twice, and the month of a
    // change opens the new line.
    ASSERT_EQ(g.linee.size(), 3);
    EXPECT_EQ(g.linee[0].punti.size(), 12);
    EXPECT_EQ(g.linee[1].punti.size(), 18);
    EXPECT_EQ(g.linee[2].punti.size(), 6);
    EXPECT_EQ(g.linee[1].punti.first().data, QDate(2010, 1, 1));
    // One name in the legend for the whole series, one colour.
    EXPECT_TRUE(g.linee[0].inLegenda);
    EXPECT_FALSE(g.linee[1].inLegenda);
    EXPECT_FALSE(g.linee[2].inLegenda);
    EXPECT_EQ(g.linee[2].colore, g.linee[0].colore);
    EXPECT_EQ(g.segni, (QVector<QDate>{QDate(2010, 1, 1), QDate(2011, 7, 1)}));

    // Drawn: the index line, and the marks as dashed lines named once in the legend.
    QChartView vista(gfCreaGrafico(g));
    vista.show();
    QChart* grafico = vista.chart();
    // Three pieces of the index plus two marks, each mark being a series of its own.
    EXPECT_EQ(grafico->series().size(), 5);
    int nomiVisibili = 0;
    // The legend keeps a marker for hidden names too, so only the visible ones are counted: one
    // for the index, one for the marks.
    for (QLegendMarker* m : grafico->legend()->markers())
        nomiVisibili += m->isVisible() ? 1 : 0;
    EXPECT_EQ(nomiVisibili, 2);
}

TEST(DisegnoGrafico, LImmagineMostraOgniLinea)
{
    DatiGrafico g;
    g.titolo = QStringLiteral("Prova");
    for (int colore = 0; colore < 3; ++colore) {
        LineaGrafico l{QStringLiteral("Linea %1").arg(colore), {}, colore, true};
        // The lines run from 1000 to 1000, from 2000 to 2900 and from 3000 to 4800. They never
        // cross, so none can hide another's pixels.
        for (int anno = 0; anno < 10; ++anno)
            l.punti.push_back({QDate(2000 + anno, 1, 1), 1000.0 * (colore + 1) + 100 * anno * colore});
        g.linee.push_back(l);
    }
    const QImage immagine = gfImmagineGrafico(g, QSizeF(660, 250), 3);
    // The requested size times the scale: 660 x 3 by 250 x 3.
    EXPECT_EQ(immagine.size(), QSize(1980, 750));
    for (int colore = 0; colore < 3; ++colore)
        EXPECT_GT(gfPixelDelColore(immagine, gfColoreLinea(colore)), 3000) << colore;
}

TEST(GraficoTempo, ISegniDegliAnniSonoRegolari)
{
    // Marks on the first day of a year at one step, or of a month for a short span: the
    // labels read as a scale.
    struct Caso {
        const char* nome;
        QDate da, a;
        QStringList etichette;
    };
    // The first label is the first mark inside the span: 1 January 2010 comes before 15 March
    // 2010, so the yearly scale opens at 2011. The 1947 span steps by ten years on round decades,
    // and the two-year span by three months.
    const QList<Caso> casi{
        {"sette anni", QDate(2010, 3, 15), QDate(2017, 6, 30),
         {QStringLiteral("2011"), QStringLiteral("2012"), QStringLiteral("2013"), QStringLiteral("2014"), QStringLiteral("2015"),
          QStringLiteral("2016"), QStringLiteral("2017")}},
        {"dal 1947", QDate(1947, 1, 1), QDate(2024, 12, 31),
         {QStringLiteral("1950"), QStringLiteral("1960"), QStringLiteral("1970"), QStringLiteral("1980"), QStringLiteral("1990"),
          QStringLiteral("2000"), QStringLiteral("2010"), QStringLiteral("2020")}},
        {"due anni", QDate(2022, 12, 31), QDate(2024, 12, 31),
         {QStringLiteral("01/2023"), QStringLiteral("04/2023"), QStringLiteral("07/2023"), QStringLiteral("10/2023"),
          QStringLiteral("01/2024"), QStringLiteral("04/2024"), QStringLiteral("07/2024"), QStringLiteral("10/2024")}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        DatiGrafico g;
        g.linee.append(LineaGrafico{});
        g.linee.last().nome = QStringLiteral("Capitale");
        // Two points are enough, because the ends of the line set the span of the axis.
        g.linee.last().punti = {{c.da, 1000}, {c.a, 1500}};
        // No view takes this chart over, so the test owns it and must delete it.
        std::unique_ptr<QChart> grafico(gfCreaGrafico(g));
        const QList<QAbstractAxis*> assi = grafico->axes(Qt::Horizontal);
        ASSERT_EQ(assi.size(), 1);
        // The cast gives null for any other kind of axis, which the next check catches before the
        // labels are read.
        auto* tempo = qobject_cast<QCategoryAxis*>(assi.front());
        ASSERT_NE(tempo, nullptr);
        EXPECT_EQ(tempo->categoriesLabels(), c.etichette);
    }
}
