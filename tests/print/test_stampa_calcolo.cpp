// Printing a calculation: the report, title and formulas of each mode, and the whole way
// from a calculation of the engine through the print heading window to the printed page.

#include "SupportoStampa.h"
#include "comune/Helpers.h"
#include "comune/StatoProcesso.h"
#include "archive/DBConnectionMaster.h"
#include "engine/BusinessRoulesManager.h"
#include "print/FinestraAnteprima.h"
#include "print/FormPersonalizzazioneStampa.h"
#include "print/FormStampa.h"
#include "print/GraficoReport.h"
#include "print/PreparazioneStampaCalcolo.h"
#include "print/ReportCalcolo.h"
#include "print/StampaCalcolo.h"
#include "print/ctrlStampa.h"
#include "support/ArchivioTemporaneo.h"
#include "support/ImmaginiPdf.h"
#include "support/PresentatoreScript.h"
#include "support/QuandoAppare.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QToolBar>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {
// Handed to every perScheda call of the test below; it is expected among the formulas only where
// the preceding flag is true.
const QString kDicitura = QStringLiteral("* Maggior Danno incalcolabile, Indice non presente in archivio");

// Reduces the formulas to their text, in the order the report holds them, so one comparison covers
// number, order, names and values.
QStringList formule(const ReportCalcolo& r)
{
    QStringList f;
    for (const clsFormuleReport& x : r.formule)
        f << x.formula();
    return f;
}
}  // namespace

// Works on perScheda alone, without an archive or a window: from the mode, the rate name, the
// notice flag and the warnings come the report names, title, caption and formulas.
TEST(SceltaReportCalcolo, ReportTitoloEFormulePerScheda)
{
    // Revaluation is the mode with two report names and the detail flag. It has no title, so there
    // is no Titolo formula and the caption stays "Stampa " with its trailing blank.
    const ReportCalcolo rivalutazione = ReportCalcolo::perScheda(kSchedaRivalutazione, QString(), false, kDicitura);
    EXPECT_EQ(rivalutazione.nomiReport,
              QStringList({QStringLiteral("rptStampaDettaglio.rpt"), QStringLiteral("rptTassi.rpt")}));
    EXPECT_TRUE(rivalutazione.stampaDettaglio);
    EXPECT_TRUE(rivalutazione.titolo.isEmpty());
    EXPECT_TRUE(rivalutazione.formule.isEmpty());
    EXPECT_EQ(rivalutazione.caption, QStringLiteral("Stampa "));

    const ReportCalcolo legale = ReportCalcolo::perScheda(kSchedaInteresseLegale, QString(), false, kDicitura);
    EXPECT_EQ(legale.nomiReport, QStringList({QStringLiteral("rptInteresseLegale.rpt")}));
    EXPECT_FALSE(legale.stampaDettaglio);
    // The title begins with a blank. The caption is "Stampa " followed by the title, which is why
    // two blanks are expected in it.
    EXPECT_EQ(legale.titolo, QStringLiteral(" Interesse Legale"));
    EXPECT_EQ(formule(legale), QStringList({QStringLiteral("Titolo =' Interesse Legale'")}));
    EXPECT_EQ(legale.caption, QStringLiteral("Stampa  Interesse Legale"));

    const ReportCalcolo convenzionale =
        ReportCalcolo::perScheda(kSchedaInteresseConvenzionale, QStringLiteral("Prime rate ABI"), true, kDicitura);
    EXPECT_EQ(convenzionale.nomiReport, QStringList({QStringLiteral("rptInteresseLegale.rpt")}));
    // The name of the chosen rate goes into the title, and with the flag set the notice follows as
    // a second formula after Titolo.
    EXPECT_EQ(convenzionale.titolo, QStringLiteral(" Calcolo interessi applicando Prime rate ABI"));
    EXPECT_EQ(formule(convenzionale),
              QStringList({QStringLiteral("Titolo =' Calcolo interessi applicando Prime rate ABI'"),
                           QStringLiteral("Dicitura ='") + kDicitura + QLatin1Char('\'')}));

    // The engine's warnings are printed with the figures they concern.
    const QString avviso = QStringLiteral("Nessun tasso in vigore dal 02/01/1942 al 20/04/1942.");
    // Warnings come after the title. With the flag false the notice text is not printed, even
    // though it was passed.
    EXPECT_EQ(formule(ReportCalcolo::perScheda(kSchedaInteresseLegale, QString(), false, kDicitura, {avviso})),
              QStringList({QStringLiteral("Titolo =' Interesse Legale'"), QStringLiteral("Avvisi ='") + avviso + QLatin1Char('\'')}));
    EXPECT_EQ(formule(ReportCalcolo::perScheda(kSchedaRivalutazione, QString(), false, kDicitura, {avviso})),
              QStringList({QStringLiteral("Avvisi ='") + avviso + QLatin1Char('\'')}));

    // The warning goes to a report without a title too.
    const ReportCalcolo inverso = ReportCalcolo::perScheda(kSchedaCalcoloInverso, QString(), true, kDicitura);
    EXPECT_EQ(inverso.nomiReport, QStringList({QStringLiteral("rptCalcoloInverso.rpt")}));
    EXPECT_TRUE(inverso.titolo.isEmpty());
    EXPECT_EQ(formule(inverso), QStringList({QStringLiteral("Dicitura ='") + kDicitura + QLatin1Char('\'')}));
}

