// The reports of the reference tables, from their print tables.

#include "SupportoStampa.h"
#include "archive/DBConnectionMaster.h"
#include "print/FormatoCampo.h"
#include "records/clsIndicePercentuale.h"
#include "support/ArchivioTemporaneo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Copies the PDF to the folder named by the environment variable and does nothing when that is
// unset or empty. The tests write into temporary folders that vanish with them, so this is how
// pages are kept for viewing.
void conservaPdf(const QString& pdf, const QString& nome)
{
    const QString cartella = qEnvironmentVariable("CORVATTO_PDF_PROVA");
    if (cartella.isEmpty())
        return;
    QDir().mkpath(cartella);
    // An existing copy has to go first, because QFile::copy() refuses to overwrite.
    QFile::remove(QDir(cartella).filePath(nome));
    QFile::copy(pdf, QDir(cartella).filePath(nome));
}
}  // namespace

TEST(ReportTabelle, IndiciIstatUnAnnoPerRigaConIDodiciMesi)
{
    // Opened with the real data, because the index series copied for printing are read from the
    // archive's own tables; the other two tests insert their few rows themselves.
    ArchivioTemporaneo archivio{ArchivioTemporaneo::DatiReali};
    ASSERT_TRUE(archivio.valido());
    // The Costo Vita series and its linking coefficients, copied as the table window copies them.
    clsIndicePercentuale indici;
    ASSERT_TRUE(indici.InserisciPerStampa(1));
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(QStringLiteral("indici.pdf"));
    ASSERT_TRUE(reportInPdf(QStringLiteral("rptIndicePercentuale.rpt"),
                            {{QStringLiteral("Titolo"), QStringLiteral("Costo Vita")}}, file));
    conservaPdf(file, QStringLiteral("rptIndicePercentuale.pdf"));
    const QString testo = testoPdf(file);
    EXPECT_TRUE(testo.contains(QStringLiteral("Indici ISTAT dei prezzi al consumo")));
    EXPECT_TRUE(testo.contains(QStringLiteral("Costo Vita")));
    // One line per year: the year, then its twelve months in order.
    DBConnectionMaster db;
    // The expected line is built from the archive rather than written out, so it follows the
    // stored values. Ordering by month matters, since the comparison covers the whole line.
    auto rs = db.OpenRecordset(QStringLiteral("SELECT Percentuale FROM IndicePercentuale WHERE CostoVita AND Anno = 1995"
                                              " ORDER BY Mese"));
    ASSERT_TRUE(rs->aperto());
    ASSERT_EQ(rs->RecordCount(), 12);
    FormatoCampo indice;
    // leggi() fills the format through its second argument and returns whether the description
    // could be read.
    ASSERT_TRUE(FormatoCampo::leggi(QStringLiteral("numero:1-3"), indice));
    QString attesa = QStringLiteral("1995");
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext())
        attesa += QLatin1Char(' ') + indice.formatta(rs->valore(QStringLiteral("Percentuale")), 2);
    bool trovata = false;
    for (const QString& r : testo.split(QLatin1Char('\n')))
        if (r.simplified() == attesa)
            trovata = true;
    EXPECT_TRUE(trovata) << attesa.toStdString() << "\n" << testo.toStdString();
    // A year of two-decimal indices keeps two decimals in every month: June 1947 is 66,10.
    bool annoUniforme = false;
    // The year and its first two values pick out the right row. If no line starts this way the
    // flag stays false, so a missing row fails as well.
    for (const QString& r : testo.split(QLatin1Char('\n')))
        if (r.simplified().startsWith(QStringLiteral("1947 51,68 52,78")))
            annoUniforme = r.contains(QStringLiteral(" 66,10 ")) && !r.contains(QStringLiteral(" 66,1 "));
    EXPECT_TRUE(annoUniforme) << testo.left(1500).toStdString();
    // Each series under its own title, each base change on its own line with its coefficient.
    const QString semplice = testo.simplified();
    EXPECT_TRUE(semplice.contains(QStringLiteral("Indice del costo della vita 1947")));
    EXPECT_TRUE(semplice.contains(QStringLiteral(
        "Indice FOI (prezzi al consumo per le famiglie di operai e impiegati) Nuova base da Gennaio 1967 – coefficiente "
        "di raccordo con la base precedente: 1,274 1967 101,2")));
    for (const char* base : {"Gennaio 1971 – coefficiente di raccordo con la base precedente: 1,116",
                             "Gennaio 2026 – coefficiente di raccordo con la base precedente: 1,214"})
        EXPECT_TRUE(semplice.contains(QString::fromUtf8(base))) << base;
    // Counts the base changes over the whole document, so a line dropped or printed twice is
    // noticed even if it is not among those named above.
    EXPECT_EQ(semplice.count(QStringLiteral("Nuova base da")), 11);
    // One decimal style per base: the cost-of-living base has two-decimal months, so 1966
    // keeps two decimals in every month; the FOI bases print one.
    EXPECT_TRUE(semplice.contains(QStringLiteral("1966 126,70"))) << semplice.toStdString();
    const int pagine = paginePdf(file);
    EXPECT_GE(pagine, 2);
    // Pages after the first must carry the column heading again.
    for (int p = 2; p <= pagine; ++p)
        EXPECT_TRUE(testoPdf(file, p).contains(QStringLiteral("Anno"))) << p;
}

