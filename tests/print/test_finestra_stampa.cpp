// The print window and its choices panel, offscreen: screen or printer, copies, printer
// set-up, and the preview window with its pages, zoom and PDF export.

#include "MotoreProva.h"
#include "SupportoStampa.h"
#include "comune/StatoProcesso.h"
#include "print/FinestraAnteprima.h"
#include "print/FormStampa.h"
#include "print/MotoreReportFinestre.h"
#include "print/ctrlStampa.h"
#include "support/ArchivioTemporaneo.h"
#include "support/PresentatoreScript.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

TEST(PannelloStampa, StatoIniziale)
{
    ctrlStampa p;
    EXPECT_EQ(p.etichettaStampante()->text(), QStringLiteral("Stampante Selezionata"));
    EXPECT_EQ(p.etichettaStampante()->backgroundRole(), QPalette::ToolTipBase);
    EXPECT_EQ(p.pulsanteImposta()->text(), QStringLiteral("&Imposta"));
    EXPECT_EQ(p.pulsanteStampa()->text(), QStringLiteral("&Stampa"));
    EXPECT_EQ(p.pulsanteAnnulla()->text(), QStringLiteral("&Annulla"));
    EXPECT_EQ(p.opzioneVideo()->text(), QStringLiteral("Video"));
    EXPECT_EQ(p.opzioneStampante()->text(), QStringLiteral("Stampante"));
    EXPECT_TRUE(p.opzioneVideo()->isChecked());
    EXPECT_EQ(p.StampaSu(), 0);
    EXPECT_EQ(p.casellaCopie()->text(), QStringLiteral("1"));
    // Two characters limit the box to 99 copies.
    EXPECT_EQ(p.casellaCopie()->maxLength(), 2);
    EXPECT_TRUE(p.casellaCopie()->alignment() & Qt::AlignRight);
    // Copies can be edited only while the printer is selected, and the panel starts on the screen.
    EXPECT_FALSE(p.casellaCopie()->isEnabled());
    EXPECT_EQ(p.NumeroCopie(), 1);
    p.setNomeStampante(QStringLiteral("Ufficio"));
    EXPECT_EQ(p.etichettaStampante()->text(), QStringLiteral("Ufficio"));
    // The setter changes only the label's text; NomeStampante() is a separate value and stays
    // empty.
    EXPECT_TRUE(p.NomeStampante().isEmpty());
}

TEST(PannelloStampa, StampanteAbilitaLeCopieEZeroOVuotoValgonoUna)
{
    ctrlStampa p;
    p.opzioneStampante()->click();
    EXPECT_EQ(p.StampaSu(), 1);
    EXPECT_TRUE(p.casellaCopie()->isEnabled());
    // The leading number counts and the rest is ignored: "4x" gives 4 and " 5" gives 5. Text
    // without a number, zero and negative values all become 1, so a confirmed print has at least
    // one copy.
    const struct {
        const char* scritto;
        int copie;
    } casi[] = {{"3", 3}, {"12", 12}, {"0", 1}, {"", 1}, {"x", 1}, {"4x", 4}, {" 5", 5}, {"-2", 1}};
    for (const auto& c : casi) {
        p.casellaCopie()->setText(QString::fromUtf8(c.scritto));
        int conferme = 0;
        // The lambda holds a reference to a counter that lives for one pass only. It is
        // disconnected before the pass ends, or the next click would also call it with a dangling
        // reference.
        auto conn = QObject::connect(&p, &ctrlStampa::ConfermaStampa, [&] { ++conferme; });
        p.pulsanteStampa()->click();
        QObject::disconnect(conn);
        EXPECT_EQ(conferme, 1);
        EXPECT_EQ(p.NumeroCopie(), c.copie) << c.scritto;
    }
    p.opzioneVideo()->click();
    EXPECT_EQ(p.StampaSu(), 0);
    EXPECT_FALSE(p.casellaCopie()->isEnabled());
    EXPECT_EQ(ctrlStampa::numeroIniziale(QStringLiteral("2.5")), 2);   // halves to even
    EXPECT_EQ(ctrlStampa::numeroIniziale(QStringLiteral("3.5")), 4);
}

