// corvatto-calc answers in text, JSON and --batch without the widget, chart, OpenGL, print,
// GUI or network libraries of Qt: the dynamic loader's own record of every file it maps (LD_DEBUG),
// dlopen'ed plugins included, says which were loaded. A command line asking for a PDF runs
// as corvatto-calc-report and writes it; without that program beside it, the run fails
// saying so.

#include "EsecuzioneProgramma.h"
#include "support/ArchivioTemporaneo.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The build sets CORVATTO_BIN_DIR, so the tests run the program just built and not an installed
// one.
const QString kCalc = QStringLiteral(CORVATTO_BIN_DIR "/corvatto-calc");

// What one run leaves behind: the program's own answer and the list of libraries taken from the
// loader's record. After a timeout both keep their default values and the list is empty.
struct Caricamento {
    Esito esito;
    QStringList librerie;   // every file the loader mapped, in order
};

// Runs the program with the loader writing its record into a folder of its own.
Caricamento eseguiRegistrando(const QString& programma, const QStringList& argomenti, const QByteArray& ingresso = {})
{
    // A fresh folder per call keeps the records of two runs apart. It is deleted on return, so the
    // record has to be read before the function ends.
    QTemporaryDir registro;
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
    // The loader adds a dot and the process id to this name, so one run can leave several files. A
    // program started by corvatto-calc inherits these variables and writes its record into the
    // same folder, which is how the PDF test sees the report program's libraries.
    ambiente.insert(QStringLiteral("LD_DEBUG_OUTPUT"), registro.filePath(QStringLiteral("ld")));
    p.setProcessEnvironment(ambiente);
    p.start(programma, argomenti);
    p.write(ingresso);
    // Closing the channel gives the program end of file on its standard input; a run that reads
    // requests from there, as --batch does, would otherwise keep waiting for more.
    p.closeWriteChannel();
    Caricamento c;
    if (!p.waitForFinished(120000))
        return c;
    // A crash has no meaningful exit code, so it becomes -1 and cannot pass for a 0 or a 1.
    c.esito = {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
               QString::fromUtf8(p.readAllStandardError())};
    // From a record line such as "file=libQt6Core.so.6 [0];  needed by ..." this captures
    // "libQt6Core.so.6". The "needed" form covers linked libraries, the "dynamically loaded" form
    // those opened with dlopen, such as Qt plugins. Other record lines that name the same file do
    // not match, so they add nothing to the list.
    static const QRegularExpression aperto(QStringLiteral("file=(\\S+) \\[\\d+\\];\\s+(?:needed|dynamically loaded)"));
    for (const QString& nome : QDir(registro.path()).entryList(QDir::Files)) {
        QFile f(registro.filePath(nome));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString testo = QString::fromUtf8(f.readAll());
        for (auto m = aperto.globalMatch(testo); m.hasNext();)
            c.librerie << m.next().captured(1);
    }
    return c;
}

// Parts of names without version or suffix: "libQt6Gui" is found in "libQt6Gui.so.6" and in a full
// path alike, and "libQt6OpenGL" also catches libQt6OpenGLWidgets.
const QStringList kVietate{QStringLiteral("libQt6Widgets"), QStringLiteral("libQt6Charts"), QStringLiteral("libQt6OpenGL"),
                           QStringLiteral("libQt6PrintSupport"), QStringLiteral("libQt6Gui"), QStringLiteral("libQt6Network")};

// Gives back the loaded names that contain a forbidden part. The text and JSON tests want this
// list empty, the PDF test wants it filled.
QStringList vietate(const QStringList& librerie)
{
    QStringList trovate;
    for (const QString& l : librerie)
        for (const QString& v : kVietate)
            if (l.contains(v))
                trovate << l;
    return trovate;
}

// Google Test builds a new fixture for each test, so the archive copy and the output folder are
// not shared between tests.
class CalcolatriceLeggera : public ::testing::Test {
protected:
    QStringList conArchivio(const QStringList& argomenti) const
    {
        return QStringList{QStringLiteral("--archivio"), a.percorso()} + argomenti;
    }
    ArchivioTemporaneo a{ArchivioTemporaneo::DatiReali};
    QTemporaryDir cartella;
};

// One request used by all the tests here: 10.000,00 revalued from 15/03/1985 to 15/06/2024 gives
// 30.240,00, a factor of 3,024.
const QStringList kRivalutazione{QStringLiteral("rivalutazione"), QStringLiteral("--decorrenza"), QStringLiteral("15/03/1985"),
                                 QStringLiteral("--scadenza"), QStringLiteral("15/06/2024"), QStringLiteral("--capitale"),
                                 QStringLiteral("10.000,00")};

}  // namespace