TEST(ReportTabelle, TassiDiUnTipoConDecorrenzaETasso)
{
    ArchivioTemporaneo archivio;
    // The four rows share one type, hence the "4 periodi" in the heading. The rates differ in size
    // to show the fixed two decimals: 10 prints as 10,00 and 0.01 as 0,01.
    esegui(QStringLiteral("INSERT INTO Stampa_TassoInteresse (ID_TassoInteresse, Descrizione, Decorrenza, Tasso)"
                          " VALUES (3, 'Interesse Legale', '1990-12-16', 10), (3, 'Interesse Legale', '1997-01-01', 5),"
                          " (3, 'Interesse Legale', '2021-01-01', 0.01), (3, 'Interesse Legale', '2024-01-01', 2.5)"));
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(QStringLiteral("tassi.pdf"));
    ASSERT_TRUE(reportInPdf(QStringLiteral("rptTassoInteresse.rpt"), {}, file));
    conservaPdf(file, QStringLiteral("rptTassoInteresse.pdf"));
    const QString testo = testoPdf(file);
    EXPECT_TRUE(testo.contains(QStringLiteral("Interesse Legale – 4 periodi")));
    const QStringList attese = {QStringLiteral("16/12/1990 10,00"), QStringLiteral("01/01/1997 5,00"),
                                QStringLiteral("01/01/2021 0,01"), QStringLiteral("01/01/2024 2,50")};
    QStringList righe;
    for (const QString& r : testo.split(QLatin1Char('\n')))
        if (r.contains(QLatin1Char('/')) && !r.contains(QStringLiteral("Stampato")))
            righe << r.simplified();
    // Comparing the whole lists checks the order and the number of rows along with their contents.
    EXPECT_EQ(righe, attese);
}

TEST(ReportTabelle, CoefficientiDiRaccordoConESenzaTitolo)
{
    ArchivioTemporaneo archivio;
    // The third coefficient has seven decimals and must print them all, while 1.274 must not be
    // padded to the same length.
    esegui(QStringLiteral("INSERT INTO Stampa_IndiceRaccordo (ID_IndiceRaccordo, Decorrenza, Coefficiente)"
                          " VALUES (1, '1967-01-01', 1.274), (2, '2011-01-01', 1.373), (3, '2016-01-01', 1.0712345)"));
    QTemporaryDir dir;
    const QString conTitolo = QDir(dir.path()).filePath(QStringLiteral("raccordo.pdf"));
    ASSERT_TRUE(reportInPdf(QStringLiteral("rptIndiceRaccordo.rpt"),
                            {{QStringLiteral("Titolo"), QStringLiteral("Scala Mobile")}}, conTitolo));
    conservaPdf(conTitolo, QStringLiteral("rptIndiceRaccordo.pdf"));
    QString testo = testoPdf(conTitolo);
    EXPECT_TRUE(testo.contains(QStringLiteral("Indici ISTAT – Scala Mobile")));
    for (const char* atteso : {"01/01/1967", "1,274", "01/01/2011", "1,373", "01/01/2016", "1,0712345"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso;

    const QString senzaTitolo = QDir(dir.path()).filePath(QStringLiteral("raccordo2.pdf"));
    // The same rows printed without the title formula: the heading changes to its general wording,
    // and nothing of the earlier title may remain.
    ASSERT_TRUE(reportInPdf(QStringLiteral("rptIndiceRaccordo.rpt"), {}, senzaTitolo));
    testo = testoPdf(senzaTitolo);
    EXPECT_TRUE(testo.contains(QStringLiteral("Indici ISTAT: coefficienti")));
    EXPECT_FALSE(testo.contains(QStringLiteral("Scala Mobile")));
}