namespace {
// Every test gets its own archive with real data, a scripted presenter that records messages
// instead of a user answering them, and a folder for the output files. The members are destroyed
// in reverse order, so the archive outlives the presenter and the folder.
class StampaCalcolo : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(archivio.valido());
        // The application path is process-wide state, so it is set again before each test; the
        // reports are found through it.
        gStato().gsPathApplicazione = cartellaReport();
    }

    // The print from the window to a file, on the printer, without the holder's data at the
    // foot; `bloccoFirma` tells whether the closing block was ticked.
    EsitoStampaCalcolo stampaSuFileSenzaPiede(BusinessRoulesManager& richiesta, const DatiStampaCalcolo& dati,
                                             const QString& pdf, bool* bloccoFirma = nullptr)
    {
        // The handlers must be registered before gfStampaCalcolo runs, because that call opens the
        // windows and the test gets control back only when they are closed. The handler for the
        // print window is registered inside the first one, ahead of the confirm click that leads
        // to it.
        quandoAppare<FormPersonalizzazioneStampa>([&](FormPersonalizzazioneStampa& f) {
            quandoAppare<FormStampa>([&](FormStampa& s) {
                // The output file is set before the print click, so the printer option writes a
                // PDF instead of reaching a device. The cancel click at the end closes the print
                // window and lets the waiting call go on.
                s.stampante().setOutputFileName(pdf);
                s.pannello()->opzioneStampante()->click();
                s.pannello()->pulsanteStampa()->click();
                s.pannello()->pulsanteAnnulla()->click();
            });
            // The tick is read while the heading window is open and before anything is clicked, so
            // it shows the default. A null pointer means that the caller does not need it.
            if (bloccoFirma)
                *bloccoFirma = f.sceltaBloccoFirma()->isChecked();
            // Chooses not to show the holder's data; the revaluation test then finds
            // Stampa_Intestatario empty.
            f.sceltaNonVisualizzare()->click();
            f.pulsanteConferma()->click();
        });
        return gfStampaCalcolo(richiesta, dati);
    }

    // Counts on a connection of its own to the print tables. The table name is joined to the SQL
    // as it stands, so pass only fixed names.
    int righe(const QString& tabella)
    {
        DBConnectionMaster db{DBConnectionMaster::TabelleDiStampa{}};
        auto rs = db.OpenRecordset(QStringLiteral("SELECT COUNT(*) AS n FROM ") + tabella);
        return rs->valore(QStringLiteral("n")).toInt();
    }

    ArchivioTemporaneo archivio{ArchivioTemporaneo::DatiReali};
    PresentatoreScript presentatore;
    QTemporaryDir cartella;
};
}  // namespace

