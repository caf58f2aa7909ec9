// Printing from the maintenance windows: the print window gets the caption, the report and
// the title, and the report printed to a PDF file shows the table's rows.

#include "FinestreTabelle.h"
#include "comune/StatoProcesso.h"
#include "print/FinestraAnteprima.h"
#include "print/FormStampa.h"
#include "print/ctrlStampa.h"
#include "support/ArchivioTemporaneo.h"
#include "support/QuandoAppare.h"
#include "ui/tables/FormGrigliaIndici.h"
#include "ui/tables/FormIndiceRaccordo.h"
#include "ui/tables/FormTassoInteresse.h"
#include "ui/tables/StampaTabella.h"
#include "ui/tables/ctrlIndiceRaccordoGest.h"
#include "ui/tables/ctrlTassoInteresseGest.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QToolBar>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using B = Qel_ToolBar::Bottone;

// Prints from the real archive without a user: SetUp installs a handler that is called with each
// print window, notes its caption and report names, sends the output to a PDF file and presses the
// buttons. A test then only has to press the window's print button, because everything is finished
// when that press returns. The results are read from the counter, the noted texts and the PDF
// turned into text. The preview test replaces the handler with its own, which exports to CSV and
// XLSX instead.
class Stampa : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(archivio.valido());
        gStato().gsPathApplicazione = QStringLiteral(CORVATTO_BIN_DIR);
        presentatore = std::make_unique<PresentatoreScript>();
        // The print window prints on paper, to a PDF file, instead of waiting for the user.
        gfImpostaMostraStampaTabella([this](FormStampa& f) {
            // The print window is known only inside this call, so what the tests check later is
            // copied into the fixture here.
            ++finestreStampa;
            didascalia = f.windowTitle();
            report = f.driver().NomiReport();
            // The output must be redirected before the print button is clicked, or the job would
            // go to a real printer.
            f.stampante().setOutputFormat(QPrinter::PdfFormat);
            f.stampante().setOutputFileName(pdf());
            f.pannello()->opzioneStampante()->click();
            f.pannello()->pulsanteStampa()->click();
        });
    }
    // The handler is global and captures the fixture, or a test's local variables, so it must be
    // removed before they are gone.
    void TearDown() override { gfImpostaMostraStampaTabella(nullptr); }

    // The folder is temporary and is deleted together with the fixture, so no PDF is carried over
    // from one test to the next.
    QString pdf() const { return QDir(cartella.path()).filePath(QStringLiteral("stampa.pdf")); }
    // Runs the pdftotext program, which must be installed: -layout keeps the columns side by side
    // and the final dash sends the text to standard output. If it cannot start, the text is empty
    // and the content checks fail.
    QString testoPdf() const
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf(), QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    ArchivioTemporaneo archivio{ArchivioTemporaneo::DatiReali};
    QTemporaryDir cartella;
    std::unique_ptr<PresentatoreScript> presentatore;
    int finestreStampa = 0;
    QString didascalia;
    QStringList report;
};

TEST_F(Stampa, IndiciIstat)
{
    FormGrigliaIndici f;
    // The index type has to be set before the refresh, which loads the rows that will be printed.
    f.setID_Tipologia(1);
    f.RefreshView();
    premi(f.toolBar(), B::BtnStampa);
    ASSERT_EQ(finestreStampa, 1);
    EXPECT_EQ(didascalia, "Stampa del Visualizzazione Indici ISTAT Costo Vita");
    EXPECT_EQ(report, QStringList{"rptIndicePercentuale.rpt"});
    const QString testo = testoPdf();
    EXPECT_TRUE(testo.contains("Indici ISTAT Costo Vita")) << testo.left(400).toStdString();
    // Figures are printed with a decimal comma. On failure the first 400 characters of the page
    // are shown.
    EXPECT_TRUE(testo.contains("104,3")) << testo.left(400).toStdString();
    EXPECT_TRUE(presentatore->messaggi.isEmpty());
}

TEST_F(Stampa, CoefficientiRaccordo)
{
    FormIndiceRaccordo f;
    f.RefreshView(2);
    premi(f.gestione()->toolBar(), B::BtnStampa);
    ASSERT_EQ(finestreStampa, 1);
    EXPECT_EQ(didascalia, "Stampa Indici Raccordo Scala Mobile");
    EXPECT_EQ(report, QStringList{"rptIndiceRaccordo.rpt"});
    const QString testo = testoPdf();
    EXPECT_TRUE(testo.contains("Indici Raccordo Scala Mobile")) << testo.left(400).toStdString();
    EXPECT_TRUE(testo.contains("01/01/1967")) << testo.left(400).toStdString();
}

TEST_F(Stampa, TassiDelTipoScelto)
{
    FormTassoInteresse f;
    // The print covers the type of the current row, so that row is chosen first, by the text in
    // column 1.
    ASSERT_TRUE(riga(f.gestioneTassi()->lista(), 1, QStringLiteral("Interesse Legale")));
    premi(f.gestioneTassi()->toolBar(), B::BtnStampa);
    ASSERT_EQ(finestreStampa, 1);
    EXPECT_EQ(didascalia, "Stampa Tassi");
    EXPECT_EQ(report, QStringList{"rptTassoInteresse.rpt"});
    EXPECT_TRUE(testoPdf().contains("Interesse Legale"));

    // A type without periods has nothing to print: message 1029 and no print window.
    ASSERT_TRUE(archivio.esegui("INSERT INTO TassoInteresse (ID_TassoInteresse, Descrizione) VALUES (70, 'Senza periodi')"));
    // The type was inserted directly in the archive, so the list must be read again before its row
    // can be chosen.
    f.gestioneTassi()->RefreshView();
    ASSERT_TRUE(riga(f.gestioneTassi()->lista(), 1, QStringLiteral("Senza periodi")));
    premi(f.gestioneTassi()->toolBar(), B::BtnStampa);
    // Still 1 from the first print: the second press opened no window.
    EXPECT_EQ(finestreStampa, 1);
    EXPECT_EQ(testi(*presentatore), QStringList{"Nessun Record da Stampare."});
    EXPECT_EQ(presentatore->messaggi[0].stile, vbCritical);
}

}  // namespace

