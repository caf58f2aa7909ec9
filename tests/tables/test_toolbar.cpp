// The toolbar: which buttons each style shows and where, the bulk freeze and restore, and
// how operation codes are dispatched with and without a manager.

#include "support/PresentatoreScript.h"
#include "ui/controls/CodiciOperazione.h"
#include "ui/controls/GestoreOperazioni.h"
#include "ui/controls/Qel_ToolBar.h"

#include <QIcon>
#include <QImage>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using B = Qel_ToolBar::Bottone;

// The scan runs from index 0 upwards, so the result is in ascending button order. QVector equality
// compares order as well, so the expected lists below must be written in that order too.
QVector<int> presenti(const Qel_ToolBar& t)
{
    QVector<int> r;
    for (int i = 0; i < Qel_ToolBar::kNumeroBottoni; ++i)
        if (t.presente(i))
            r.push_back(i);
    return r;
}

struct CasoStile {
    int stile;
    QVector<int> bottoni;
};

class StiliToolbar : public ::testing::TestWithParam<CasoStile> {};

// Runs once for each style. It checks that the buttons listed for the style are enabled and packed
// without gaps, and that the others are disabled and carry an empty enable mark.
TEST_P(StiliToolbar, MostraIBottoniDelloStileAccostatiDaSinistra)
{
    Qel_ToolBar t;
    t.setCommandStyle(GetParam().stile);
    ASSERT_EQ(presenti(t), GetParam().bottoni);
    // The width of button 0 is the step for the whole row, and it is read even for styles that
    // don't list BtnNuovo, such as 3 and 8's opposite number 4 aside. A button of another width
    // would break the positions that follow it.
    const int larghezza = t.cmdAction(0)->width();
    int x = 0;
    // x is where the next button must start. With three buttons of width w, as in style 3, the
    // expected positions are 0, w and 2w, and x ends at 3w, which must be both the computed total
    // and the real width of the toolbar.
    for (int i : GetParam().bottoni) {
        EXPECT_EQ(t.cmdAction(i)->x(), x) << "bottone " << i;
        // isEnabledTo stops at the toolbar, so the check reads the state of the button itself and
        // doesn't depend on whether a parent of the toolbar is enabled.
        EXPECT_TRUE(t.cmdAction(i)->isEnabledTo(&t));
        EXPECT_EQ(t.segnoAbilitazione(i), "1");
        x += larghezza;
    }
    EXPECT_EQ(t.larghezzaTotale(), x);
    EXPECT_EQ(t.width(), x);
    for (int i = 0; i < Qel_ToolBar::kNumeroBottoni; ++i)
        if (!t.presente(i)) {
            EXPECT_FALSE(t.cmdAction(i)->isEnabledTo(&t));
            EXPECT_TRUE(t.segnoAbilitazione(i).isEmpty());
        }
}

// Styles 0 and 8 expect the same row as style 1. BtnTrova is in none of these lists.
INSTANTIATE_TEST_SUITE_P(
    Stili, StiliToolbar,
    ::testing::Values(
        CasoStile{1, {B::BtnNuovo, B::BtnModifica, B::BtnElimina, B::BtnSeleziona, B::BtnStampa, B::BtnEsci, B::BtnHelp, B::BtnGenera}},
        CasoStile{0, {B::BtnNuovo, B::BtnModifica, B::BtnElimina, B::BtnSeleziona, B::BtnStampa, B::BtnEsci, B::BtnHelp, B::BtnGenera}},
        CasoStile{8, {B::BtnNuovo, B::BtnModifica, B::BtnElimina, B::BtnSeleziona, B::BtnStampa, B::BtnEsci, B::BtnHelp, B::BtnGenera}},
        CasoStile{2, {B::BtnNuovo, B::BtnElimina, B::BtnStampa, B::BtnEsci, B::BtnHelp}},
        CasoStile{3, {B::BtnStampa, B::BtnEsci, B::BtnHelp}},
        CasoStile{4, {B::BtnNuovo, B::BtnModifica, B::BtnElimina}},
        CasoStile{5, {B::BtnNuovo, B::BtnModifica, B::BtnElimina, B::BtnStampa, B::BtnEsci, B::BtnHelp, B::BtnGenera}},
        CasoStile{6, {B::BtnNuovo, B::BtnModifica, B::BtnElimina, B::BtnSeleziona, B::BtnStampa, B::BtnEsci}},
        CasoStile{7, {B::BtnNuovo, B::BtnModifica, B::BtnElimina, B::BtnStampa, B::BtnEsci, B::BtnHelp}}));

