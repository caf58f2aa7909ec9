/*
 * Exercises the about dialog alone, without the main window: its texts and fixed size, the search
 * for a system tool, and the keys that end it. A scripted presenter records the messages shown, so
 * that a test can read them afterwards. The search reads the PATH of the whole process, so the
 * test that extends it also puts the old value back.
 */
#include "StampaTesti.h"
#include "support/PresentatoreScript.h"
#include "ui/main/frmAbout.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

TEST(frmAbout, MostraTitoloVersioneEDescrizione)
{
    frmAbout finestra;
    EXPECT_EQ(finestra.windowTitle(), QStringLiteral("Informazioni su Corvatto"));
    EXPECT_EQ(finestra.findChild<QLabel*>(QStringLiteral("lblTitle"))->text(), QStringLiteral("Corvatto"));
    EXPECT_EQ(finestra.findChild<QLabel*>(QStringLiteral("lblVersion"))->text(),
              QStringLiteral("Versione ") + QStringLiteral(CORVATTO_VERSION));
    EXPECT_EQ(finestra.findChild<QLabel*>(QStringLiteral("lblDescription"))->text(),
              QStringLiteral("Descrizione:\nCalcolo rivalutazione monetaria"));
    EXPECT_EQ(finestra.cmdSysInfo()->text(), QStringLiteral("&Informazioni del Sistema"));
    EXPECT_TRUE(finestra.cmdOK()->isDefault());
    // Equal minimum and maximum sizes keep the user from resizing the dialog.
    EXPECT_EQ(finestra.minimumSize(), finestra.maximumSize());
    const QString cartella = qEnvironmentVariable("CORVATTO_SCHERMATE");
    if (!cartella.isEmpty())
        finestra.grab().save(cartella + QStringLiteral("/about.png"), "PNG");
}

TEST(frmAbout, SenzaStrumentoDiSistemaIlPulsanteNonCEEUnAvvioAvvisa)
{
    PresentatoreScript presentatore;
    frmAbout finestra;
    // A name that no PATH folder should hold makes the search fail on an ordinary machine.
    finestra.impostaStrumenti({QStringLiteral("corvatto-strumento-che-non-esiste")});
    finestra.show();
    // A button that could only fail is not offered.
    EXPECT_TRUE(finestra.cmdSysInfo()->isHidden());
    // The button is hidden, so the launch is called directly; it must answer with one message and
    // leave the dialog open.
    finestra.avviaInformazioniSistema();
    ASSERT_EQ(presentatore.messaggi.size(), 1);
    EXPECT_EQ(presentatore.messaggi[0].testo, QStringLiteral("Informazioni sul Sistema non può essere avviato ora"));
    EXPECT_EQ(presentatore.messaggi[0].stile, 0);
    EXPECT_TRUE(finestra.isVisible());
}

TEST(frmAbout, AvviaIlPrimoStrumentoTrovatoSulPath)
{
    PresentatoreScript presentatore;
    QTemporaryDir cartella;
    const QString segno = cartella.filePath(QStringLiteral("avviato"));
    const QString programma = cartella.filePath(QStringLiteral("monitor-di-prova"));
    QFile f(programma);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The tool is a shell script that creates the file named by segno, so that file's existence
    // proves the process really ran.
    f.write(QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(segno).toUtf8());
    f.close();
    // Without execute permission the lookup on PATH would pass the script over.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray pathPrima = qgetenv("PATH");
    // The temporary folder goes in front and the old PATH stays behind it, because the script
    // itself needs to find touch.
    qputenv("PATH", QFile::encodeName(cartella.path()) + ":" + pathPrima);

    frmAbout finestra;
    // The first name cannot be found, which shows that the search goes on to the next one.
    finestra.impostaStrumenti({QStringLiteral("non-esiste"), QStringLiteral("monitor-di-prova")});
    EXPECT_FALSE(finestra.cmdSysInfo()->isHidden());
    const bool avviato = finestra.avviaInformazioniSistema();
    qputenv("PATH", pathPrima);
    EXPECT_TRUE(avviato);
    EXPECT_TRUE(presentatore.messaggi.isEmpty());
    // The tool runs as a separate process and may write its file after the launch returns; 50
    // waits of 100 ms allow it five seconds.
    for (int i = 0; i < 50 && !QFile::exists(segno); ++i)
        QTest::qWait(100);
    EXPECT_TRUE(QFile::exists(segno));
}

TEST(frmAbout, InvioEdEscChiudonoLaFinestra)
{
    for (const Qt::Key tasto : {Qt::Key_Return, Qt::Key_Escape}) {
        frmAbout finestra;
        // exec() blocks, so the key press is queued first and arrives once the dialog's event loop
        // runs.
        QTimer::singleShot(0, &finestra, [&finestra, tasto] { QTest::keyClick(&finestra, tasto); });
        // 99 is neither Accepted (1) nor Rejected (0), so it can only come from this timer. The
        // dialog is the timer's context, so destroying it cancels the call.
        QTimer::singleShot(3000, &finestra, [&finestra] { finestra.done(99); });  // safety net
        const int esito = finestra.exec();
        EXPECT_NE(esito, 99) << "the key did not close the window";
        EXPECT_EQ(esito, tasto == Qt::Key_Return ? QDialog::Accepted : QDialog::Rejected);
    }
}