namespace {
// Fills the tables for whole reports. Eighty months, January 1947 to August 1953, make the detail
// print long enough for several pages, which the preview test relies on.
class FinestraStampa : public ::testing::Test {
protected:
    void SetUp() override
    {
        gStato().gsPathApplicazione = cartellaReport();
        riempiDettaglioRivalutazione();
        riempiPeriodiMensili(80);
        riempiIntestatario();
    }
    ArchivioTemporaneo archivio;
    PresentatoreScript presentatore;
    QTemporaryDir cartella;
};
}  // namespace

TEST_F(FinestraStampa, NomiConVuotiECaptionEFinestraFissa)
{
    FormStampa f(nullptr, std::make_unique<MotoreProva>());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Stampa"));
    // A blank name at the end is dropped, while one at the start stays as an empty entry, because
    // a name's position is its report index.
    f.NomeReport({QStringLiteral("a.rpt"), QStringLiteral("  ")});
    EXPECT_EQ(f.driver().NomiReport(), QStringList({QStringLiteral("a.rpt")}));
    FormStampa g(nullptr, std::make_unique<MotoreProva>());
    g.NomeReport({QStringLiteral(" "), QStringLiteral("b.rpt")});
    EXPECT_EQ(g.driver().NomiReport(), QStringList({QString(), QStringLiteral("b.rpt")}));
    g.NomeCaption(QStringLiteral("Stampa Tassi"));
    EXPECT_EQ(g.windowTitle(), QStringLiteral("Stampa Tassi"));
    g.show();
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    EXPECT_EQ(g.minimumSize(), g.maximumSize());
}

TEST_F(FinestraStampa, ImpostaMostraDiNuovoLaStampante)
{
    FormStampa f(nullptr, std::make_unique<MotoreProva>());
    int aperture = 0;
    // Stands in for the system's printer dialog, which would wait for a user. Returning true plays
    // the part of an accepted choice.
    f.dialogoImpostaStampante = [&](QPrinter& stampante, QWidget*) {
        ++aperture;
        stampante.setOutputFileName(QDir(cartella.path()).filePath(QStringLiteral("x.pdf")));
        return true;
    };
    const QString prima = f.pannello()->etichettaStampante()->text();
    // The form has already replaced the panel's initial text by the time it is built.
    EXPECT_NE(prima, QStringLiteral("Stampante Selezionata"));
    f.pannello()->pulsanteImposta()->click();
    EXPECT_EQ(aperture, 1);
    // Only a non-empty label is required, since the name shown depends on the printers of the
    // machine.
    EXPECT_FALSE(f.pannello()->etichettaStampante()->text().isEmpty());
}

