// "Stampante" on a real print queue: the revaluation detail printed through the print window
// and the program's engine on a CUPS-PDF queue, read back from the PDF cups-pdf writes.
// Runs only where such a queue is installed and the CUPS scheduler is up; elsewhere it skips.

#include "SupportoStampa.h"
#include "comune/StatoProcesso.h"
#include "print/FormStampa.h"
#include "print/ctrlStampa.h"
#include "support/ArchivioTemporaneo.h"
#include "support/PresentatoreScript.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

namespace {
// Qt's print engine key for the CUPS job options (name, value, name, value...).
constexpr auto kOpzioniCups = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// The first installed queue driven by the CUPS-PDF driver, or empty.
QString codaCupsPdf()
{
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters())
        if (info.makeAndModel().contains(QStringLiteral("CUPS-PDF"), Qt::CaseInsensitive))
            return info.printerName();
    return {};
}

// The folders cups-pdf may write our jobs into: its "Out" setting (queue file first, then the
// general one) with the user's variables expanded, and the folder for unknown users.
QStringList cartelleCupsPdf(const QString& coda)
{
    const passwd* utente = getpwuid(getuid());
    const QString nome = utente ? QString::fromLocal8Bit(utente->pw_name) : qEnvironmentVariable("USER");
    const QString casa = utente ? QString::fromLocal8Bit(utente->pw_dir) : QDir::homePath();
    QString uscita = QStringLiteral("/var/spool/cups-pdf/${USER}");
    QString anonimi = QStringLiteral("/var/spool/cups-pdf/ANONYMOUS");
    for (const QString& conf : {QStringLiteral("/etc/cups/cups-pdf-%1.conf").arg(coda), QStringLiteral("/etc/cups/cups-pdf.conf")}) {
        QFile f(conf);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        static const QRegularExpression riga(QStringLiteral("^\\s*(Out|AnonDirName)\\s+(\\S.*?)\\s*$"));
        while (!f.atEnd()) {
            const auto m = riga.match(QString::fromLocal8Bit(f.readLine()));
            if (m.hasMatch())
                (m.captured(1) == QLatin1String("Out") ? uscita : anonimi) = m.captured(2);
        }
        break;
    }
    uscita.replace(QStringLiteral("${HOME}"), casa).replace(QStringLiteral("${USER}"), nome);
    return {uscita, anonimi};
}

// The finished PDFs whose name carries `segno`; a file still being written does not open
// in pdfinfo and is not counted yet.
QStringList pdfFiniti(const QStringList& cartelle, const QString& segno)
{
    QStringList trovati;
    for (const QString& c : cartelle)
        for (const QFileInfo& fi : QDir(c).entryInfoList({QStringLiteral("*%1*.pdf").arg(segno)}, QDir::Files, QDir::Name))
            if (paginePdf(fi.absoluteFilePath()) > 0)
                trovati << fi.absoluteFilePath();
    return trovati;
}

// Waits at most `ms` for the first PDF of the job, then a moment more for any further one
// (copies made as separate files).
QStringList attendiPdf(const QStringList& cartelle, const QString& segno, int ms)
{
    QElapsedTimer t;
    t.start();
    while (pdfFiniti(cartelle, segno).isEmpty() && t.elapsed() < ms)
        QTest::qWait(250);
    QTest::qWait(1500);
    return pdfFiniti(cartelle, segno);
}

class StampaSuCoda : public ::testing::Test {
protected:
    void SetUp() override
    {
        coda = codaCupsPdf();
        if (coda.isEmpty())
            GTEST_SKIP() << "no CUPS-PDF print queue here (CUPS scheduler not running or cups-pdf queue not installed)";
        gStato().gsPathApplicazione = cartellaReport();
        riempiDettaglioRivalutazione();
        riempiPeriodiMensili(14);
        riempiIntestatario();
    }
    ArchivioTemporaneo archivio;
    PresentatoreScript presentatore;
    QString coda;
};
}  // namespace

TEST_F(StampaSuCoda, DettaglioRivalutazioneInDueCopieSullaCodaCupsPdf)
{
    // cups-pdf names its file after the job title: a title of our own finds this job's output.
    const QString segno = QStringLiteral("CorvattoProva%1x%2")
                              .arg(QCoreApplication::applicationPid())
                              .arg(QDateTime::currentMSecsSinceEpoch());
    FormStampa f;   // the program's engine and printer
    f.dialogoImpostaStampante = [&](QPrinter& stampante, QWidget*) {
        stampante.setPrinterName(coda);
        // A job option, as the system's printer dialog sets them: the default conversion to
        // PostScript (ghostscript) turns the report's fonts into unnamed glyphs, right on paper
        // but unreadable for pdftotext; poppler's keeps them as text.
        stampante.printEngine()->setProperty(kOpzioniCups, QStringList{QStringLiteral("pdftops-renderer"), QStringLiteral("pdftocairo")});
        return true;
    };
    f.setStampaDettaglio(true);
    f.NomeCaption(segno);
    f.NomeReport({QStringLiteral("rptStampaDettaglio.rpt"), QStringLiteral("rptTassi.rpt")});
    f.pannello()->pulsanteImposta()->click();
    EXPECT_EQ(f.pannello()->etichettaStampante()->text(), coda);
    f.pannello()->opzioneStampante()->click();
    f.pannello()->casellaCopie()->setText(QStringLiteral("2"));
    f.pannello()->pulsanteStampa()->click();
    ASSERT_TRUE(presentatore.messaggi.isEmpty()) << presentatore.messaggi[0].testo.toStdString();

    const QStringList file = attendiPdf(cartelleCupsPdf(coda), segno, 30000);
    ASSERT_FALSE(file.isEmpty()) << "no PDF from queue " << coda.toStdString() << " within 30 s in "
                                 << cartelleCupsPdf(coda).join(QStringLiteral(", ")).toStdString();
    QStringList copie;   // the text of every printed page, in order
    for (const QString& pdf : file) {
        for (int p = 1; p <= paginePdf(pdf); ++p)
            copie << testoPdf(pdf, p);
        QFile::remove(pdf);
    }
    // The report is one page: two copies are two pages, each with the whole report.
    ASSERT_EQ(copie.size(), 2);
    EXPECT_EQ(copie[0], copie[1]);
    for (const char* atteso : {"Rivalutazione monetaria", "Causa Rossi / Bianchi", "15/11/1946", "31/03/1998",
                               "12.345,67", "25.185,37", "2.345,50", "39.876,54", "3,041", "Dettaglio dei periodi",
                               "1/1947", "2/1948", "Studio Legale Ferri", "Pagina 1 di 1"})
        EXPECT_TRUE(copie[0].contains(QString::fromUtf8(atteso))) << atteso << "\n" << copie[0].toStdString();
}
