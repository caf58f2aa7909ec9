// Where the program looks for its files: beside itself in the build folder; installed, the
// shipped files in share/corvatto and the user's archive and settings in the user's folders,
// the archive copied there once and never overwritten.

#include "comune/PercorsiProgramma.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Makes the missing parent folders first, since opening a file doesn't create them. An existing
// file is emptied and rewritten. The function returns void because ASSERT_TRUE needs it.
void scrivi(const QString& percorso, const QByteArray& contenuto)
{
    QDir().mkpath(QFileInfo(percorso).absolutePath());
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << qPrintable(percorso);
    f.write(contenuto);
}

// A missing file and an empty one both give an empty array, so the tests compare with contents
// that are never empty.
QByteArray leggi(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Percorsi : public ::testing::Test {
protected:
    // Points the user's data and settings folders into the temporary tree, so that no test touches
    // the real ones. The old values are read before they are replaced.
    void SetUp() override
    {
        ASSERT_TRUE(radice.isValid());
        datiPrima = qgetenv("XDG_DATA_HOME");
        configPrima = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(radice.filePath(QStringLiteral("casa/dati"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(radice.filePath(QStringLiteral("casa/config"))));
    }
    // The environment belongs to the whole process and would reach the tests that follow. A
    // variable that was unset comes back empty, which the XDG rules treat as unset.
    void TearDown() override
    {
        qputenv("XDG_DATA_HOME", datiPrima);
        qputenv("XDG_CONFIG_HOME", configPrima);
    }
    // An installed tree: prefix/bin and prefix/share/corvatto with the ready archive.
    QString installa()
    {
        // The ready archive goes in share only and bin stays empty, unlike the build-folder test,
        // where the archive sits beside the program.
        scrivi(radice.filePath(QStringLiteral("usr/share/corvatto/Deltavia.db")), "archivio pronto");
        QDir().mkpath(radice.filePath(QStringLiteral("usr/bin")));
        return radice.filePath(QStringLiteral("usr/bin"));
    }
    QTemporaryDir radice;
    QByteArray datiPrima, configPrima;
};

TEST_F(Percorsi, NellaCartellaDiCompilazioneTuttoStaAccantoAlProgramma)
{
    const QString bin = radice.filePath(QStringLiteral("build/bin"));
    scrivi(QDir(bin).filePath(QStringLiteral("Deltavia.db")), "archivio");
    const PercorsiProgramma p = gfPercorsiProgramma(bin);
    EXPECT_FALSE(p.installato);
    EXPECT_EQ(p.cartellaDati, bin);
    EXPECT_EQ(p.archivioUtente, QDir(bin).filePath(QStringLiteral("Deltavia.db")));
    EXPECT_EQ(p.fileIni, QDir(bin).filePath(QStringLiteral("corvatto.ini")));
    QString errore;
    // Here the user's archive is the very file beside the program, so preparing it must succeed
    // and leave the contents as they were.
    EXPECT_TRUE(gfPreparaArchivioUtente(p, p.archivioUtente, errore));
    EXPECT_EQ(leggi(p.archivioUtente), QByteArray("archivio"));
}

TEST_F(Percorsi, InstallatoIFileDellUtenteSonoNelleSueCartelle)
{
    const PercorsiProgramma p = gfPercorsiProgramma(installa());
    EXPECT_TRUE(p.installato);
    EXPECT_EQ(p.cartellaDati, radice.filePath(QStringLiteral("usr/share/corvatto")));
    EXPECT_EQ(p.archivioPronto, radice.filePath(QStringLiteral("usr/share/corvatto/Deltavia.db")));
    // The base folders come from the two variables set in SetUp, with a Corvatto folder added
    // under each.
    EXPECT_EQ(p.archivioUtente, radice.filePath(QStringLiteral("casa/dati/Corvatto/Deltavia.db")));
    EXPECT_EQ(p.fileIni, radice.filePath(QStringLiteral("casa/config/Corvatto/corvatto.ini")));
}

TEST_F(Percorsi, AlPrimoAvvioLArchivioVieneCopiatoEPoiMaiSovrascritto)
{
    const PercorsiProgramma p = gfPercorsiProgramma(installa());
    QString errore;
    ASSERT_TRUE(gfPreparaArchivioUtente(p, p.archivioUtente, errore)) << qPrintable(errore);
    EXPECT_EQ(leggi(p.archivioUtente), QByteArray("archivio pronto"));
    EXPECT_TRUE(QFileInfo(p.archivioUtente).isWritable());
    // Nothing with the .copia suffix may stay beside the archive once it is ready.
    EXPECT_FALSE(QFile::exists(p.archivioUtente + QStringLiteral(".copia")));

    // The user's data from then on: a new start leaves them alone.
    scrivi(p.archivioUtente, "dati dell'utente");
    // Stands for a second start. The contents now differ from those of the ready archive, so a new
    // copy over them would show in the next check.
    ASSERT_TRUE(gfPreparaArchivioUtente(p, p.archivioUtente, errore));
    EXPECT_EQ(leggi(p.archivioUtente), QByteArray("dati dell'utente"));
}

TEST_F(Percorsi, UnArchivioIndicatoNelleImpostazioniNonVieneToccato)
{
    const PercorsiProgramma p = gfPercorsiProgramma(installa());
    const QString altrove = radice.filePath(QStringLiteral("altrove/Deltavia.db"));
    QString errore;
    // The path isn't the user's default one, so the call succeeds without creating anything,
    // neither there nor in the default place, even though no file exists at that path.
    EXPECT_TRUE(gfPreparaArchivioUtente(p, altrove, errore));
    EXPECT_FALSE(QFile::exists(altrove));
    EXPECT_FALSE(QFile::exists(p.archivioUtente));
}

TEST_F(Percorsi, UnaCartellaDatiNonScrivibileDaUnMessaggioChiaro)
{
    PercorsiProgramma p = gfPercorsiProgramma(installa());
    // A file where the data folder should be.
    scrivi(radice.filePath(QStringLiteral("casa/bloccata")), "file");
    // The path runs through a regular file, so its folders can't be made whatever rights the tests
    // run with, which removing write permission wouldn't ensure for an administrator.
    p.archivioUtente = radice.filePath(QStringLiteral("casa/bloccata/Corvatto/Deltavia.db"));
    QString errore;
    EXPECT_FALSE(gfPreparaArchivioUtente(p, p.archivioUtente, errore));
    // Only the start of the message is compared, so what follows it is free to vary.
    EXPECT_TRUE(errore.startsWith(QStringLiteral("Impossibile creare la cartella dei dati"))) << qPrintable(errore);
}

}  // namespace
