// How every export reaches its file: whole or not at all, a link at the path replaced and
// its target untouched, the rights of a replaced file kept, nothing left behind on failure.

#include "print/ScritturaEsportazione.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// This text differs from kVecchio in both wording and length, so a file read back shows at once
// which of the two contents it holds.
const QByteArray kNuovo("nuovo contenuto\n");
const QByteArray kVecchio("contenuto di prima\n");

// Success means that the full length was accepted: a short write, or the -1 that QFile returns on
// error, gives false. The reason string is left alone.
bool scriviNuovo(QFile& file, QString&)
{
    return file.write(kNuovo) == kNuovo.size();
}

// Puts some bytes into the file before it reports failure, so the export is refused when half the
// content is already written, not before the first byte.
bool scritturaCheFallisce(QFile& file, QString& motivo)
{
    file.write("a metà");
    motivo = QStringLiteral("Impossibile scrivere il file %1: disco pieno").arg(file.fileName());
    return false;
}

// A file that cannot be opened yields the marker "<assente>", so a missing file is not mistaken
// for an empty one in the comparisons.
QByteArray contenuto(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<assente>");
}

// Creates the file or empties it first. The local QFile is flushed and closed on return, so the
// next step finds the content on disk.
bool scrivi(const QString& percorso, const QByteArray& dati)
{
    QFile f(percorso);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(dati) == dati.size();
}

// lstat reads the path itself and does not follow a link. The mask 07777 drops the file type bits
// and keeps the permission bits; a failed call gives 0, which matches none of the rights the tests
// expect.
mode_t diritti(const QString& percorso)
{
    struct stat s {};
    return ::lstat(QFile::encodeName(percorso).constData(), &s) == 0 ? s.st_mode & 07777 : 0;
}

}  // namespace

// Runs five refusals through one table: a folder at the path, a FIFO, a parent folder that does
// not exist, a writer that fails and a writer that writes nothing. Each must name the requested
// path at the start of the message and the reason at its end.
TEST(ScritturaEsportazione, RifiutiConIlPercorsoNominatoESenzaResti)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    const QString esistente = cartella.filePath(QStringLiteral("esistente.csv"));
    ASSERT_TRUE(scrivi(esistente, kVecchio));
    ASSERT_TRUE(QDir(cartella.path()).mkdir(QStringLiteral("sottocartella")));
    const QString coda = cartella.filePath(QStringLiteral("coda.csv"));
    // An ordinary open for writing on a FIFO with no reader waits for one, so this case would hang
    // instead of failing if the path were opened before its type was checked.
    ASSERT_EQ(::mkfifo(QFile::encodeName(coda).constData(), 0600), 0);
    struct Caso {
        QString percorso;
        ScritturaTemporanea scrittura;
        QString errore;
    };
    // The last two cases share the existing file, so its old content is at stake in both. The
    // final writer returns true without writing: a writer's word is not enough, empty content is
    // refused too.
    const QList<Caso> casi{
        {cartella.filePath(QStringLiteral("sottocartella")), scriviNuovo, QStringLiteral("è una cartella.")},
        {coda, scriviNuovo, QStringLiteral("non è un file ordinario.")},
        {cartella.filePath(QStringLiteral("manca/file.csv")), scriviNuovo, QStringLiteral("non esiste.")},
        {esistente, scritturaCheFallisce, QStringLiteral("disco pieno")},
        {esistente, [](QFile&, QString&) { return true; }, QStringLiteral("il contenuto è vuoto.")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.percorso.toStdString());
        QString errore;
        EXPECT_FALSE(gfScriviEsportazione(c.percorso, c.scrittura, &errore));
        EXPECT_TRUE(errore.startsWith(QStringLiteral("Impossibile scrivere il file ") + c.percorso)) << errore.toStdString();
        EXPECT_TRUE(errore.endsWith(c.errore)) << errore.toStdString();
    }
    // Checked after the loop, so it covers the failed write and the empty one together.
    EXPECT_EQ(contenuto(esistente), kVecchio);
    // No temporary file stays beside the path.
    EXPECT_EQ(QDir(cartella.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("coda.csv"), QStringLiteral("esistente.csv"), QStringLiteral("sottocartella")}));
}

// The links and their targets live in two separate temporary folders, so a write that followed a
// link would show up in the other folder.
TEST(ScritturaEsportazione, UnCollegamentoVieneSostituitoIlSuoBersaglioNo)
{
    QTemporaryDir cartella, altrove;
    const QString bersaglio = altrove.filePath(QStringLiteral("altro.txt"));
    ASSERT_TRUE(scrivi(bersaglio, kVecchio));
    const QString percorso = cartella.filePath(QStringLiteral("export.csv"));
    ASSERT_TRUE(QFile::link(bersaglio, percorso));
    // A link to nowhere is replaced as well, and nothing is created where it pointed.
    const QString sospeso = cartella.filePath(QStringLiteral("sospeso.csv"));
    const QString nessuno = altrove.filePath(QStringLiteral("creato-dal-link.txt"));
    ASSERT_TRUE(QFile::link(nessuno, sospeso));
    for (const QString& p : {percorso, sospeso}) {
        SCOPED_TRACE(p.toStdString());
        QString errore;
        ASSERT_TRUE(gfScriviEsportazione(p, scriviNuovo, &errore)) << errore.toStdString();
        // The content alone would not prove the replacement, because reading through a link that
        // was still there would give the same bytes.
        EXPECT_FALSE(QFileInfo(p).isSymLink());
        EXPECT_EQ(contenuto(p), kNuovo);
    }
    EXPECT_EQ(contenuto(bersaglio), kVecchio);
    EXPECT_FALSE(QFile::exists(nessuno));
}

TEST(ScritturaEsportazione, DirittiDelFileSostituitoONuovo)
{
    QTemporaryDir cartella;
    const QString esistente = cartella.filePath(QStringLiteral("riservato.csv"));
    ASSERT_TRUE(scrivi(esistente, kVecchio));
    // 0640 differs both from the 0600 of a temporary file and from the 0644 that a new file gets
    // under umask 022, so finding it afterwards shows that the old rights were carried over.
    ASSERT_EQ(::chmod(QFile::encodeName(esistente).constData(), 0640), 0);
    QString errore;
    ASSERT_TRUE(gfScriviEsportazione(esistente, scriviNuovo, &errore)) << errore.toStdString();
    EXPECT_EQ(contenuto(esistente), kNuovo);
    EXPECT_EQ(diritti(esistente), mode_t(0640));

    // A new file gets what any new file gets, not the temporary file's private 0600.
    const mode_t maschera = ::umask(022);
    const QString nuovo = cartella.filePath(QStringLiteral("nuovo.csv"));
    // The result is kept in a variable because the umask belongs to the whole process: it must be
    // restored before an ASSERT can leave the test. With 022 a new file gets 0666 without those
    // bits, that is 0644.
    const bool scritto = gfScriviEsportazione(nuovo, scriviNuovo, &errore);
    ::umask(maschera);
    ASSERT_TRUE(scritto) << errore.toStdString();
    EXPECT_EQ(diritti(nuovo), mode_t(0644));
}
