// The print driver: which report gets which formulas, the detail print with its
// sub-report, and how engine errors reach the user.

#include "MotoreProva.h"
#include "support/PresentatoreScript.h"
#include "SupportoStampa.h"
#include "comune/StatoProcesso.h"
#include "print/clsFormuleReport.h"
#include "print/clsStampa.h"
#include "support/ArchivioTemporaneo.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {
// Gives each test its own archive, with one detail row and two monthly periods, and a driver wired
// to the recording engine. The members are built before SetUp runs, so the archive exists when the
// rows are written. The driver is declared last and therefore destroyed first, while the engine
// whose address it was given is still alive.
class DriverStampa : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The driver looks for report files under the application path, so it is pointed at the
        // source tree's reports.
        gStato().gsPathApplicazione = cartellaReport();
        riempiDettaglioRivalutazione();
        riempiPeriodiMensili(2);
        driver.setReport(&motore);
    }

    QString percorso(const QString& nome) const { return QDir(cartellaReport()).filePath(nome); }

    ArchivioTemporaneo archivio;
    PresentatoreScript presentatore;
    MotoreProva motore;
    clsStampa driver;
};
}  // namespace

TEST(FormuleReport, GliApostrofiNonChiudonoIlTesto)
{
    // The name becomes a blank where it had an apostrophe; the text keeps a typographic one,
    // so that "dell'interesse" is not printed "dell interesse".
    clsFormuleReport f(QStringLiteral("Tit'olo"), QStringLiteral("Calcolo dell'interesse"));
    EXPECT_EQ(f.NomeFormula(), QStringLiteral("Tit olo"));
    EXPECT_EQ(f.TestoFormula(), QString::fromUtf8("Calcolo dell’interesse"));
    // Both apostrophes inside the text are replaced, which leaves the two straight quotes that
    // delimit it as the only ones in the formula.
    f.setTestoFormula(QStringLiteral("l'a'b"));
    EXPECT_EQ(f.formula(), QString::fromUtf8("Tit olo ='l’a’b'"));
}

TEST(NomiReport, LaListaCresceFinoAllIndice)
{
    clsStampa s;
    // Setting index 2 on an empty list fills positions 0 and 1 with empty names; setting index 0
    // afterwards replaces its placeholder and shifts nothing.
    s.ImpostaNomeReport(QStringLiteral("b.rpt"), 2);
    EXPECT_EQ(s.NomiReport(), QStringList({QString(), QString(), QStringLiteral("b.rpt")}));
    s.ImpostaNomeReport(QStringLiteral("a.rpt"), 0);
    EXPECT_EQ(s.NomiReport(), QStringList({QStringLiteral("a.rpt"), QString(), QStringLiteral("b.rpt")}));
}

TEST_F(DriverStampa, LeFormuleVannoSoloAlReportIndicato)
{
    driver.ImpostaNomeReport(QStringLiteral("rptCalcoloInverso.rpt"), 0);
    driver.ImpostaNomeReport(QStringLiteral("rptStampaDettaglio.rpt"), 1);
    // No formula target is set here, so the formulas go to report 0.
    driver.setFormuleReport(CollezioneFormule{{QStringLiteral("Titolo"), QStringLiteral("L'Aquila")},
                                              {QStringLiteral("Dicitura"), QStringLiteral("nota")}});
    driver.setCaption(QStringLiteral("Stampa prova"));
    driver.setNumeroCopie(4);
    ASSERT_TRUE(driver.PreparaStampa());
    ASSERT_EQ(motore.esecuzioni.size(), 2);
    const auto& primo = motore.esecuzioni[0];
    EXPECT_EQ(primo.fileReport, percorso(QStringLiteral("rptCalcoloInverso.rpt")));
    // The city keeps its apostrophe on the page (a typographic one, safe inside the formula).
    EXPECT_EQ(primo.formule, QStringList({QString::fromUtf8("Titolo ='L’Aquila'"), QStringLiteral("Dicitura ='nota'")}));
    EXPECT_TRUE(primo.testo.contains(QString::fromUtf8("L’Aquila")));
    EXPECT_EQ(primo.fileDati, gStato().gsPathArchivio);
    EXPECT_EQ(primo.titolo, QStringLiteral("Stampa prova"));
    EXPECT_EQ(primo.statoFinestra, MotoreReport::kFinestraMassimizzata);
    // The copy count reaches the engine even when the destination is the screen.
    EXPECT_EQ(primo.copie, 4);
    EXPECT_EQ(primo.destinazione, MotoreReport::kSuVideo);
    const auto& secondo = motore.esecuzioni[1];
    EXPECT_EQ(secondo.fileReport, percorso(QStringLiteral("rptStampaDettaglio.rpt")));
    // A report that is not the target still receives a list, holding one empty string. The detail
    // print further down leaves the list truly empty.
    EXPECT_EQ(secondo.formule, QStringList({QString()}));
    // The formulas are used up by the run: a caller that prints again has to set them again.
    EXPECT_FALSE(driver.FormuleReport().has_value());
    EXPECT_TRUE(presentatore.messaggi.isEmpty());
}