// The data keep their default, with no valid results, and no window handler is registered: the one
// expected effect is a single information message.
TEST_F(StampaCalcolo, SenzaRisultatiValidiAvvisaENonApreNulla)
{
    BusinessRoulesManager richiesta;
    DatiStampaCalcolo dati;
    const EsitoStampaCalcolo esito = gfStampaCalcolo(richiesta, dati);
    ASSERT_EQ(presentatore.messaggi.size(), 1);
    EXPECT_TRUE(presentatore.messaggi[0].testo.startsWith(QStringLiteral("Nessun Record da Stampare.")));
    EXPECT_EQ(presentatore.messaggi[0].stile, vbInformation);
    EXPECT_FALSE(esito.finestraAperta);
}

TEST_F(StampaCalcolo, AnnullataNonToccaLeTabelle)
{
    // The table is emptied first, so that a row found after the cancelled print could only come
    // from that print.
    esegui(QStringLiteral("DELETE FROM Stampa_Dettaglio"));
    BusinessRoulesManager richiesta;
    DatiStampaCalcolo dati;
    dati.risultatiValidi = true;
    // Closes the heading window without confirming. No handler for the print window is needed, as
    // it must not open.
    quandoAppare<FormPersonalizzazioneStampa>([](FormPersonalizzazioneStampa& f) { f.close(); });
    const EsitoStampaCalcolo esito = gfStampaCalcolo(richiesta, dati);
    EXPECT_FALSE(esito.finestraAperta);
    EXPECT_EQ(righe(QStringLiteral("Stampa_Dettaglio")), 0);
}

// The print window is open on its report while a script prints another calculation with
// corvatto-calc on the same archive: the window still prints its own figures.
TEST_F(StampaCalcolo, LaFinestraStampaLeSueCifreMentreLaCalcolatriceStampaLeSue)
{
    // The two calculations differ in dates and capital (10.000,00 here, 555,00 in the script), so
    // figures that cross from one print to the other can be recognised in the text.
    BusinessRoulesManager richiesta;
    richiesta.setScheda(kSchedaInteresseLegale);
    richiesta.setDecorrenza(QDate(2001, 12, 31));
    richiesta.setScadenza(QDate(2024, 12, 31));
    richiesta.setCapitale(10000);
    ASSERT_TRUE(richiesta.Elabora());
    DatiStampaCalcolo dati;
    dati.risultatiValidi = true;

    const QString pdf = QDir(cartella.path()).filePath(QStringLiteral("finestra.pdf"));
    const QString dallaCalcolatrice = QDir(cartella.path()).filePath(QStringLiteral("calcolatrice.pdf"));
    // Stays -1 if the calculator does not finish within its time, and the check for exit code 0
    // then fails.
    int codiceCalcolatrice = -1;
    quandoAppare<FormPersonalizzazioneStampa>([&](FormPersonalizzazioneStampa& f) {
        // The order is the point of the test: the calculator starts when the print window is
        // already open, and runs to its end before the window prints. Printing first would not
        // show whether the window holds on to its own figures.
        quandoAppare<FormStampa>([&](FormStampa& s) {
            QProcess calcolatrice;
            calcolatrice.start(QStringLiteral(CORVATTO_BIN_DIR "/corvatto-calc"),
                               {QStringLiteral("--archivio"), archivio.percorso(), QStringLiteral("--pdf"), dallaCalcolatrice,
                                QStringLiteral("interesse-legale"), QStringLiteral("--decorrenza"), QStringLiteral("31/12/2020"),
                                QStringLiteral("--scadenza"), QStringLiteral("31/12/2021"), QStringLiteral("--capitale"),
                                QStringLiteral("555,00")});
            // Blocks for at most 120 seconds, so both prints are never under way at once in a
            // normal run.
            if (calcolatrice.waitForFinished(120000))
                codiceCalcolatrice = calcolatrice.exitCode();
            s.stampante().setOutputFileName(pdf);
            s.pannello()->opzioneStampante()->click();
            s.pannello()->pulsanteStampa()->click();
            s.pannello()->pulsanteAnnulla()->click();
        });
        f.pulsanteConferma()->click();
    });
    EXPECT_TRUE(gfStampaCalcolo(richiesta, dati).finestraAperta);
    ASSERT_EQ(codiceCalcolatrice, 0);
    const QString finestra = testoPdf(pdf);
    EXPECT_TRUE(finestra.contains(QStringLiteral("Dal 31/12/2001 al 31/12/2024 su un capitale di € 10.000,00")))
        << finestra.toStdString();
    // The first check shows that the window's own figures are there, this one that the
    // calculator's capital did not slip in among them.
    EXPECT_FALSE(finestra.contains(QStringLiteral("555,00"))) << finestra.toStdString();
    EXPECT_TRUE(testoPdf(dallaCalcolatrice).contains(QStringLiteral("Dal 31/12/2020 al 31/12/2021 su un capitale di € 555,00")));
}

