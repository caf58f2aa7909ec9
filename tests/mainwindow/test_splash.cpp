/*
 * Runs the splash dialog in its modal loop and checks which status texts it emits, what its third
 * step does to the archive and how soon it closes. The tests open a temporary archive and a
 * scripted presenter, then call CotrollaModificaStruttura(), which leaves its answer in
 * gStato().gbModificaStruttura. That shared flag decides whether the fourth text reads "Controllo
 * OK" or "Modifica archivio ...", so the check must run before the splash does. The texts are
 * gathered from the statoMostrato signal while exec() blocks, and elapsed-time limits tell one way
 * of closing from another.
 */
#include "StampaTesti.h"
#include "comune/StatoProcesso.h"
#include "archive/StrutturaArchivio.h"
#include "support/ArchivioTemporaneo.h"
#include "support/PresentatoreScript.h"
#include "ui/main/FormSplash.h"

#include <QElapsedTimer>
#include <cstdio>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Runs the splash modally with quick timers and returns the status texts in the order shown.
QStringList testiMostrati(FormSplash& splash)
{
    QStringList visti;
    // The connection must come before exec(), which returns once the dialog has closed: by then
    // the signals are over. The first text is already on the label after construction, yet it is
    // expected in the list too, so the splash emits it again while running.
    QObject::connect(&splash, &FormSplash::statoMostrato, [&visti](const QString& t) { visti << t; });
    splash.exec();
    return visti;
}

}  // namespace

TEST(FormSplash, MostraICinqueTestiInOrdineEPoiSiChiude)
{
    ArchivioTemporaneo archivio(ArchivioTemporaneo::DatiReali);
    PresentatoreScript presentatore;
    // The return value says that the check itself worked; whether an upgrade is wanted is read
    // from the flag on the next line.
    ASSERT_TRUE(CotrollaModificaStruttura());
    ASSERT_FALSE(gStato().gbModificaStruttura);

    FormSplash splash(QStringLiteral("https://www.corvatto.it/"), 7, 5);
    EXPECT_EQ(splash.testoStato(), QStringLiteral("Caricamento dati ..."));
    EXPECT_EQ(splash.findChild<QLabel*>(QStringLiteral("lblVersione"))->text(),
              QStringLiteral("Versione ") + QStringLiteral(CORVATTO_VERSION));
    // The year of this build, and no operating systems of another age.
    const QString anno = splash.findChild<QLabel*>(QStringLiteral("lblAnno"))->text();
    EXPECT_EQ(anno.size(), 4);
    // toInt() gives 0 for text that is not a number, so four letters would pass the length check
    // and fail here.
    EXPECT_GE(anno.toInt(), 2024);
    for (const QLabel* l : splash.findChildren<QLabel*>())
        EXPECT_FALSE(l->text().contains(QStringLiteral("Window"))) << qPrintable(l->text());
    // With CORVATTO_SCHERMATE set, a picture of the splash while it runs.
    const QString cartella = qEnvironmentVariable("CORVATTO_SCHERMATE");
    // An unset variable reads as an empty string, and then nothing is connected. The picture has
    // to be taken from inside the signal, because exec() holds the test until the splash has gone.
    if (!cartella.isEmpty())
        QObject::connect(&splash, &FormSplash::statoMostrato, [&splash, cartella](const QString& t) {
            if (t == QLatin1String("Controllo archivio ..."))
                splash.grab().save(cartella + QStringLiteral("/splash.png"), "PNG");
        });
    // Started after construction, so the limit below covers the modal run alone.
    QElapsedTimer orologio;
    orologio.start();
    const QStringList visti = testiMostrati(splash);
    EXPECT_EQ(visti, (QStringList{QStringLiteral("Caricamento dati ..."), QStringLiteral("Dati Caricati"),
                                  QStringLiteral("Controllo archivio ..."), QStringLiteral("Controllo OK"),
                                  QStringLiteral("Pronto")}));
    // Closed by the sixth status tick: about six periods, not the default 4.8 seconds.
    EXPECT_LT(orologio.elapsed(), 3000);
    EXPECT_FALSE(splash.isVisible());
    // The splash object outlives exec(), so a timer left running would go on ticking for a hidden
    // dialog.
    EXPECT_FALSE(splash.timerImmagineAttivo());
    EXPECT_TRUE(presentatore.messaggi.isEmpty());
}

