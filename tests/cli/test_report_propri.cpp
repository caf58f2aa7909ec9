// A report belongs to the run that made it: two corvatto-calc printing at once on one
// archive each show their own figures, and printing leaves the archive as it was. Exports replace a
// symbolic link at the path the user gave, never the file it points to.

#include "EsecuzioneProgramma.h"
#include "support/ArchivioTemporaneo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The three tests run the built calculator as a separate process on a temporary archive and judge
// it by what it leaves behind: PDFs turned back into text, a dump of the archive, and exported CSV
// and XLSX files. The fixture supplies the archive and an output folder, and conArchivio puts the
// archive option ahead of whatever a test asks for. There is no SetUp here, so each test checks
// the archive itself before using it.
const QString kCalc = QStringLiteral(CORVATTO_BIN_DIR "/corvatto-calc");

// Dates and amounts pass through as typed, in Italian form, and must be plain Latin-1. Callers put
// the output option and its path in front of this list.
QStringList interesseLegale(const char* decorrenza, const char* scadenza, const char* capitale)
{
    return {QStringLiteral("interesse-legale"), QStringLiteral("--decorrenza"), QString::fromLatin1(decorrenza),
            QStringLiteral("--scadenza"), QString::fromLatin1(scadenza), QStringLiteral("--capitale"), QString::fromLatin1(capitale)};
}

// The heading line of each report.
const QString kTitoloGrande = QStringLiteral("Dal 31/12/2001 al 31/12/2024 su un capitale di € 10.000,00");
// Both titles repeat the dates and capital that the concurrent test passes to interesseLegale, so
// they must change together. They differ in both, so neither title can match inside the other's
// report.
const QString kTitoloPiccolo = QStringLiteral("Dal 31/12/2020 al 31/12/2021 su un capitale di € 555,00");

// The archive as text (sqlite3 .dump): every table's definition and rows.
QString dump(const QString& archivio)
{
    const Esito e = esegui(QStringLiteral("sqlite3"), {archivio, QStringLiteral(".dump")});
    // A failed dump comes back empty, so a caller must rule out an empty result before comparing:
    // two failures would look equal.
    return e.codice == 0 ? e.uscita : QString();
}

class ReportPropri : public ::testing::Test {
protected:
    QStringList conArchivio(const QStringList& argomenti) const
    {
        return QStringList{QStringLiteral("--archivio"), a.percorso()} + argomenti;
    }
    // Only builds a path; nothing is created. The folder and its contents go when the fixture is
    // destroyed, after each test.
    QString file(const QString& nome) const { return cartella.filePath(nome); }
    ArchivioTemporaneo a{ArchivioTemporaneo::DatiReali};
    QTemporaryDir cartella;
};

}  // namespace

TEST_F(ReportPropri, DueCalcolatriciInsiemeStampanoCiascunaLeSueCifre)
{
    ASSERT_TRUE(a.valido());
    ASSERT_FALSE(ArchivioTemporaneo::suPostgres()) << "il confronto usa il file dell'archivio";
    const QStringList grande = interesseLegale("31/12/2001", "31/12/2024", "10.000,00");
    const QStringList piccolo = interesseLegale("31/12/2020", "31/12/2021", "555,00");
    // Each round starts both at once; on a shared print table one in two reports mixed.
    for (int giro = 0; giro < 12; ++giro) {
        SCOPED_TRACE(giro);
        // Names carry the round, A0.pdf to A11.pdf, so a report left by an earlier round cannot
        // satisfy a later check.
        const QString pdfA = file(QStringLiteral("A%1.pdf").arg(giro));
        const QString pdfB = file(QStringLiteral("B%1.pdf").arg(giro));
        // start() returns without waiting, so the second run begins while the first may still be
        // working. Both must have finished before the exit codes and files are read.
        QProcess primo, secondo;
        primo.start(kCalc, conArchivio(QStringList{QStringLiteral("--pdf"), pdfA} + grande));
        secondo.start(kCalc, conArchivio(QStringList{QStringLiteral("--pdf"), pdfB} + piccolo));
        ASSERT_TRUE(primo.waitForFinished(120000));
        ASSERT_TRUE(secondo.waitForFinished(120000));
        ASSERT_EQ(primo.exitCode(), 0) << primo.readAllStandardError().toStdString();
        ASSERT_EQ(secondo.exitCode(), 0) << secondo.readAllStandardError().toStdString();
        const QString testoA = testoPdf(pdfA);
        const QString testoB = testoPdf(pdfB);
        EXPECT_TRUE(testoA.contains(kTitoloGrande)) << testoA.toStdString();
        // Finding its own title is not enough: a mixed report could hold both, so each must also
        // lack the other's.
        EXPECT_FALSE(testoA.contains(kTitoloPiccolo)) << testoA.toStdString();
        EXPECT_TRUE(testoB.contains(kTitoloPiccolo)) << testoB.toStdString();
        EXPECT_FALSE(testoB.contains(kTitoloGrande)) << testoB.toStdString();
    }
}

