/*
 * Joins the print tests to their data and to the finished PDF. The filling helpers turn a refused
 * row into a fatal GoogleTest failure, which returns only from the helper; when that happens
 * during SetUp, the test body is skipped. PDFs are checked from outside through the pdftotext and
 * pdfinfo programs, which must be on the PATH.
 */
#include "SupportoStampa.h"

#include "DatiStampaDiProva.h"
#include "archive/DBConnectionMaster.h"
#include "print/DocumentoReport.h"

#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

void esegui(const QString& sql, const QVariantList& valori)
{
    DBConnectionMaster db{DBConnectionMaster::TabelleDiStampa{}};
    ASSERT_TRUE(db.ExecuteSqlText(sql, valori)) << sql.toStdString();
}

void riempiDettaglioRivalutazione(int decimali, const QString& note)
{
    ASSERT_TRUE(gfRiempiDettaglioRivalutazioneDiProva(decimali, note));
}

void riempiPeriodiMensili(int mesi)
{
    ASSERT_TRUE(gfRiempiPeriodiMensiliDiProva(mesi));
}

void riempiIntestatario()
{
    ASSERT_TRUE(gfRiempiIntestatarioDiProva());
}

QString cartellaReport()
{
    return QStringLiteral(CORVATTO_REPORTS_DIR);
}

bool reportInPdf(const QString& nomeReport, const QVector<FormulaReport>& formule, const QString& pdf,
                 ErroreReport* errore)
{
    ErroreReport e;
    auto documento = CompositoreReport::componi(cartellaReport(), nomeReport, formule, e);
    // Copied before the null check, so the caller gets the error number even when composing fails.
    if (errore)
        *errore = e;
    if (!documento) {
        ADD_FAILURE() << nomeReport.toStdString() << ": " << e.numero << " " << e.testo.toStdString();
        return false;
    }
    return documento->esportaPdf(pdf, nomeReport);
}

QString testoPdf(const QString& pdf, int pagina)
{
    // A positive pagina limits both first and last page to it; zero reads the whole file. The
    // final "-" sends the text to standard output.
    QStringList argomenti{QStringLiteral("-layout")};
    if (pagina > 0)
        argomenti << QStringLiteral("-f") << QString::number(pagina) << QStringLiteral("-l") << QString::number(pagina);
    argomenti << pdf << QStringLiteral("-");
    QProcess p;
    p.start(QStringLiteral("pdftotext"), argomenti);
    p.waitForFinished(30000);
    QString t = QString::fromUtf8(p.readAllStandardOutput());
    // Fonts may join letters into one ligature character, and a search for plain "fi" would then
    // miss it.
    t.replace(QChar(0xFB00), QStringLiteral("ff")).replace(QChar(0xFB01), QStringLiteral("fi"))
        .replace(QChar(0xFB02), QStringLiteral("fl")).replace(QChar(0xFB03), QStringLiteral("ffi"))
        .replace(QChar(0xFB04), QStringLiteral("ffl"));
    return t;
}

int paginePdf(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(30000);
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(p.readAllStandardOutput()));
    // -1 stands for no readable page count, including when pdfinfo did not run.
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}