TEST_F(FinestraStampa, StampaNormaleConFormuleAdOgniConfermaELaFinestraResta)
{
    auto motore = std::make_unique<MotoreProva>();
    // Taken before the engine is moved into the form, which then owns it; the pointer is good only
    // as long as f lives.
    MotoreProva* registro = motore.get();
    FormStampa f(nullptr, std::move(motore));
    // Into a file: the test engine prints for real, and must not reach the machine's printer.
    f.stampante().setOutputFileName(QDir(cartella.path()).filePath(QStringLiteral("normale.pdf")));
    f.setObjCollFormule({{QStringLiteral("Titolo"), QStringLiteral(" Interesse Legale")}});
    f.NomeCaption(QStringLiteral("Stampa  Interesse Legale"));
    f.NomeReport({QStringLiteral("rptInteresseLegale.rpt")});
    f.show();
    f.pannello()->pulsanteStampa()->click();
    f.pannello()->opzioneStampante()->click();
    // Zero copies is read as one, which the second record confirms.
    f.pannello()->casellaCopie()->setText(QStringLiteral("0"));
    f.pannello()->pulsanteStampa()->click();
    ASSERT_EQ(registro->esecuzioni.size(), 2);
    EXPECT_EQ(registro->esecuzioni[0].destinazione, MotoreReport::kSuVideo);
    EXPECT_EQ(registro->esecuzioni[0].titolo, QStringLiteral("Stampa  Interesse Legale"));
    EXPECT_EQ(registro->esecuzioni[1].destinazione, MotoreReport::kSuStampante);
    EXPECT_EQ(registro->esecuzioni[1].copie, 1);
    // The driver drops its formulas after a run, so the form has to hand them over at each
    // confirmation. The title's leading space must survive too.
    for (const auto& e : registro->esecuzioni)
        EXPECT_EQ(e.formule, QStringList({QStringLiteral("Titolo =' Interesse Legale'")}));
    EXPECT_TRUE(presentatore.messaggi.isEmpty());
    EXPECT_TRUE(f.isVisible());
    f.pannello()->pulsanteAnnulla()->click();
    EXPECT_FALSE(f.isVisible());
}

TEST_F(FinestraStampa, StampanteStampaLeCopieChieste)
{
    const QString pdf = QDir(cartella.path()).filePath(QStringLiteral("copie.pdf"));
    FormStampa f;   // the program's engine
    f.stampante().setOutputFileName(pdf);
    // Makes the second name the sub-report of the first instead of a second report.
    f.setStampaDettaglio(true);
    f.NomeReport({QStringLiteral("rptStampaDettaglio.rpt"), QStringLiteral("rptTassi.rpt")});
    f.pannello()->opzioneStampante()->click();
    f.pannello()->casellaCopie()->setText(QStringLiteral("2"));
    f.pannello()->pulsanteStampa()->click();
    EXPECT_TRUE(presentatore.messaggi.isEmpty());
    const int pagine = paginePdf(pdf);
    ASSERT_GT(pagine, 0);
    // Two copies of the same report give an even total: three pages, for example, would give six.
    EXPECT_EQ(pagine % 2, 0);
    // The title once a copy (the pages after the first carry it as a running title).
    const QString testo = testoPdf(pdf);
    // Running titles contain the title as well, with "(segue)" added. With two copies of three
    // pages the title occurs six times and "(segue)" four, which leaves the two opening titles.
    EXPECT_EQ(testo.count(QStringLiteral("Rivalutazione monetaria")) - testo.count(QStringLiteral("(segue)")), 2);
    EXPECT_EQ(testoPdf(pdf).count(QStringLiteral("Dettaglio dei periodi")), 2);
}

