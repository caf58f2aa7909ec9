// F1 in the print window and in the preview opens the printing help, as in every other window.

#include "help/ArgomentiGuida.h"
#include "print/DocumentoReport.h"
#include "print/FinestraAnteprima.h"
#include "print/FormStampa.h"
#include "support/PresentatoreScript.h"

#include <QApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Shows the window, sends it F1 and closes it. A failed ASSERT here leaves only this function, so
// the caller has to check the recorded help requests itself.
void premiF1(QWidget& finestra)
{
    finestra.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&finestra));
    // A window shortcut reaches only the active window.
    finestra.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&finestra));
    // The key goes to the widget with the focus, as from a keyboard, or to the window itself when
    // nothing has it.
    QWidget* dove = QApplication::focusWidget() ? QApplication::focusWidget() : &finestra;
    QTest::keyClick(dove, Qt::Key_F1);
    finestra.close();
}

}  // namespace

TEST(GuidaStampa, F1NellaFinestraStampaENellAnteprima)
{
    PresentatoreScript presentatore;
    FormStampa stampa;
    premiF1(stampa);
    // The count is asserted before the element is read, since indexing an empty list would be
    // invalid.
    ASSERT_EQ(presentatore.guide.size(), 1);
    EXPECT_EQ(presentatore.guide[0], ContestiGuida::kPersonalizzazioneStampa);

    const auto vuoto = [](int, int) { return QString(); };
    DocumentoReport documento(QStringLiteral("<p>Prova</p>"), QApplication::font(),
                              QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10)),
                              QString(), vuoto, vuoto);
    FinestraAnteprima anteprima(documento, QStringLiteral("Anteprima"));
    premiF1(anteprima);
    // The same presenter serves both windows, so the preview's request is the second in the list.
    ASSERT_EQ(presentatore.guide.size(), 2);
    EXPECT_EQ(presentatore.guide[1], ContestiGuida::kPersonalizzazioneStampa);
}
