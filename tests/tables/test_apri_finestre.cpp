// What the main window relies on when it opens the maintenance windows from its menu.

#include "FinestreTabelle.h"
#include "comune/StatoProcesso.h"
#include "support/ArchivioTemporaneo.h"
#include "ui/tables/ApriFinestreTabelle.h"
#include "ui/tables/FormGrigliaIndici.h"
#include "ui/tables/FormIndiceRaccordo.h"
#include "ui/tables/FormTassoInteresse.h"
#include "ui/tables/ctrlTassoInteresse.h"
#include "ui/tables/ctrlTassoInteresseForm.h"
#include "ui/tables/ctrlTassoInteresseGest.h"

#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Runs `azione` on the modal window once it is shown, then closes it.
template <class Finestra>
void quandoAperta(std::function<void(Finestra&)> azione, QString* titolo = nullptr)
{
    // The timer is queued before the caller opens its window: the opening call blocks in a modal
    // loop, and that loop runs the lambda. Captures are by value because this function has
    // returned by then; the string behind `titolo` must still exist.
    QTimer::singleShot(0, [=] {
        auto* f = qobject_cast<Finestra*>(QApplication::activeModalWidget());
        // ASSERT leaves just the lambda, so a missing or differently typed window skips the action
        // and the null pointer is not used.
        ASSERT_NE(f, nullptr);
        if (titolo)
            *titolo = f->windowTitle();
        azione(*f);
        f->close();
    });
}

class ApriFinestre : public ::testing::Test {
protected:
    ArchivioTemporaneo archivio{ArchivioTemporaneo::DatiReali};
    PresentatoreScript presentatore;
};

TEST_F(ApriFinestre, EachMenuItemOpensItsWindowForItsSeries)
{
    QString titolo;
    quandoAperta<FormGrigliaIndici>([](FormGrigliaIndici&) {}, &titolo);
    ApriIndiciIstat(nullptr, 2);
    EXPECT_EQ(titolo, "Visualizzazione Indici ISTAT Scala Mobile");
    quandoAperta<FormIndiceRaccordo>([](FormIndiceRaccordo&) {}, &titolo);
    ApriCoefficientiRaccordo(nullptr, 1);
    EXPECT_EQ(titolo, "Gestione Coefficiente di raccordo Costo Vita");
}

TEST_F(ApriFinestre, RateWindowTellsWhetherTheSelectorMustReload)
{
    // Starting from false lets the true result further down be credited to the save made in the
    // window.
    gStato().gbRicaricaTassiInteresse = false;   // the selector has just been filled
    quandoAperta<FormTassoInteresse>([](FormTassoInteresse&) {});
    EXPECT_FALSE(ApriTassiInteresse(nullptr));

    quandoAperta<FormTassoInteresse>([this](FormTassoInteresse& f) {
        ctrlTassoInteresseGest* tassi = f.gestioneTassi();
        auto* form = static_cast<ctrlTassoInteresse*>(tassi->controllore())->formTabella();
        premi(tassi->toolBar(), Qel_ToolBar::BtnNuovo);
        form->setDescrizione(QStringLiteral("Nuovo dal menu"));
        // The description is set by code, not typed, so the form is told explicitly that it has
        // changes.
        form->setCampiModificati(true);
        // The answer must be queued before the click, which asks its question before returning.
        presentatore.risposte.enqueue(vbYes);
        form->cmdConferma()->click();
    });
    EXPECT_TRUE(ApriTassiInteresse(nullptr));
}

}  // namespace