// Follows one calculation through every stage: Elabora computes it, the heading window adds note
// and holder, the print window writes the PDF, and the text read back must hold what each stage
// contributed.
TEST_F(StampaCalcolo, InteresseLegaleDallaRichiestaAllaPagina)
{
    BusinessRoulesManager richiesta;
    richiesta.setScheda(kSchedaInteresseLegale);
    richiesta.setDecorrenza(QDate(2015, 3, 10));
    richiesta.setScadenza(QDate(2019, 6, 30));
    richiesta.setCapitale(10000);
    richiesta.setDuraraGiorniAnno(kAnnoCivile);
    richiesta.setAnatocismo(kAnatocismoNessuno);
    richiesta.setTipoMaggiorDanno(kMaggiorDannoNessuno);
    ASSERT_TRUE(richiesta.Elabora());

    DatiStampaCalcolo dati;
    dati.risultatiValidi = true;
    // These are the texts chosen by the caller. The request later describes the year as "365
    // giorni (anno civile)", and that wording is the one looked for on the page.
    dati.durataAnno = QStringLiteral("365 giorni - Anno Civile");
    dati.anatocismo = QStringLiteral("Non Calcolato");
    dati.maggiorDanno = QStringLiteral("Non Calcolato");

    const QString pdf = QDir(cartella.path()).filePath(QStringLiteral("legale.pdf"));
    QString captionStampa;
    quandoAppare<FormPersonalizzazioneStampa>([&](FormPersonalizzazioneStampa& f) {
        // Both fields are filled before the confirm click. The note must come back in the request
        // and on the page, the holder as one row of Stampa_Intestatario and on the page.
        f.campoNote()->setPlainText(QStringLiteral("Decreto ingiuntivo 88/2019"));
        f.campoNominativo()->setPlainText(QStringLiteral("Studio Legale Ferri"));
        quandoAppare<FormStampa>([&](FormStampa& s) {
            // The caption is copied out here because the window is within reach only inside its
            // handler.
            captionStampa = s.windowTitle();
            s.stampante().setOutputFileName(pdf);
            s.pannello()->opzioneStampante()->click();
            s.pannello()->pulsanteStampa()->click();
            s.pannello()->pulsanteAnnulla()->click();
        });
        f.pulsanteConferma()->click();
    });
    const EsitoStampaCalcolo esito = gfStampaCalcolo(richiesta, dati);
    EXPECT_TRUE(esito.finestraAperta);
    // True because the heading window was confirmed without choosing to hide the holder's data.
    EXPECT_TRUE(esito.datiPieDiPagina);
    EXPECT_EQ(esito.titolo, QStringLiteral(" Interesse Legale"));
    EXPECT_EQ(captionStampa, QStringLiteral("Stampa  Interesse Legale"));
    EXPECT_TRUE(presentatore.messaggi.isEmpty());
    EXPECT_EQ(richiesta.Note(), QStringLiteral("Decreto ingiuntivo 88/2019"));
    EXPECT_EQ(richiesta.DescrizioneDurataAnno(), QStringLiteral("365 giorni (anno civile)"));
    EXPECT_EQ(righe(QStringLiteral("Stampa_Intestatario")), 1);

    const QString testo = testoPdf(pdf);
    // "Pagina 1 di 2" also ties the report to two pages, so a layout change that adds a page fails
    // here.
    for (const char* atteso : {"Interesse Legale", "Decreto ingiuntivo 88/2019", "10/03/2015", "30/06/2019",
                               "10.000,00", "365 giorni (anno civile)", "Dettaglio dei periodi", "Totali",
                               "Studio Legale Ferri", "Andamento nel tempo", "Pagina 1 di 2"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\n" << testo.toStdString();
    // The expected interest is taken from the request and formatted with two decimals, so the test
    // compares the page with the engine and not with a figure typed in by hand.
    EXPECT_TRUE(testo.contains(gfFormattaNumero(richiesta.Interesse(), 2)));
    // The chart reaches the printed page once, with its heading.
    EXPECT_EQ(gfImmaginiPdf(pdf).size(), 1);
}

// A long monthly detail is pushed through the report: from January 1947 to December 2024 there are
// 78 years of 12 months, 936 in all.
TEST_F(StampaCalcolo, RivalutazioneMensileDal1947PassaIlSottoreport)
{
    BusinessRoulesManager richiesta;
    richiesta.setScheda(kSchedaRivalutazione);
    richiesta.setIndiceRivalutazione(kIndiceCostoVita);
    richiesta.setRivalutazioneInteresse(kInteresseMensile);
    richiesta.setDecorrenza(QDate(1947, 1, 1));
    richiesta.setScadenza(QDate(2024, 12, 31));
    richiesta.setCapitale(1000);
    ASSERT_TRUE(richiesta.Elabora());
    // Makes sure that the calculation is really long before the print is judged; with few periods
    // the page count below would mean nothing.
    ASSERT_GT(richiesta.rstInteresse().RecordCount(), 900);

    DatiStampaCalcolo dati;
    dati.risultatiValidi = true;
    dati.indice = QStringLiteral("Costo vita");
    dati.rivalutazioneInteresse = QStringLiteral("Sul capitale rivalutato mensilmente");
    // The descriptions expected after printing are these month names followed by the base of their
    // index, as in "Gennaio 1947 (base 1961=100):".
    dati.meseIndiceDecorrenza = QStringLiteral("Gennaio 1947");
    dati.meseIndiceScadenza = QStringLiteral("Dicembre 2024");

    const QString pdf = QDir(cartella.path()).filePath(QStringLiteral("rivalutazione.pdf"));
    const EsitoStampaCalcolo esito = stampaSuFileSenzaPiede(richiesta, dati, pdf);
    EXPECT_TRUE(esito.finestraAperta);
    EXPECT_FALSE(esito.datiPieDiPagina);
    EXPECT_TRUE(esito.titolo.isEmpty());
    // Each index with its base: the cost-of-living series of 1947 is published in base 1961.
    EXPECT_EQ(richiesta.DescrizioneIndiceDecorrenza(), QStringLiteral("Gennaio 1947 (base 1961=100):"));
    EXPECT_EQ(righe(QStringLiteral("Stampa_Intestatario")), 0);
    // Each interest period of the request must become one row of the print table, with none lost
    // or doubled.
    EXPECT_EQ(righe(QStringLiteral("Stampa_Interessi")), richiesta.rstInteresse().RecordCount());

    const QString testo = testoPdf(pdf);
    // More than ten pages, together with the first month 1/1947 and the last 12/2024 in the text,
    // show that the detail runs on to its end instead of stopping after a page.
    EXPECT_GT(paginePdf(pdf), 10);
    for (const QString& atteso : {QStringLiteral("Rivalutazione monetaria"), QStringLiteral("Gennaio 1947 (base 1961=100):"),
                                  QStringLiteral("Dicembre 2024 (base 2015=100):"), QStringLiteral("1/1947"), QStringLiteral("12/2024"),
                                  gfFormattaNumero(richiesta.CapitaleRivalutato(), 2),
                                  gfFormattaNumero(richiesta.Interesse(), 2)})
        EXPECT_TRUE(testo.contains(atteso)) << atteso.toStdString();
}

TEST_F(StampaCalcolo, LAnteprimaEsportaIlDettaglioEIlMetodoSenzaFirmaSeTolta)
{
    // 10.000,00 from 10/03/2015 to 31/12/2015 at the legal rate of 2015 (0,5 %): 296 days,
    // 10.000 x 0,5 x 296 / 36.500 = 40,547... -> 40,55.
    BusinessRoulesManager richiesta;
    richiesta.setScheda(kSchedaInteresseLegale);
    richiesta.setDecorrenza(QDate(2015, 3, 10));
    richiesta.setScadenza(QDate(2015, 12, 31));
    richiesta.setCapitale(10000);
    richiesta.setDuraraGiorniAnno(kAnnoCivile);
    richiesta.setAnatocismo(kAnatocismoNessuno);
    richiesta.setTipoMaggiorDanno(kMaggiorDannoNessuno);
    ASSERT_TRUE(richiesta.Elabora());
    // The texts are derived from the request here, not set by hand, so this call has to follow
    // Elabora.
    DatiStampaCalcolo dati = gfDatiStampaDaRichiesta(richiesta, QString());

    const QString csv = QDir(cartella.path()).filePath(QStringLiteral("dettaglio.csv"));
    const QString pdf = QDir(cartella.path()).filePath(QStringLiteral("anteprima.pdf"));
    QStringList azioni;
    quandoAppare<FormPersonalizzazioneStampa>([&](FormPersonalizzazioneStampa& f) {
        quandoAppare<FormStampa>([&](FormStampa& s) {
            // A third handler is nested for the preview, again registered before the click that
            // opens it. The screen option is what leads the print button to a preview.
            quandoAppare<FinestraAnteprima>([&](FinestraAnteprima& a) {
                for (QAction* azione : a.findChild<QToolBar*>()->actions())
                    azioni << azione->text();
                // Both exports are made while the preview is open; accept then closes it, so that
                // the print click can return and the cancel click can follow.
                EXPECT_TRUE(a.esportaCsv(csv));
                EXPECT_TRUE(a.esportaPdf(pdf));
                a.accept();
            });
            s.pannello()->opzioneVideo()->click();
            s.pannello()->pulsanteStampa()->click();
            s.pannello()->pulsanteAnnulla()->click();
        });
        // The closing block is ticked by default, so the single click below removes it. Were the
        // default to change, that click would add the block instead, and this check tells the two
        // apart.
        EXPECT_TRUE(f.sceltaBloccoFirma()->isChecked());
        f.sceltaBloccoFirma()->click();
        f.pulsanteConferma()->click();
    });
    EXPECT_TRUE(gfStampaCalcolo(richiesta, dati).finestraAperta);
    EXPECT_TRUE(azioni.contains(QStringLiteral("Esporta CSV...")));
    EXPECT_TRUE(azioni.contains(QStringLiteral("Esporta XLSX...")));

    QFile letto(csv);
    ASSERT_TRUE(letto.open(QIODevice::ReadOnly));
    // The first three bytes, the length of a UTF-8 byte order mark, are skipped before decoding.
    // Lines end in CR LF.
    const QStringList righe = QString::fromUtf8(letto.readAll().mid(3)).split(QStringLiteral("\r\n"));
    // Index 0 is the heading row, so 1 is the first period. Amounts have a decimal comma and no
    // thousands separator, and the rate has four decimals. With value() a missing row gives an
    // empty string and a plain failure.
    EXPECT_EQ(righe.value(1), QStringLiteral("10/03/2015;31/12/2015;296;0,5000;10000,00;40,55"));
    EXPECT_TRUE(righe.filter(QStringLiteral("Dati aggiornati a;")).size() == 1);
    const QString testo = testoPdf(pdf);
    EXPECT_TRUE(testo.contains(QStringLiteral("Metodo e fonti")));
    // "Luogo e data" is part of the closing block, which was unticked; the method section must
    // stay all the same.
    EXPECT_FALSE(testo.contains(QStringLiteral("Luogo e data")));
}

namespace {
// The lines of a report's text, without those that carry the minute it was made; blanks
// collapsed (a printer's page is a hair narrower than the PDF file's).
QStringList righeSenzaOra(const QString& testo)
{
    // Blank lines are kept as empty strings, so a comparison of two results notices a line added
    // or lost even when it holds no text.
    QStringList righe;
    for (const QString& r : testo.split(QLatin1Char('\n')))
        if (!r.contains(QStringLiteral("Emesso il")) && !r.contains(QStringLiteral("Stampato il")))
            righe << r.simplified();
    return righe;
}
}  // namespace

// Prints one calculation by two routes, through the windows and by direct PDF output, and requires
// the same text from both.
TEST_F(StampaCalcolo, LaRivalutazioneStampataDallaFinestraEQuellaDelCalcolatore)
{
    BusinessRoulesManager richiesta;
    richiesta.setScheda(kSchedaRivalutazione);
    richiesta.setIndiceRivalutazione(kIndiceCostoVita);
    richiesta.setRivalutazioneInteresse(kInteresseAnnuale);
    richiesta.setDecorrenza(QDate(2010, 3, 15));
    richiesta.setScadenza(QDate(2020, 6, 30));
    richiesta.setCapitale(100000);
    ASSERT_TRUE(richiesta.Elabora());
    // With an interest of zero the later search for its formatted amount would prove little.
    ASSERT_GT(richiesta.Interesse(), 0);
    const DatiStampaCalcolo dati = gfDatiStampaDaRichiesta(richiesta, QString());

    const QString pdf = QDir(cartella.path()).filePath(QStringLiteral("finestra.pdf"));
    // Starts as false, so a true value afterwards can only have been read from the check box.
    bool bloccoFirma = false;
    ASSERT_TRUE(stampaSuFileSenzaPiede(richiesta, dati, pdf, &bloccoFirma).finestraAperta);
    EXPECT_TRUE(bloccoFirma);   // the closing block is asked for unless unticked
    EXPECT_TRUE(presentatore.messaggi.isEmpty());

    const QString testo = testoPdf(pdf);
    for (const QString& atteso :
         {QStringLiteral("Capitale rivalutato + interessi"), QStringLiteral("Interessi"),
          gfFormattaNumero(richiesta.Interesse(), 2), gfFormattaNumero(richiesta.CapitaleRivalutato(), 2),
          QStringLiteral("Andamento nel tempo"), QStringLiteral("Emesso il"), QStringLiteral("Luogo e data"),
          QStringLiteral("Firma:"), QStringLiteral("Indice")})
        EXPECT_TRUE(testo.contains(atteso)) << atteso.toStdString() << "\n" << testo.toStdString();
    // "Metodo e fonti" has its content, not only its heading.
    const QString metodo = testo.mid(testo.lastIndexOf(QStringLiteral("Metodo e fonti")));
    // Searches only from the last "Metodo e fonti" to the end of the text, so the word appearing
    // earlier in the report does not count.
    EXPECT_TRUE(metodo.contains(QStringLiteral("Coefficiente"))) << metodo.toStdString();
    EXPECT_EQ(gfImmaginiPdf(pdf).size(), 1);

    // The same calculation written as the calculator's --pdf writes it: the same page.
    ReportCalcolo report;
    // The two flags must agree with the choices made in the window, no holder's data and the
    // closing block left ticked, or the two texts would differ.
    ASSERT_TRUE(gfPreparaStampaCalcolo(richiesta, dati, false, true, report));
    // The chart is added to the report once it has been prepared and before the PDF is written,
    // since the window's print carries one as well.
    gfAggiungiGraficoCalcolo(report, richiesta);
    const QString calcolatore = QDir(cartella.path()).filePath(QStringLiteral("calcolatore.pdf"));
    ASSERT_TRUE(gfReportCalcoloInPdf(report, calcolatore, nullptr));
    EXPECT_EQ(righeSenzaOra(testo).join(QLatin1Char('\n')).toStdString(),
              righeSenzaOra(testoPdf(calcolatore)).join(QLatin1Char('\n')).toStdString());
}