TEST_F(ReportPropri, StampareNonCambiaLArchivio)
{
    ASSERT_TRUE(a.valido());
    ASSERT_FALSE(ArchivioTemporaneo::suPostgres()) << "il confronto usa il file dell'archivio";
    gfChiudiArchivio();
    const QString prima = dump(a.percorso());
    ASSERT_FALSE(prima.isEmpty());
    // Each list begins with --pdf and its path, because the loop below reads the file name from
    // position 1.
    const QList<QStringList> stampe{
        QStringList{QStringLiteral("--pdf"), file(QStringLiteral("legale.pdf"))} + interesseLegale("31/12/2001", "31/12/2024", "10.000,00"),
        {QStringLiteral("--pdf"), file(QStringLiteral("rivalutazione.pdf")), QStringLiteral("rivalutazione"),
         QStringLiteral("--decorrenza"), QStringLiteral("15/03/1985"), QStringLiteral("--scadenza"), QStringLiteral("15/06/2024"),
         QStringLiteral("--capitale"), QStringLiteral("10.000,00"), QStringLiteral("--interessi"), QStringLiteral("mensile")},
        {QStringLiteral("--pdf"), file(QStringLiteral("pratica.pdf")), QStringLiteral("pratica"), QStringLiteral("--file"),
         QStringLiteral(CORVATTO_SOURCE_DIR "/cli/esempio-pratica.json")},
    };
    for (const QStringList& stampa : stampe) {
        SCOPED_TRACE(stampa.join(QLatin1Char(' ')).toStdString());
        const Esito e = esegui(kCalc, conArchivio(stampa));
        ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
        // Proves that something was printed; an unchanged archive would mean little if no report
        // had come out.
        EXPECT_FALSE(testoPdf(stampa.at(1)).isEmpty());
        // Compared after each print with the same first dump, so the first trace to fail names the
        // report that changed the archive.
        EXPECT_EQ(dump(a.percorso()), prima);
    }
}

// A link planted at the export's path (in a shared folder, say) is replaced by the export; the
// file it points to keeps its bytes.
TEST_F(ReportPropri, UnCollegamentoAlPostoDelFileVieneSostituitoNonSeguito)
{
    ASSERT_TRUE(a.valido());
    QTemporaryDir altrove;
    const QString bersaglio = QDir(altrove.path()).filePath(QStringLiteral("da-non-toccare.txt"));
    // contiene reads the export back in its own format and tells whether the new content is there.
    struct Caso {
        const char* opzione;
        const char* nome;
        std::function<bool(const QString&)> contiene;
    };
    const QList<Caso> casi{
        {"--csv", "dettaglio.csv", [](const QString& f) { return righeCsv(f).value(0).startsWith(QStringLiteral("Dal;Al;")); }},
        {"--xlsx", "dettaglio.xlsx",
         [](const QString& f) { return parteXlsx(f, QStringLiteral("xl/worksheets/sheet1.xml")).contains(QStringLiteral("<v>555</v>")); }},
        {"--pdf", "report.pdf", [](const QString& f) { return testoPdf(f).contains(QStringLiteral("555,00")); }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.opzione);
        {
            // The inner scope closes the file, which flushes the text to disk before the
            // calculator runs. Truncating restores the same bytes for each case, whatever the one
            // before did.
            QFile f(bersaglio);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("contenuto di un altro\n");
        }
        const QString percorso = file(QString::fromLatin1(c.nome));
        ASSERT_TRUE(QFile::link(bersaglio, percorso));
        const Esito e = esegui(kCalc, conArchivio(QStringList{QString::fromLatin1(c.opzione), percorso}
                                                  + interesseLegale("31/12/2020", "31/12/2021", "555,00")));
        ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
        QFile f(bersaglio);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("contenuto di un altro\n"));
        const QFileInfo scritto(percorso);
        // isFile() follows links and would be true for a link to a file, so the link has to be
        // excluded separately.
        EXPECT_FALSE(scritto.isSymLink());
        EXPECT_TRUE(scritto.isFile());
        EXPECT_TRUE(c.contiene(percorso));
        QFile::remove(percorso);
    }
}