TEST_F(CalcolatriceLeggera, TestoJsonEInSerieSenzaLibrerieGrafiche)
{
    struct Caso {
        const char* nome;
        QStringList argomenti;
        QByteArray ingresso;
        QString atteso;
    };
    // The same result is looked for in two spellings: text output writes 30.240,00 with Italian
    // separators, JSON writes the bare number 30240. The --batch request is one JSON object on a
    // line of its own, sent through standard input.
    const QList<Caso> casi{
        {"testo", kRivalutazione, {}, QStringLiteral("30.240,00")},
        {"json", QStringList{QStringLiteral("--json")} + kRivalutazione, {}, QStringLiteral("30240")},
        {"in serie", {QStringLiteral("--batch")},
         "{\"modo\": \"rivalutazione\", \"decorrenza\": \"15/03/1985\", \"scadenza\": \"15/06/2024\", \"capitale\": \"10.000,00\"}\n",
         QStringLiteral("30240")},
        {"pratica", {QStringLiteral("pratica"), QStringLiteral("--file"), QStringLiteral(CORVATTO_SOURCE_DIR "/cli/esempio-pratica.json")},
         {}, QStringLiteral("Fornitura Rossi")},
        {"tfr", {QStringLiteral("tfr"), QStringLiteral("--anno"), QStringLiteral("2020")}, {}, QStringLiteral("2020")},
    };
    for (const Caso& c : casi) {
        const Caricamento r = eseguiRegistrando(kCalc, conArchivio(c.argomenti), c.ingresso);
        ASSERT_EQ(r.esito.codice, 0) << c.nome << ": " << r.esito.errori.toStdString();
        EXPECT_TRUE(r.esito.uscita.contains(c.atteso)) << c.nome << ": " << r.esito.uscita.toStdString();
        // The record is read: Qt Core and the SQLite driver plugin are in it.
        EXPECT_TRUE(r.librerie.join(QLatin1Char(' ')).contains(QStringLiteral("libQt6Core"))) << c.nome;
        // These two checks give the next one its meaning: with an empty or unread record no
        // forbidden library would be found either. The SQLite driver is a plugin, so it also shows
        // that dlopen'ed files are caught.
        EXPECT_TRUE(r.librerie.join(QLatin1Char(' ')).contains(QStringLiteral("libqsqlite"))) << c.nome;
        EXPECT_EQ(vietate(r.librerie), QStringList()) << c.nome;
    }
}

TEST_F(CalcolatriceLeggera, IlPdfLoScriveLaParteDeiReport)
{
    for (const char* opzione : {"--pdf", "-pdf", "--pdf="}) {
        // The length of the option makes the file name: calcolo5.pdf, calcolo4.pdf and
        // calcolo6.pdf. With a name of its own, a round cannot pass on the PDF left by the one
        // before.
        const QString pdf = cartella.filePath(QStringLiteral("calcolo%1.pdf").arg(QString::fromLatin1(opzione).size()));
        // The form ending in "=" takes the path in the same argument; the other two take it as the
        // next one.
        const QStringList richiesta = QString::fromLatin1(opzione).endsWith(QLatin1Char('='))
            ? QStringList{QString::fromLatin1(opzione) + pdf}
            : QStringList{QString::fromLatin1(opzione), pdf};
        const Caricamento r = eseguiRegistrando(kCalc, conArchivio(kRivalutazione + richiesta));
        ASSERT_EQ(r.esito.codice, 0) << opzione << ": " << r.esito.errori.toStdString();
        EXPECT_TRUE(r.esito.uscita.contains(QStringLiteral("30.240,00"))) << opzione;
        EXPECT_TRUE(testoPdf(pdf).contains(QStringLiteral("Coefficiente di rivalutazione"))) << opzione;
        // The opposite of the test above: a PDF does need the graphic libraries, so finding them
        // here also proves that the search in the record can find them.
        EXPECT_NE(vietate(r.librerie), QStringList()) << opzione;
    }
}

TEST_F(CalcolatriceLeggera, SenzaLaParteDeiReportIlPdfNonVieneFintoScritto)
{
    // The calculator alone in a folder: a plain run works, a PDF is refused with the reason.
    const QString sola = cartella.filePath(QStringLiteral("corvatto-calc"));
    ASSERT_TRUE(QFile::copy(kCalc, sola));
    // The copy must be executable as the original is, or both runs below would fail for a reason
    // that has nothing to do with the missing report program.
    ASSERT_TRUE(QFile::setPermissions(sola, QFile::permissions(kCalc)));
    // This run comes first to show that the copied program works alone; the failure that follows
    // then comes from the PDF request.
    const Esito semplice = esegui(sola, conArchivio(kRivalutazione));
    EXPECT_EQ(semplice.codice, 0) << semplice.errori.toStdString();
    const QString pdf = cartella.filePath(QStringLiteral("calcolo.pdf"));
    const Esito e = esegui(sola, conArchivio(kRivalutazione + QStringList{QStringLiteral("--pdf"), pdf}));
    EXPECT_EQ(e.codice, 1);
    EXPECT_TRUE(e.errori.contains(QStringLiteral("impossibile avviare corvatto-calc-report"))) << e.errori.toStdString();
    // Exit code and message are not enough: no file may be left that could be taken for a finished
    // report.
    EXPECT_FALSE(QFile::exists(pdf));
}