// Runs one export scenario over three tables. Each case supplies the press that starts the print
// and the texts expected in the two files.
TEST_F(Stampa, LAnteprimaDelleTabelleEsportaCsvEXlsx)
{
    struct Caso {
        const char* nome;
        // Kept as a function so that the press happens inside the loop, after the handler for that
        // case is in place.
        std::function<void()> stampa;
        QString intestazione;
        QString riga;        // a row of the CSV
        QString valore;      // a cell of the sheet's XML
        // Left empty when the case has no second part to check.
        QString nota;        // a text of the second part
    };
    FormGrigliaIndici indici;
    indici.setID_Tipologia(1);
    indici.RefreshView();
    FormIndiceRaccordo raccordi;
    raccordi.RefreshView(2);
    FormTassoInteresse tassi;
    ASSERT_TRUE(riga(tassi.gestioneTassi()->lista(), 1, QStringLiteral("Interesse Legale")));
    // Dates are day numbers from 30/12/1899 in a spreadsheet.
    const QString gennaio1967 = QString::number(QDate(1899, 12, 30).daysTo(QDate(1967, 1, 1)));
    // The CSV holds formatted text and the sheet holds plain numbers: 116,70 in the first is 116.7
    // in the second, and 10,0000 is 10. The date 01/01/1967 becomes day 24473 in the sheet.
    const QList<Caso> casi{
        {"indici", [&] { premi(indici.toolBar(), B::BtnStampa); }, QStringLiteral("Anno;Mese;Indice"),
         QStringLiteral("1995;12;116,70"), QStringLiteral("<v>116.7</v>"), QStringLiteral("Gennaio 1967: 1,274")},
        {"coefficienti di raccordo", [&] { premi(raccordi.gestione()->toolBar(), B::BtnStampa); },
         QStringLiteral("Nuova base dal;Coefficiente"), QStringLiteral("01/01/1967;1,274"),
         QStringLiteral("<v>") + gennaio1967 + QStringLiteral("</v>"), QString()},
        {"tassi", [&] { premi(tassi.gestioneTassi()->toolBar(), B::BtnStampa); },
         QStringLiteral("In vigore dal;Tasso annuo %"), QStringLiteral("16/12/1990;10,0000"), QStringLiteral("<v>10</v>"),
         QStringLiteral("Interesse Legale")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString csv = QDir(cartella.path()).filePath(QString::fromLatin1(c.nome) + QStringLiteral(".csv"));
        const QString xlsx = QDir(cartella.path()).filePath(QString::fromLatin1(c.nome) + QStringLiteral(".xlsx"));
        // Filled while the preview is open and checked after it has closed. It starts empty for
        // each case, so a toolbar seen earlier cannot satisfy the check.
        QStringList azioni;
        // The user picks the preview and exports from its toolbar.
        gfImpostaMostraStampaTabella([&](FormStampa& f) {
            // Set up before the print button is clicked, because the preview is opened by that
            // click and has to be served while it is on screen.
            quandoAppare<FinestraAnteprima>([&](FinestraAnteprima& a) {
                for (QAction* azione : a.findChild<QToolBar*>()->actions())
                    azioni << azione->text();
                EXPECT_TRUE(a.esportaCsv(csv));
                EXPECT_TRUE(a.esportaXlsx(xlsx));
                // Closes the preview, so that control can come back to the print window, which is
                // then dismissed with its cancel button.
                a.accept();
            });
            f.pannello()->opzioneVideo()->click();
            f.pannello()->pulsanteStampa()->click();
            f.pannello()->pulsanteAnnulla()->click();
        });
        // The whole chain runs inside this call: print window, preview, the two exports and both
        // closings. The files exist when it returns.
        c.stampa();
        EXPECT_TRUE(azioni.contains(QStringLiteral("Esporta CSV...")));
        EXPECT_TRUE(azioni.contains(QStringLiteral("Esporta XLSX...")));

        QFile letto(csv);
        ASSERT_TRUE(letto.open(QIODevice::ReadOnly));
        const QByteArray byte = letto.readAll();
        EXPECT_TRUE(byte.startsWith("\xEF\xBB\xBF"));   // UTF-8 with its mark, for spreadsheet programs
        // The mark takes three bytes, so the text proper starts at byte 3.
        const QString testo = QString::fromUtf8(byte.mid(3));
        // Rows end with CR and LF. Splitting on the pair leaves no stray CR that would spoil the
        // comparison of whole rows.
        const QStringList righe = testo.split(QStringLiteral("\r\n"));
        EXPECT_EQ(righe.value(0), c.intestazione);
        EXPECT_TRUE(righe.contains(c.riga)) << testo.left(300).toStdString();
        if (!c.nota.isEmpty())
            EXPECT_TRUE(testo.contains(c.nota));

        QProcess foglio;
        // An XLSX file is a zip archive. The -p option writes the sheet's XML to standard output,
        // without unpacking anything on disk.
        foglio.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/worksheets/sheet1.xml")});
        ASSERT_TRUE(foglio.waitForFinished(30000));
        EXPECT_TRUE(QString::fromUtf8(foglio.readAllStandardOutput()).contains(c.valore)) << c.valore.toStdString();
    }
    // Covers all three cases, since the presenter's messages are not cleared between them.
    EXPECT_TRUE(presentatore->messaggi.isEmpty());
}
