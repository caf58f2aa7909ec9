// The menu commands whose windows belong to other modules, and F1, once connected.

#include "FinestraDiProva.h"
#include "ui/main/CollegamentiFinestre.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace {
// Closes the modal window that the command opens and returns its caption.
QString titoloFinestraAperta(QAction* voce)
{
    // The timer has to be armed before trigger(), which does not return while the modal window is
    // open. After 300 ms the callback runs inside that window's event loop, reads the caption and
    // closes it, and this lets trigger() return. With no modal window the caption stays empty.
    QString titolo;
    QTimer::singleShot(300, [&titolo] {
        if (QWidget* modale = QApplication::activeModalWidget()) {
            titolo = modale->windowTitle();
            modale->close();
        }
    });
    voce->trigger();
    return titolo;
}
}  // namespace

// Adds nothing to the base fixture except a suite name of its own.
class Collegamenti : public FinestraDiProva {};

TEST_F(Collegamenti, OgniVoceDiMenuEAttivaDopoIlCollegamento)
{
    // Connecting the commands is a separate step from building the window, so the tests of this
    // suite make it themselves.
    gfCollegaFinestre(*finestra);
    for (QAction* voce : {finestra->mnuPratiche(), finestra->mnuImpostaStampante(), finestra->mnuAggiornamentoAutomatico(), finestra->mnuAggiornamentoManuale(),
                          finestra->mnuIndiciCostoVita(), finestra->mnuIndiciScalaMobile(), finestra->mnuRaccordoCostoVita(),
                          finestra->mnuRaccordoScalaMobile(), finestra->mnuTassoInteresse(), finestra->mnuGuida()})
        EXPECT_TRUE(voce->isEnabled()) << qPrintable(voce->text());
}

TEST_F(Collegamenti, LeTabelleSiApronoDalMenu)
{
    gfCollegaFinestre(*finestra);
    EXPECT_FALSE(titoloFinestraAperta(finestra->mnuIndiciCostoVita()).isEmpty());
    EXPECT_FALSE(titoloFinestraAperta(finestra->mnuRaccordoCostoVita()).isEmpty());
    EXPECT_EQ(titoloFinestraAperta(finestra->mnuPratiche()), QStringLiteral("Pratiche"));
    EXPECT_TRUE(presentatore->messaggi.isEmpty());
}

TEST_F(Collegamenti, GuidaEF1AprononoLArgomentoGiusto)
{
    gfCollegaFinestre(*finestra);
    finestra->mnuGuida()->trigger();
    // last() must not be called on an empty list, hence the fatal check.
    ASSERT_FALSE(presentatore->guide.isEmpty());
    EXPECT_EQ(presentatore->guide.last(), 1);
    finestra->activateWindow();
    // Shortcuts reach the active window, and offscreen nothing else may activate it.
    QApplication::setActiveWindow(finestra.get());
    QTest::keyClick(finestra.get(), Qt::Key_F1);
    // Two requests in all mean that F1 added exactly one. Its topic, 100, differs from the menu's
    // topic 1, so the key is not just another way to the same page.
    ASSERT_EQ(presentatore->guide.size(), 2);
    EXPECT_EQ(presentatore->guide.last(), 100);
}
