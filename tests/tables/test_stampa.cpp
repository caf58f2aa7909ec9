// Printing from the maintenance windows: the print window gets the caption, the report and
// the title, and the report printed to a PDF file shows the table's rows.

#include "FinestreTabelle.h"
#include "app/StatoProcesso.h"
#include "print/FormStampa.h"
#include "print/ctrlStampa.h"
#include "support/ArchivioTemporaneo.h"
#include "ui/tables/FormGrigliaIndici.h"
#include "ui/tables/FormIndiceRaccordo.h"
#include "ui/tables/FormTassoInteresse.h"
#include "ui/tables/StampaTabella.h"
#include "ui/tables/ctrlIndiceRaccordoGest.h"
#include "ui/tables/ctrlTassoInteresseGest.h"

#include <QDir>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using B = Qel_ToolBar::Bottone;

class Stampa : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(archivio.valido());
        gStato().gsPathApplicazione = QStringLiteral(CORVATTO_BIN_DIR);
        presentatore = std::make_unique<PresentatoreScript>();
        // The print window prints on paper, to a PDF file, instead of waiting for the user.
        gfImpostaMostraStampaTabella([this](FormStampa& f) {
            ++finestreStampa;
            didascalia = f.windowTitle();
            report = f.driver().NomiReport();
            f.stampante().setOutputFormat(QPrinter::PdfFormat);
            f.stampante().setOutputFileName(pdf());
            f.pannello()->opzioneStampante()->click();
            f.pannello()->pulsanteStampa()->click();
        });
    }
    void TearDown() override { gfImpostaMostraStampaTabella(nullptr); }

    QString pdf() const { return QDir(cartella.path()).filePath(QStringLiteral("stampa.pdf")); }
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
    f.setID_Tipologia(1);
    f.RefreshView();
    premi(f.toolBar(), B::BtnStampa);
    ASSERT_EQ(finestreStampa, 1);
    EXPECT_EQ(didascalia, "Stampa del Visualizzazione Indici ISTAT Costo Vita");
    EXPECT_EQ(report, QStringList{"rptIndicePercentuale.rpt"});
    const QString testo = testoPdf();
    EXPECT_TRUE(testo.contains("Indici ISTAT Costo Vita")) << testo.left(400).toStdString();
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
    ASSERT_TRUE(riga(f.gestioneTassi()->lista(), 1, QStringLiteral("Interesse Legale")));
    premi(f.gestioneTassi()->toolBar(), B::BtnStampa);
    ASSERT_EQ(finestreStampa, 1);
    EXPECT_EQ(didascalia, "Stampa Tassi");
    EXPECT_EQ(report, QStringList{"rptTassoInteresse.rpt"});
    EXPECT_TRUE(testoPdf().contains("Interesse Legale"));

    // A type without periods has nothing to print: message 1029 and no print window.
    ASSERT_TRUE(archivio.esegui("INSERT INTO TassoInteresse (ID_TassoInteresse, Descrizione) VALUES (70, 'Senza periodi')"));
    f.gestioneTassi()->RefreshView();
    ASSERT_TRUE(riga(f.gestioneTassi()->lista(), 1, QStringLiteral("Senza periodi")));
    premi(f.gestioneTassi()->toolBar(), B::BtnStampa);
    EXPECT_EQ(finestreStampa, 1);
    EXPECT_EQ(testi(*presentatore), QStringList{"Nessun Record da Stampare."});
    EXPECT_EQ(presentatore->messaggi[0].stile, vbCritical);
}

}  // namespace
