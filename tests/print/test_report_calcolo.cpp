// The calculation reports rendered from print tables filled like the engine fills them.

#include "SupportoStampa.h"
#include "support/ArchivioTemporaneo.h"

#include <QDir>
#include <QElapsedTimer>
#include <iostream>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Keeps a copy of the PDF when CORVATTO_PDF_PROVA names a folder (to look at the pages).
void conservaPdf(const QString& pdf, const QString& nome)
{
    const QString cartella = qEnvironmentVariable("CORVATTO_PDF_PROVA");
    if (cartella.isEmpty())
        return;
    QDir().mkpath(cartella);
    QFile::remove(QDir(cartella).filePath(nome));
    QFile::copy(pdf, QDir(cartella).filePath(nome));
}

class ReportCalcolo : public ::testing::Test {
protected:
    ArchivioTemporaneo archivio;
    QTemporaryDir cartella;
    QString pdf(const QString& nome) const { return QDir(cartella.path()).filePath(nome); }
};
}  // namespace

TEST_F(ReportCalcolo, RivalutazioneMostraDatiIndiciRisultatoENote)
{
    riempiDettaglioRivalutazione();
    riempiPeriodiMensili(14);
    riempiIntestatario();
    const QString file = pdf(QStringLiteral("dettaglio.pdf"));
    ASSERT_TRUE(reportInPdf(QStringLiteral("rptStampaDettaglio.rpt"), {}, file));
    conservaPdf(file, QStringLiteral("rptStampaDettaglio.pdf"));
    const QString testo = testoPdf(file);
    for (const char* atteso : {"Rivalutazione monetaria", "Causa Rossi / Bianchi", "15/11/1946", "31/03/1998",
                               "12.345,67", "(*) Gennaio 1947:", "76,48", "Marzo 1998:", "107,3", "1,274", "3,041",
                               "25.185,37", "2.345,50", "39.876,54",
                               "(*) calcolo con l'Indice ISTAT Costo Vita di Gennaio 1947",
                               "Sul capitale rivalutato mensilmente", "Dettaglio dei periodi", "1/1947", "2/1948",
                               "Studio Legale Ferri", "Pagina 1 di 1"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\n" << testo.toStdString();
}

TEST_F(ReportCalcolo, TempoProvvisorio)
{
    riempiDettaglioRivalutazione();
    riempiPeriodiMensili(940);
    riempiIntestatario();
    const QString file = pdf(QStringLiteral("lungo.pdf"));
    QElapsedTimer t;
    t.start();
    ErroreReport e;
    auto documento = CompositoreReport::componi(cartellaReport(), QStringLiteral("rptStampaDettaglio.rpt"), {}, e);
    const qint64 a = t.elapsed();
    ASSERT_TRUE(documento);
    ASSERT_TRUE(documento->esportaPdf(file));
    std::cerr << "componi " << a << " totale " << t.elapsed() << " pagine " << documento->numeroPagine() << "\n";
    conservaPdf(file, QStringLiteral("lungo.pdf"));
}