TEST_F(DriverStampa, NumeroReportFormulaSceglieIlSecondo)
{
    driver.ImpostaNomeReport(QStringLiteral("rptIndiceRaccordo.rpt"), 0);
    // The same report stands at both positions, so only the index can decide which run gets the
    // title.
    driver.ImpostaNomeReport(QStringLiteral("rptIndiceRaccordo.rpt"), 1);
    driver.setNumeroReportFormula(1);
    driver.setFormuleReport(CollezioneFormule{{QStringLiteral("Titolo"), QStringLiteral("Scala Mobile")}});
    ASSERT_TRUE(driver.PreparaStampa());
    ASSERT_EQ(motore.esecuzioni.size(), 2);
    EXPECT_EQ(motore.esecuzioni[0].formule, QStringList({QString()}));
    EXPECT_FALSE(motore.esecuzioni[0].testo.contains(QStringLiteral("Scala Mobile")));
    EXPECT_EQ(motore.esecuzioni[1].formule, QStringList({QStringLiteral("Titolo ='Scala Mobile'")}));
    EXPECT_TRUE(motore.esecuzioni[1].testo.contains(QStringLiteral("Scala Mobile")));
}

TEST_F(DriverStampa, UnErroreDelMotoreMostraNumeroETestoEPassaAlReportSeguente)
{
    driver.ImpostaNomeReport(QStringLiteral("rptInesistente.rpt"), 0);
    driver.ImpostaNomeReport(QStringLiteral("rptCalcoloInverso.rpt"), 1);
    // A report that cannot be composed does not make the call fail. Its error is shown as the
    // number, a line break and the text, and the loop goes on to the next name.
    ASSERT_TRUE(driver.PreparaStampa());
    ASSERT_EQ(presentatore.messaggi.size(), 1);
    EXPECT_TRUE(presentatore.messaggi[0].testo.startsWith(QStringLiteral("501\n")));
    EXPECT_TRUE(presentatore.messaggi[0].testo.contains(QStringLiteral("rptInesistente.rpt")));
    EXPECT_EQ(presentatore.messaggi[0].stile, vbOKOnly);
    // Composing fails before the preview step, so the missing report leaves no record.
    ASSERT_EQ(motore.esecuzioni.size(), 1);
    EXPECT_EQ(motore.esecuzioni[0].fileReport, percorso(QStringLiteral("rptCalcoloInverso.rpt")));
}

TEST_F(DriverStampa, SenzaNomiNonStampaNulla)
{
    EXPECT_FALSE(driver.PreparaStampa());
    EXPECT_FALSE(driver.PreviewReportOCX());
    EXPECT_TRUE(motore.esecuzioni.isEmpty());
}

TEST_F(DriverStampa, StampaDiDettaglioConSottoreportESenzaFormule)
{
    driver.ImpostaNomeReport(QStringLiteral("rptStampaDettaglio.rpt"), 0);
    driver.ImpostaNomeReport(QStringLiteral("rptTassi.rpt"), 1);
    // 1 selects the printer, as the recorded destination shows below. The test engine has been
    // given no printer, so nothing is really printed.
    driver.setStampaSu(1);
    driver.setNumeroCopie(2);
    ASSERT_TRUE(driver.PreviewReportOCX());
    ASSERT_TRUE(driver.Stampa());
    // The two names produce a single run: the second is the sub-report of the first, not a report
    // of its own. PreviewReportOCX comes first and Stampa follows.
    ASSERT_EQ(motore.esecuzioni.size(), 1);
    const auto& e = motore.esecuzioni[0];
    EXPECT_EQ(e.fileReport, percorso(QStringLiteral("rptStampaDettaglio.rpt")));
    EXPECT_EQ(e.fileDati, gStato().gsPathArchivio);
    // The sub-report has its own data file setting, which must point to the same archive as the
    // main report.
    EXPECT_EQ(e.fileDatiSottoreport, gStato().gsPathArchivio);
    EXPECT_TRUE(e.formule.isEmpty());
    EXPECT_EQ(e.destinazione, MotoreReport::kSuStampante);
    EXPECT_EQ(e.copie, 2);
    EXPECT_TRUE(e.testo.contains(QStringLiteral("Dettaglio dei periodi")));
    // The label of the second sample period, which starts on 31 January but is named after
    // February.
    EXPECT_TRUE(e.testo.contains(QStringLiteral("2/1947")));
}

TEST_F(DriverStampa, UnSottoreportEstraneoFermaLaStampaDiDettaglio)
{
    driver.ImpostaNomeReport(QStringLiteral("rptStampaDettaglio.rpt"), 0);
    driver.ImpostaNomeReport(QStringLiteral("rptIndiceRaccordo.rpt"), 1);
    // The sub-report has to belong to the main report: rptTassi.rpt is accepted in the test above,
    // this one is not. The detail print puts "Errore: " before the number, unlike PreparaStampa,
    // and stops before any run.
    EXPECT_FALSE(driver.PreviewReportOCX());
    ASSERT_EQ(presentatore.messaggi.size(), 1);
    EXPECT_TRUE(presentatore.messaggi[0].testo.startsWith(QStringLiteral("Errore: 503\n")));
    EXPECT_TRUE(motore.esecuzioni.isEmpty());
}
