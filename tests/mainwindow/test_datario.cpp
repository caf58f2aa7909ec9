/*
 * Drives the date picker both alone and through the calendar buttons of the main window. Opening
 * it blocks until it closes, so a test first queues its actions with sulCalendario, then opens the
 * picker, and checks the outcome once control returns. The actions must end by closing the picker,
 * with Conferma, Annulla or Esc, or the test would never go on.
 */
#include "FinestraDiProva.h"

#include "fieldctl/Qel_TextBox.h"
#include "ui/controls/ctrlDatario.h"
#include "ui/controls/formDatario.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

namespace {

// Acts on the date picker once it is open and modal.
void sulCalendario(std::function<void(formDatario&)> azione)
{
    // The zero timer fires in the picker's own event loop. The caller is still waiting at that
    // moment, so local variables captured by reference in the action are alive.
    QTimer::singleShot(0, [azione] {
        auto* finestra = qobject_cast<formDatario*>(QApplication::activeModalWidget());
        ASSERT_NE(finestra, nullptr) << "the date picker is not open";
        azione(*finestra);
    });
}

}  // namespace

TEST(formDatario, SenzaDataMostraOggiSelezionato)
{
    formDatario finestra;
    // An invalid QDate stands for "no date", and the picker then falls back to today.
    finestra.LetData(QDate());
    finestra.Refresh_View();
    EXPECT_EQ(finestra.windowTitle(), QStringLiteral("Calendario"));
    EXPECT_EQ(finestra.datario()->valore(), QDate::currentDate());
    EXPECT_EQ(finestra.datario()->giornoSelezionato(), QDate::currentDate().day());
    // Until a day is confirmed the picker counts as cancelled, so closing it in another way needs
    // no special treatment by the caller.
    EXPECT_TRUE(finestra.OperazioneAnnullata());
}

TEST(formDatario, ConfermaSenzaGiornoSelezionatoAvvisaERestaAperta)
{
    PresentatoreScript presentatore;
    formDatario finestra;
    finestra.LetData(QDate(2004, 3, 15));
    finestra.Refresh_View();
    sulCalendario([&](formDatario& f) {
        // Paging to April leaves no day of the shown month selected.
        f.datario()->clnCalendario()->setCurrentPage(2004, 4);
        QTest::mouseClick(f.datario()->cmdConferma(), Qt::LeftButton);
        // The refused confirmation must not close the window; the Annulla click below is what ends
        // exec().
        EXPECT_TRUE(f.isVisible());
        QWidget* fuoco = f.focusWidget();
        // The calendar may hand the focus to a widget inside itself, so both the calendar and its
        // descendants are accepted.
        EXPECT_TRUE(fuoco == f.datario()->clnCalendario() || f.datario()->clnCalendario()->isAncestorOf(fuoco));
        QTest::mouseClick(f.datario()->cmdAnnulla(), Qt::LeftButton);
    });
    finestra.exec();
    ASSERT_EQ(presentatore.messaggi.size(), 1);
    EXPECT_EQ(presentatore.messaggi[0].testo, QStringLiteral("Attenzione !!!\nSelezionare un giorno."));
    EXPECT_EQ(presentatore.messaggi[0].stile, 16);
    EXPECT_TRUE(finestra.OperazioneAnnullata());
    // The date given at the start, 15/03/2004, is not returned after a cancel.
    EXPECT_FALSE(finestra.GetData().isValid());
}

using DatarioDallaFinestra = FinestraDiProva;

TEST_F(DatarioDallaFinestra, ApreSullaDataDelCampoEScriveLaDataConfermata)
{
    // Only the digits are typed; the field puts in the separators, so 15032004 becomes 15/03/2004.
    digita(QStringLiteral("cntDecorrenza"), QStringLiteral("15032004"));
    ASSERT_EQ(testoCampo(QStringLiteral("cntDecorrenza")), QStringLiteral("15/03/2004"));
    QDate mostrata;
    sulCalendario([&](formDatario& f) {
        // Read before another day is selected, so it holds the date on which the picker opened.
        mostrata = f.datario()->valore();
        const QString cartella = qEnvironmentVariable("CORVATTO_SCHERMATE");
        if (!cartella.isEmpty())
            f.grab().save(cartella + QStringLiteral("/calendario.png"), "PNG");
        EXPECT_EQ(f.datario()->giornoSelezionato(), 15);
        EXPECT_EQ(f.datario()->clnCalendario()->monthShown(), 3);
        f.datario()->clnCalendario()->setSelectedDate(QDate(2004, 3, 22));
        QTest::mouseClick(f.datario()->cmdConferma(), Qt::LeftButton);
    });
    // The click returns after the picker has closed, so mostrata and the field are already set in
    // the checks that follow.
    QTest::mouseClick(figlio<QToolButton>(QStringLiteral("cmdDatario0")), Qt::LeftButton);
    EXPECT_EQ(mostrata, QDate(2004, 3, 15));
    EXPECT_EQ(testoCampo(QStringLiteral("cntDecorrenza")), QStringLiteral("22/03/2004"));
    EXPECT_TRUE(presentatore->messaggi.isEmpty());
}

TEST_F(DatarioDallaFinestra, CampoVuotoApreSuOggiEAnnullaLasciaIlCampo)
{
    QDate mostrata;
    sulCalendario([&](formDatario& f) {
        mostrata = f.datario()->valore();
        // Choosing a day before Annulla makes the check meaningful: the choice has to be thrown
        // away.
        f.datario()->clnCalendario()->setSelectedDate(QDate(2010, 1, 5));
        QTest::mouseClick(f.datario()->cmdAnnulla(), Qt::LeftButton);
    });
    QTest::mouseClick(figlio<QToolButton>(QStringLiteral("cmdDatario1")), Qt::LeftButton);
    EXPECT_EQ(mostrata, QDate::currentDate());
    // An empty date field still shows its separators with blanks between them, so its text is not
    // an empty string.
    EXPECT_EQ(testoCampo(QStringLiteral("cntScadenza")), QStringLiteral("  /  /    "));
}

TEST_F(DatarioDallaFinestra, ChiusuraConEscLasciaIlCampo)
{
    // The field needs a value beforehand, to show that Esc neither changes nor empties it.
    digita(QStringLiteral("cntScadenza"), QStringLiteral("01012001"));
    sulCalendario([](formDatario& f) { QTest::keyClick(&f, Qt::Key_Escape); });
    QTest::mouseClick(figlio<QToolButton>(QStringLiteral("cmdDatario1")), Qt::LeftButton);
    EXPECT_EQ(testoCampo(QStringLiteral("cntScadenza")), QStringLiteral("01/01/2001"));
}