TEST(Toolbar, CaptionsAndTooltips)
{
    Qel_ToolBar t;
    const char* attese[] = {"&Nuovo", "&Modifica", "&Cancella", "&Trova", "&Seleziona",
                            "Stam&pa", "&Esci (F4)", "Guida (F1)", "&Genera"};
    // The button index is also the index into attese, so the array needs one caption for each of
    // the kNumeroBottoni buttons, in the same order.
    for (int i = 0; i < Qel_ToolBar::kNumeroBottoni; ++i)
        EXPECT_EQ(t.cmdAction(i)->text(), QString::fromUtf8(attese[i]));
    EXPECT_EQ(t.cmdAction(B::BtnGenera)->toolTip(), "Genera una copia del Tasso selezionato");
    EXPECT_EQ(t.cmdAction(B::BtnStampa)->toolTip(), "Stampa");
    EXPECT_EQ(t.cmdAction(B::BtnHelp)->toolTip(), "Guida");
    // The printer, not the style's floppy disk (which says "save").
    const QImage stampa = t.cmdAction(B::BtnStampa)->icon().pixmap(36, 36).toImage();
    const QImage disco = t.style()->standardIcon(QStyle::SP_DriveFDIcon).pixmap(36, 36).toImage();
    EXPECT_NE(stampa, disco);
    EXPECT_TRUE(t.cmdAction(B::BtnNuovo)->toolTip().isEmpty());
}

TEST(Toolbar, AbilitaBottoniRestoresWhatTheFirstFreezeSaw)
{
    Qel_ToolBar t;
    t.setCommandStyle(7);
    // One button is switched off by hand before the freeze. Without it, a restore that simply
    // enabled everything would pass as well.
    t.setAbilitaModifica(false);
    t.AbilitaBottoni(false);
    for (int i : presenti(t))
        EXPECT_FALSE(t.cmdAction(i)->isEnabledTo(&t));
    // A second freeze would see everything disabled; it must be ignored.
    t.AbilitaBottoni(false);
    t.AbilitaBottoni(true);
    EXPECT_TRUE(t.AbilitaNuovo());
    EXPECT_FALSE(t.AbilitaModifica());
    EXPECT_TRUE(t.AbilitaElimina());
    EXPECT_TRUE(t.AbilitaStampa());
    EXPECT_FALSE(t.AbilitaGenera());   // hidden buttons stay off
}

// With no freeze before it there is no saved state to put back, so the call must not enable
// Elimina, which was switched off by hand.
TEST(Toolbar, AbilitaBottoniTrueOnAFreshToolbarChangesNothing)
{
    Qel_ToolBar t;
    t.setCommandStyle(5);
    t.setAbilitaElimina(false);
    t.AbilitaBottoni(true);
    EXPECT_FALSE(t.AbilitaElimina());
    EXPECT_TRUE(t.AbilitaNuovo());
}

TEST(Toolbar, OwnDispatchRaisesTheEventAndSwallowsTheKey)
{
    // The toolbar is never given this object, yet the message raised by the dispatch further down
    // is read from its messaggi.
    PresentatoreScript presentatore;
    Qel_ToolBar t;
    t.setCommandStyle(1);
    QSignalSpy help(&t, &Qel_ToolBar::Help), esci(&t, &Qel_ToolBar::Esci);
    // Both codes must raise the same event, which is why two rounds give a count of 2. The key
    // goes in through a copy because the dispatch takes it by reference and sets it to 0 once the
    // operation is handled.
    for (int16_t codice : {CodiceOperazione::Help, CodiceOperazione::HelpF1}) {
        int16_t tasto = codice;
        t.ControlloTipoOperazione(codice, tasto);
        EXPECT_EQ(tasto, 0);
    }
    for (int16_t codice : {CodiceOperazione::Esci, CodiceOperazione::EsciF4}) {
        int16_t tasto = codice;
        t.ControlloTipoOperazione(codice, tasto);
        EXPECT_EQ(tasto, 0);
    }
    EXPECT_EQ(help.count(), 2);
    EXPECT_EQ(esci.count(), 2);

    // Trova is never present, so its code does nothing and keeps the key.
    int16_t tasto = CodiceOperazione::Trova;
    t.ControlloTipoOperazione(CodiceOperazione::Trova, tasto);
    EXPECT_EQ(tasto, CodiceOperazione::Trova);
    EXPECT_TRUE(presentatore.messaggi.isEmpty());

    // Seleziona shows its plain message.
    tasto = CodiceOperazione::Seleziona;
    t.ControlloTipoOperazione(CodiceOperazione::Seleziona, tasto);
    ASSERT_EQ(presentatore.messaggi.size(), 1);
    EXPECT_EQ(presentatore.messaggi[0].testo, "Manca Attivazione gSeleziona. Codice non esistente.");
    EXPECT_EQ(presentatore.messaggi[0].titolo, "Applicazione Corvatto");
    EXPECT_EQ(presentatore.messaggi[0].stile, vbOKOnly);
    EXPECT_EQ(tasto, 0);
}

