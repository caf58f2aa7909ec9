/*
 * Opens real message boxes and answers them from a timer, to check what the user sees and what the
 * caller gets back. A box blocks its caller until it is closed, so each test queues a callback
 * first; the callback runs in the box's own event loop, copies its properties into local variables
 * and clicks a button. The checks follow once the call has returned. One test goes through
 * gfDisplayMessage with a table of styles, the other calls the presenter directly.
 */
#include "StampaTesti.h"

#include "comune/Messaggi.h"
#include "ui/main/PresentatoreFinestre.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// One row of the table: the style passed in, the icon and buttons it must produce, the button to
// click and the number that click must return.
struct CasoStile {
    int stile;
    QMessageBox::Icon icona;
    QStringList pulsanti;   // texts, in the box's order of standard buttons
    QMessageBox::StandardButton premuto;
    int risposta;
};

// GoogleTest finds this overload by argument lookup and names a failing case by its style instead
// of dumping its bytes.
void PrintTo(const CasoStile& c, std::ostream* os)
{
    *os << "stile " << c.stile;
}

class StiliMessaggio : public ::testing::TestWithParam<CasoStile> {};

TEST_P(StiliMessaggio, FinestraModaleConTitoloDueRighePulsantiEIcona)
{
    const CasoStile c = GetParam();
    PresentatoreFinestre presentatore;
    gfInstallaPresentatore(&presentatore);
    QString titolo, testo;
    QMessageBox::Icon icona = QMessageBox::NoIcon;
    QStringList pulsanti;
    // Must be queued before the message is shown: the call below does not return until a button
    // has been clicked.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        titolo = box->windowTitle();
        testo = box->text();
        icona = box->icon();
        for (QAbstractButton* b : box->buttons())
            pulsanti << box->button(box->standardButton(b))->text();
        box->button(c.premuto)->click();
    });
    const int risposta = gfDisplayMessage(1003, 1017, c.stile);
    // The presenter is a local object, so it is uninstalled before it goes out of scope.
    gfInstallaPresentatore(nullptr);
    EXPECT_EQ(titolo, QStringLiteral("Applicazione Corvatto"));
    EXPECT_EQ(testo, QStringLiteral("Avviso !!!\nConfermi l'uscita ?"));
    EXPECT_EQ(icona, c.icona);
    // Both lists are sorted, so the comparison covers which buttons exist and not their order,
    // which Qt varies by platform.
    pulsanti.sort();
    QStringList attesi = c.pulsanti;
    attesi.sort();
    EXPECT_EQ(pulsanti, attesi);
    EXPECT_EQ(risposta, c.risposta);
}

// A message can quote a server's answer (an update that received a web page): the box shows
// its text as written, never as markup.
TEST(PresentatoreFinestre, IlTestoDiUnMessaggioNonEMarcatura)
{
    PresentatoreFinestre presentatore;
    // Starts from a value other than the expected one, so the check fails if the callback never
    // reads the box.
    Qt::TextFormat formato = Qt::AutoText;
    QString testo;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        formato = box->textFormat();
        testo = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    presentatore.mostraMessaggio(QStringLiteral("Applicazione Corvatto"),
                                 QStringLiteral("9040: non è un CSV SDMX (inizia con \"<html><body><img src=x>\")."), vbCritical);
    // With AutoText Qt guesses from the content whether a text is rich text, and tags like these
    // could be rendered.
    EXPECT_EQ(formato, Qt::PlainText);
    EXPECT_TRUE(testo.contains(QStringLiteral("<img src=x>")));
}

// A style is the sum of an icon and a button set: 35 is 32 for the question plus 3 for Yes, No and
// Cancel, and 36 is 32 plus 4 for Yes and No. Style 36 appears twice to check both answers, 7 for
// No and 6 for Yes.
INSTANTIATE_TEST_SUITE_P(
    Stili, StiliMessaggio,
    ::testing::Values(CasoStile{0, QMessageBox::NoIcon, {QStringLiteral("OK")}, QMessageBox::Ok, 1},
                      CasoStile{16, QMessageBox::Critical, {QStringLiteral("OK")}, QMessageBox::Ok, 1},
                      CasoStile{35, QMessageBox::Question, {QStringLiteral("&Sì"), QStringLiteral("&No"), QStringLiteral("Annulla")},
                                QMessageBox::Cancel, 2},
                      CasoStile{36, QMessageBox::Question, {QStringLiteral("&Sì"), QStringLiteral("&No")}, QMessageBox::No, 7},
                      CasoStile{36, QMessageBox::Question, {QStringLiteral("&Sì"), QStringLiteral("&No")}, QMessageBox::Yes, 6},
                      CasoStile{48, QMessageBox::Warning, {QStringLiteral("OK")}, QMessageBox::Ok, 1},
                      CasoStile{64, QMessageBox::Information, {QStringLiteral("OK")}, QMessageBox::Ok, 1}));

}  // namespace