TEST(FormSplash, ArchivioVecchioVieneAggiornatoAlTerzoPasso)
{
    ArchivioTemporaneo archivio(ArchivioTemporaneo::DatiReali);
    // Without these two columns the full archive passes for an older one, and the check below must
    // raise the flag.
    ASSERT_TRUE(archivio.esegui(QStringLiteral("ALTER TABLE Stampa_Dettaglio DROP COLUMN MessaggioIndiceMinimo")));
    ASSERT_TRUE(archivio.esegui(QStringLiteral("ALTER TABLE Stampa_Dettaglio DROP COLUMN MessaggioIndiceMassimo")));
    PresentatoreScript presentatore;
    ASSERT_TRUE(CotrollaModificaStruttura());
    ASSERT_TRUE(gStato().gbModificaStruttura);

    FormSplash splash(QStringLiteral("https://www.corvatto.it/"), 1000, 5);
    // Starts as true so that the test also fails if the third text never arrives. The counter is
    // read before it grows: the texts find 0, 1, 2, and 2 is the third.
    bool colonnaPrimaDelTerzo = true;
    int passo = 0;
    QObject::connect(&splash, &FormSplash::statoMostrato, [&](const QString&) {
        // The upgrade runs inside the third tick, after its text is shown.
        if (passo++ == 2)
            colonnaPrimaDelTerzo = EsisteCampoStampa(QStringLiteral("Stampa_Dettaglio"), QStringLiteral("MessaggioIndiceMinimo")) &&
                                   !gStato().gbModificaStruttura;
    });
    const QStringList visti = testiMostrati(splash);
    EXPECT_FALSE(colonnaPrimaDelTerzo);
    // Stops the test on a shorter list, which the indexes 2 to 4 below would overrun.
    ASSERT_EQ(visti.size(), 5);
    EXPECT_EQ(visti[2], QStringLiteral("Controllo archivio ..."));
    EXPECT_EQ(visti[3], QStringLiteral("Modifica archivio ..."));
    EXPECT_EQ(visti[4], QStringLiteral("Pronto"));
    // Checked afresh, because a lowered flag alone would not prove that the columns are back.
    ASSERT_TRUE(CotrollaModificaStruttura());
    EXPECT_FALSE(gStato().gbModificaStruttura) << "the columns exist after the splash";
    EXPECT_TRUE(presentatore.messaggi.isEmpty());
}

TEST(FormSplash, ConIPeriodiPredefinitiSiChiudeSubito)
{
    // The main window waits for the splash: it must last about as long as its checks, not
    // seconds of timer.
    ArchivioTemporaneo archivio(ArchivioTemporaneo::DatiReali);
    PresentatoreScript presentatore;
    ASSERT_TRUE(CotrollaModificaStruttura());
    FormSplash splash(QStringLiteral("https://www.corvatto.it/"));
    QElapsedTimer orologio;
    orologio.start();
    const QStringList visti = testiMostrati(splash);
    const qint64 durata = orologio.elapsed();
    std::printf("[ misura  ] splash with the default periods: %lld ms\n", static_cast<long long>(durata));
    // Guards the time limit: a splash that closed early by skipping steps would be quick as well.
    EXPECT_EQ(visti.size(), 5) << "every text is still shown";
    EXPECT_LT(durata, 1500);
}

TEST(FormSplash, EscLoChiude)
{
    ArchivioTemporaneo archivio(ArchivioTemporaneo::DatiReali);
    PresentatoreScript presentatore;
    ASSERT_TRUE(CotrollaModificaStruttura());
    FormSplash splash(QStringLiteral("https://www.corvatto.it/"), 1000, 1000);
    // The shot is queued now and fires inside the event loop of exec(), when the splash is up.
    // Sending the key before exec() would reach a dialog not yet running.
    QTimer::singleShot(50, &splash, [&splash] { QTest::keyClick(&splash, Qt::Key_Escape); });
    QElapsedTimer orologio;
    orologio.start();
    splash.exec();
    // The limit is below the 1000 ms periods given above, so a close within 900 ms comes from the
    // key and not from a tick.
    EXPECT_LT(orologio.elapsed(), 900);
    EXPECT_FALSE(splash.isVisible());
}