// A code whose button is disabled raises no event and leaves the key as it was, so the caller can
// tell that nobody handled it.
TEST(Toolbar, DisabledButtonLeavesTheKeyAlone)
{
    Qel_ToolBar t;
    t.setCommandStyle(7);
    t.setAbilitaElimina(false);
    QSignalSpy elimina(&t, &Qel_ToolBar::Elimina);
    int16_t tasto = CodiceOperazione::Elimina;
    t.ControlloTipoOperazione(CodiceOperazione::Elimina, tasto);
    EXPECT_EQ(elimina.count(), 0);
    EXPECT_EQ(tasto, CodiceOperazione::Elimina);
}

// What counts for the dispatch is the enabled state, not the presence. Genera is hidden in style
// 7, so its code does nothing at first; once enabled through the property it raises the event
// while the button stays hidden.
TEST(Toolbar, HiddenButtonEnabledByPropertyStillDispatches)
{
    Qel_ToolBar t;
    t.setCommandStyle(7);
    QSignalSpy genera(&t, &Qel_ToolBar::Genera);
    int16_t tasto = CodiceOperazione::Genera;
    t.ControlloTipoOperazione(CodiceOperazione::Genera, tasto);
    EXPECT_EQ(genera.count(), 0);
    t.setAbilitaGenera(true);
    t.ControlloTipoOperazione(CodiceOperazione::Genera, tasto);
    EXPECT_EQ(genera.count(), 1);
    EXPECT_FALSE(t.presente(B::BtnGenera));
}

// Records the codes in order of arrival and clears the key as a manager that handled them would.
// The 700 is looked for later in the HelpContextID property of a button.
class GestoreRegistrato : public GestoreOperazioni {
public:
    void ControlloTipoOperazione(int16_t codice, int16_t& codiceTasto) override
    {
        codici.push_back(codice);
        codiceTasto = 0;
    }
    int32_t GetHelp_Context() const override { return 700; }
    QVector<int16_t> codici;
};

// A click on the help button reaches the manager as HelpF1, not as Help, and the toolbar raises no
// Elimina event of its own when a manager is set.
TEST(Toolbar, WithAManagerAClickGoesToTheManagerOnly)
{
    Qel_ToolBar t;
    t.setCommandStyle(7);
    GestoreRegistrato gestore;
    t.setObjManager(&gestore);
    QSignalSpy elimina(&t, &Qel_ToolBar::Elimina);
    t.cmdAction(B::BtnElimina)->click();
    t.cmdAction(B::BtnHelp)->click();
    EXPECT_EQ(gestore.codici, (QVector<int16_t>{CodiceOperazione::Elimina, CodiceOperazione::HelpF1}));
    EXPECT_EQ(elimina.count(), 0);
    EXPECT_EQ(t.cmdAction(B::BtnNuovo)->property("HelpContextID").toInt(), 700);
}

// Keys don't follow the path of a click: even with a manager set, F4 and F1 raise the events of
// the toolbar and the manager receives no code.
TEST(Toolbar, F4OnAFocusedButtonUsesTheOwnDispatch)
{
    Qel_ToolBar t;
    t.setCommandStyle(7);
    GestoreRegistrato gestore;
    t.setObjManager(&gestore);
    QSignalSpy esci(&t, &Qel_ToolBar::Esci), help(&t, &Qel_ToolBar::Help);
    QTest::keyClick(t.cmdAction(B::BtnNuovo), Qt::Key_F4);
    QTest::keyClick(t.cmdAction(B::BtnNuovo), Qt::Key_F1);
    EXPECT_EQ(esci.count(), 1);
    EXPECT_EQ(help.count(), 1);
    EXPECT_TRUE(gestore.codici.isEmpty());
}

TEST(Toolbar, ChangingStyleReenablesPresentButtons)
{
    Qel_ToolBar t;
    t.setCommandStyle(7);
    t.setAbilitaNuovo(false);
    // Going through a style without Nuovo shows that the enabled state follows the style. Back in
    // style 7 the button is enabled again, so the earlier setAbilitaNuovo(false) is not
    // remembered.
    t.setCommandStyle(3);
    EXPECT_FALSE(t.AbilitaNuovo());   // hidden by style 3
    t.setCommandStyle(7);
    EXPECT_TRUE(t.AbilitaNuovo());
    EXPECT_EQ(t.property("StileBottoni").toInt(), 7);
}

}  // namespace