TEST_F(FinestraStampa, VideoApreLAnteprimaMassimizzataConPagineZoomEPdf)
{
    auto motore = std::make_unique<MotoreReportFinestre>();
    MotoreReportFinestre* finestre = motore.get();
    const QString pdf = QDir(cartella.path()).filePath(QStringLiteral("esportato.pdf"));
    bool vista = false;
    // The checks are queued from the opening hook and run once the event loop turns, when the
    // window is on screen. accept() at the end closes the preview, so that the click on Stampa can
    // return.
    finestre->allaApertura = [&](FinestraAnteprima& anteprima) {
        QTimer::singleShot(0, &anteprima, [&] {
            vista = true;
            EXPECT_TRUE(anteprima.isVisible());
            EXPECT_TRUE(anteprima.windowState() & Qt::WindowMaximized);
            EXPECT_EQ(anteprima.windowTitle(), QStringLiteral("Stampa "));
            const int pagine = anteprima.numeroPagine();
            EXPECT_GE(pagine, 2);
            anteprima.vaiAPagina(pagine);
            EXPECT_EQ(anteprima.paginaCorrente(), pagine);
            // A page past the end stops at the last one instead of being refused.
            anteprima.vaiAPagina(pagine + 5);
            EXPECT_EQ(anteprima.paginaCorrente(), pagine);
            anteprima.vaiAPagina(1);
            EXPECT_EQ(anteprima.paginaCorrente(), 1);
            const double zoom = anteprima.zoom();
            anteprima.anteprima()->zoomIn();
            EXPECT_GT(anteprima.zoom(), zoom);
            EXPECT_TRUE(anteprima.esportaPdf(pdf));
            // The exported file must have as many pages as the preview shows.
            EXPECT_EQ(paginePdf(pdf), pagine);
            anteprima.accept();
        });
    };
    FormStampa f(nullptr, std::move(motore));
    f.setStampaDettaglio(true);
    f.NomeCaption(QStringLiteral("Stampa "));
    f.NomeReport({QStringLiteral("rptStampaDettaglio.rpt"), QStringLiteral("rptTassi.rpt")});
    // A copy count typed for the printer must not get in the way once the screen is chosen again.
    f.pannello()->opzioneStampante()->click();
    f.pannello()->casellaCopie()->setText(QStringLiteral("5"));
    f.pannello()->opzioneVideo()->click();
    f.pannello()->pulsanteStampa()->click();
    // Without this the test would pass even if the preview never opened, because the checks above
    // sit in a callback.
    EXPECT_TRUE(vista);
    EXPECT_TRUE(testoPdf(pdf).contains(QStringLiteral("Studio Legale Ferri")));
    EXPECT_TRUE(presentatore.messaggi.isEmpty());
}

TEST_F(FinestraStampa, SenzaStampanteLoDiceELaFinestraResta)
{
    // The error can be provoked only where no printer is installed; elsewhere the test would send
    // a page to a real one.
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "this machine has printers";
    FormStampa f;
    f.NomeReport({QStringLiteral("rptCalcoloInverso.rpt")});
    f.show();
    f.pannello()->opzioneStampante()->click();
    f.pannello()->pulsanteStampa()->click();
    ASSERT_EQ(presentatore.messaggi.size(), 1);
    EXPECT_EQ(presentatore.messaggi[0].testo, QStringLiteral("508\nNessuna stampante disponibile."));
    // The error leaves the window open, so the user can still choose the screen.
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.pannello()->etichettaStampante()->text(), QStringLiteral("Nessuna stampante installata"));
}

namespace {
// A device that keeps its own paper, as a printer does when it cannot take the report's.
class CartaA5 : public QPdfWriter {
public:
    using QPdfWriter::QPdfWriter;
    // Refuses the layout the report asks for, so the paper set beforehand stays.
    bool setPageLayout(const QPageLayout&) override { return false; }
};
}  // namespace

TEST_F(FinestraStampa, UnaPaginaPiuPiccolaDelReportNonTaglia)
{
    ErroreReport e;
    auto d = CompositoreReport::componi(cartellaReport(), QStringLiteral("rptStampaDettaglio.rpt"), {}, e);
    ASSERT_TRUE(d);
    const QString pdf = QDir(cartella.path()).filePath(QStringLiteral("a5.pdf"));
    {
        // The inner block destroys the writer before pdfinfo and pdftotext open the file.
        CartaA5 carta(pdf);
        // The qualified call goes past the override above, which would refuse this layout as well.
        // The margins are 10 points, the default unit of QPageLayout.
        carta.QPdfWriter::setPageLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10)));
        ASSERT_TRUE(d->stampa(carta));
    }
    // The report is not broken into pages anew for the smaller paper: as many come out as were
    // composed.
    EXPECT_EQ(paginePdf(pdf), d->numeroPagine());
    // The foot, at the bottom of the report's page, is still on the paper.
    EXPECT_TRUE(testoPdf(pdf).contains(QStringLiteral("Studio Legale Ferri")));
    EXPECT_TRUE(testoPdf(pdf).contains(QStringLiteral("Pagina 1 di")));
}
