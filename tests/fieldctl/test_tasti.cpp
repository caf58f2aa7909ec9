// The key path of a real Qel_TextBox: Qt key events through key down, key press and key up.

#include "fieldctl/CodiciTasto.h"
#include "fieldctl/Qel_TextBox.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QClipboard>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace QelTextBox;

namespace {

// Shows a real window with four fields and a plain line edit, then drives them with simulated keys
// and clicks sent to whichever widget has the focus. A test enters a field, attaches signal spies,
// types, and compares the shown text, the caret and the signal counts. Focus is the state that the
// helpers share: a refused exit is settled later in the event loop, so tests that leave a field
// wait before checking where the focus ended up. The order in which SetUp adds the fields is also
// the order in which Return and Tab walk through them.
class Finestra : public testing::Test
{
public:
    void SetUp() override
    {
        // The layout is installed on the window, so widgets added to it become the window's
        // children and are destroyed with it. The order of the calls below matters: tests expect
        // Return to go from importo to data and then to codice.
        auto *colonna = new QVBoxLayout(&finestra);
        importo = aggiungi(colonna, Valuta, 15, 2);
        data = aggiungi(colonna, Data, 10, 0);
        codice = aggiungi(colonna, CodiceFiscale, 16, 0);
        testo = aggiungi(colonna, Alfabetici, 10, 0);
        // A plain Qt line edit with no input rules. Tests park the focus here to leave a field, or
        // to make the next entry a real focus change.
        altro = new QLineEdit;
        colonna->addWidget(altro);
        finestra.show();
        // Keyboard focus exists only in an active window. Without it QApplication::focusWidget()
        // could be null and the key helpers would have no target. A failed assertion here makes
        // the test body be skipped.
        QApplication::setActiveWindow(&finestra);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&finestra));
    }

    // The field is created without a parent; adding it to the window's layout hands it over, so
    // callers get a pointer they don't own. DopoUnClicSiScriveUnValoreNuovo also calls this after
    // the window is shown, to add a fifth field.
    Qel_TextBox *aggiungi(QVBoxLayout *colonna, Scelta maschera, int lunghezza, int decimali)
    {
        auto *campo = new Qel_TextBox;
        campo->setMascheraInput(maschera);
        campo->setMaxDecimale(decimali);
        campo->setMaxLunghezza(lunghezza);
        colonna->addWidget(campo);
        return campo;
    }

    // Enters as the Tab key would, which leaves the existing text selected, so the first character
    // typed afterwards replaces the old value. Tests that care about the caret give the focus with
    // another reason.
    static void entra(Qel_TextBox *campo)
    {
        campo->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    // Keys go where a user's would: to the widget that has the focus.
    static void digita(const QString &sequenza)
    {
        // The target is looked up once per call, so the whole sequence goes to the widget that has
        // the focus when the call starts. A key that moves the focus therefore belongs in a
        // separate call.
        QTest::keyClicks(QApplication::focusWidget(), sequenza);
    }

    // Sends both the press and the release. This matters for Change, which is raised on the
    // release: after one call the signal has already been counted.
    static void tasto(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), k, m);
    }

    // Lets the deferred focus changes happen.
    static void attendi() { QTest::qWait(20); }

    // Held by value, so its destructor deletes the children still attached. The pointers below
    // only observe them, and a test that deletes a field itself must also clear its pointer.
    QWidget finestra;
    Qel_TextBox *importo = nullptr;
    Qel_TextBox *data = nullptr;
    Qel_TextBox *codice = nullptr;
    Qel_TextBox *testo = nullptr;
    QLineEdit *altro = nullptr;
};

} // namespace

// Follows one amount through the field. On entry the empty box becomes 0; 56 gives 56,00, the
// comma moves the caret into the decimals, and 7 and 8 overwrite the zeros. The final 9 has no
// place of its own, so 56,789 is rounded to 56,79 and the caret returns to position 2, just before
// the comma.
TEST_F(Finestra, DigitazioneDiUnImporto)
{
    entra(importo);
    ASSERT_EQ(importo->txtCampo()->text(), "0");
    digita("56,789");
    EXPECT_EQ(importo->txtCampo()->text(), "56,79");
    EXPECT_EQ(importo->SelStart(), 2);
    EXPECT_EQ(importo->Testo(), "56,79");
}

// Return is reported by KeyDown and then used to move on, so it never becomes a KeyPress and
// cannot make the rules beep at an unknown character.
TEST_F(Finestra, InvioPassaAlCampoSeguenteSenzaArrivareAlleRegole)
{
    entra(importo);
    QSignalSpy premuto(importo, &Qel_TextBox::KeyPress);
    QSignalSpy giu(importo, &Qel_TextBox::KeyDown);
    QSignalSpy beep(importo, &Qel_TextBox::Beep);
    tasto(Qt::Key_Return);
    EXPECT_TRUE(data->txtCampo()->hasFocus());
    // Leaving formats the amount; the key itself changed nothing.
    EXPECT_EQ(importo->txtCampo()->text(), "0,00");
    ASSERT_EQ(giu.count(), 1);
    EXPECT_EQ(giu.at(0).at(0).toInt(), CodiciTasto::Invio);
    EXPECT_EQ(premuto.count(), 0);
    EXPECT_EQ(beep.count(), 0);

    // Qt gives the keypad Enter a key code of its own, so it needs its own check. The focus is on
    // the date by now, and an empty date can be left.
    tasto(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(codice->txtCampo()->hasFocus());
}

// Press and release are sent separately to look at the moment between them: the text already reads
// 7,00 while Change is still at zero. A host reading the field in its Change handler therefore
// sees the finished result of the key.
TEST_F(Finestra, ChangeSoloAlRilascioDelTasto)
{
    entra(importo);
    QSignalSpy change(importo, &Qel_TextBox::Change);
    QSignalSpy su(importo, &Qel_TextBox::KeyUp);
    QTest::keyPress(importo->txtCampo(), Qt::Key_7, Qt::NoModifier);
    EXPECT_EQ(importo->txtCampo()->text(), "7,00");
    EXPECT_EQ(change.count(), 0);
    QTest::keyRelease(importo->txtCampo(), Qt::Key_7, Qt::NoModifier);
    EXPECT_EQ(change.count(), 1);
    EXPECT_EQ(su.count(), 1);
}

// Four digits give four Changes. The lone release that follows altered no text, so it must not
// repeat the last Change; a handler would otherwise run for keys that never touched the field.
TEST_F(Finestra, IlRilascioDiUnTastoPresoDaUnaScorciatoiaNonEUnChange)
{
    entra(importo);
    QSignalSpy change(importo, &Qel_TextBox::Change);
    digita(QStringLiteral("1000"));
    EXPECT_EQ(change.count(), 4);
    // F9 goes down to the window's shortcut; only its release reaches the field.
    QTest::keyRelease(importo->txtCampo(), Qt::Key_F9, Qt::NoModifier);
    EXPECT_EQ(change.count(), 4);
}

// Change depends on whether the text differs, not on which key was used. Each row sets a value,
// enters the field, performs its keys and compares the counts of Change and Beep.
TEST_F(Finestra, ChangePerOgniTastoCheCambiaIlTesto)
{
    struct Riga
    {
        const char *nome;
        // A pointer to member names the field without needing a fixture object; the loop resolves
        // it with this->*riga.campo.
        Qel_TextBox *Finestra::*campo;
        QString valore;
        // The actions capture nothing, because tasto is static and finds its target through the
        // focus. A row can press several keys, and the expected counts cover them all.
        std::function<void()> azione;
        int change;
        int beep;
    };
    // Amounts are set short but shown with two decimals, which explains some rows. 12 appears as
    // 12,00, so Backspace at the end writes a zero over a zero and raises no Change, while on
    // 12,34 it leaves 12,30 and raises one. Home followed by Delete counts once, since only Delete
    // alters the text.
    const Riga righe[] = {
        {"digit", &Finestra::importo, "0", [] { tasto(Qt::Key_5); }, 1, 0},
        {"refused letter", &Finestra::importo, "0", [] { tasto(Qt::Key_A); }, 0, 1},
        {"comma moves the caret only", &Finestra::importo, "12", [] { tasto(Qt::Key_Comma); }, 0, 0},
        {"Delete", &Finestra::importo, "12", [] { tasto(Qt::Key_Home); tasto(Qt::Key_Delete); }, 1, 0},
        {"Backspace", &Finestra::importo, "12,34", [] { tasto(Qt::Key_End); tasto(Qt::Key_Backspace); }, 1, 0},
        {"Backspace that changes nothing", &Finestra::importo, "12", [] { tasto(Qt::Key_End); tasto(Qt::Key_Backspace); }, 0, 0},
        {"arrow", &Finestra::importo, "12", [] { tasto(Qt::Key_Left); }, 0, 0},
        {"Escape", &Finestra::importo, "12", [] { tasto(Qt::Key_Escape); }, 0, 2},
        {"date digit", &Finestra::data, "", [] { tasto(Qt::Key_1); }, 1, 0},
        {"date letter", &Finestra::data, "", [] { tasto(Qt::Key_X); }, 0, 1},
        {"text letter", &Finestra::testo, "", [] { tasto(Qt::Key_A); }, 1, 0},
        {"text digit", &Finestra::testo, "", [] { tasto(Qt::Key_1); }, 0, 1},
    };
    for (const Riga &riga : righe) {
        SCOPED_TRACE(riga.nome);
        Qel_TextBox *campo = this->*riga.campo;
        campo->setTesto(riga.valore);
        entra(campo);
        // The spies are attached after entry, so whatever setting the value and taking the focus
        // may signal is not counted against the row's keys.
        QSignalSpy change(campo, &Qel_TextBox::Change);
        QSignalSpy beep(campo, &Qel_TextBox::Beep);
        riga.azione();
        EXPECT_EQ(change.count(), riga.change);
        EXPECT_EQ(beep.count(), riga.beep);
        // The starting value is put back before leaving. After the date digit row the field holds
        // an incomplete date, which would refuse the exit and keep the focus into the next row.
        campo->setTesto(riga.valore);
        altro->setFocus(Qt::TabFocusReason);
        attendi();
    }
}

// Locking stops edits but not the keyboard: KeyPress is still raised, Home still moves the caret
// and Return still goes to the next field. Four editing keys are sent and KeyPress is counted
// three times, so not every key raises one.
TEST_F(Finestra, UnCampoBloccatoNonCambia)
{
    importo->setTesto("12");
    importo->setBloccato(true);
    entra(importo);
    QSignalSpy change(importo, &Qel_TextBox::Change);
    QSignalSpy premuto(importo, &Qel_TextBox::KeyPress);
    digita("34");
    tasto(Qt::Key_Delete);
    tasto(Qt::Key_Backspace);
    EXPECT_EQ(importo->txtCampo()->text(), "12,00");
    EXPECT_EQ(change.count(), 0);
    // The host still hears the keys.
    EXPECT_EQ(premuto.count(), 3);
    tasto(Qt::Key_Home);
    EXPECT_EQ(importo->SelStart(), 0);
    tasto(Qt::Key_Return);
    EXPECT_TRUE(data->txtCampo()->hasFocus());
}

// The entry caret depends on the value. 1234,5 is shown as 1.234,50, eight characters, so the end
// is position 8; zero, values below one and negatives start at 0. A full date puts the caret after
// its tenth character.
TEST_F(Finestra, IlCursoreAllIngresso)
{
    struct Riga
    {
        const char *nome;
        Qel_TextBox *Finestra::*campo;
        QString valore;
        int cursore;
    };
    const Riga righe[] = {
        {"positive amount: at the end", &Finestra::importo, "1234,5", 8},
        {"zero: at the start", &Finestra::importo, "0", 0},
        {"below one: at the start", &Finestra::importo, "0,5", 0},
        {"negative: at the start", &Finestra::importo, "-3", 0},
        {"date: at the end", &Finestra::data, "12/05/2003", 10},
        {"empty date: at the start", &Finestra::data, "", 0},
    };
    // Given the focus by a program or the mouse; from the keyboard the text is selected.
    for (const Riga &riga : righe) {
        SCOPED_TRACE(riga.nome);
        Qel_TextBox *campo = this->*riga.campo;
        // Calling setFocus on a widget that already has the focus does nothing, so the focus is
        // first moved away to make the later call a true entry.
        altro->setFocus(Qt::TabFocusReason);
        attendi();
        campo->setTesto(riga.valore);
        // Position 3 is none of the expected results, so a field that left the caret alone on
        // entry would fail every row.
        campo->txtCampo()->setCursorPosition(3);
        campo->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(campo->SelStart(), riga.cursore);
        EXPECT_EQ(campo->SelLength(), 0);
        altro->setFocus(Qt::TabFocusReason);
        attendi();
    }
}

// The eight selected characters are those of 1.234,50, the formatted text and not the six that
// were set. Typing 9 over the selection discards the old value and gives 9,00.
TEST_F(Finestra, SetFocusSelezionaLasciaTuttoSelezionato)
{
    importo->setTesto("1234,5");
    importo->SetFocusSeleziona();
    QApplication::processEvents();
    EXPECT_TRUE(importo->txtCampo()->hasFocus());
    EXPECT_EQ(importo->SelStart(), 0);
    EXPECT_EQ(importo->SelLength(), 8);
    digita("9");
    EXPECT_EQ(importo->txtCampo()->text(), "9,00");
}

// A refused exit is an exit that did not happen: one beep, the focus back, the text selected and
// no LostFocus for the host. The second half types over the selection and leaves with Return, and
// only then is LostFocus counted, once.
TEST_F(Finestra, UnaDataNonValidaNonSiLascia)
{
    entra(data);
    QSignalSpy beep(data, &Qel_TextBox::Beep);
    QSignalSpy perso(data, &Qel_TextBox::LostFocus);
    digita("31022003");
    ASSERT_EQ(data->txtCampo()->text(), "31/02/2003");
    // The focus does move away at first and is fetched back through the event loop, so checking
    // before attendi() could see the intermediate state.
    tasto(Qt::Key_Tab);
    attendi();
    // What was typed stays, selected: typing replaces it.
    EXPECT_EQ(data->txtCampo()->text(), "31/02/2003");
    EXPECT_EQ(data->SelLength(), 10);
    EXPECT_EQ(beep.count(), 1);
    EXPECT_TRUE(data->txtCampo()->hasFocus());
    EXPECT_EQ(perso.count(), 0);

    digita("12052003");
    tasto(Qt::Key_Return);
    attendi();
    EXPECT_TRUE(codice->txtCampo()->hasFocus());
    EXPECT_EQ(data->Testo(), "12/05/2003");
    EXPECT_EQ(perso.count(), 1);
}

// Both fields hold something they would refuse to be left with. When the date takes the focus
// back, the code loses it in turn and could ask for it again, and the two would go on swapping for
// ever. The date, which was left first, must win, and neither text may change.
TEST_F(Finestra, DueCampiNonValidiNonSiRubanoIlFuoco)
{
    // Written straight into the inner line edit, which plants six of the sixteen characters
    // without going through setTesto.
    codice->txtCampo()->setText("RSSMRA");
    entra(data);
    digita("31022003");
    codice->setFocus(Qt::MouseFocusReason);
    // Two waits give a second round of focus requests time to show itself; after one, the date
    // might hold the focus only for the moment.
    attendi();
    attendi();
    EXPECT_TRUE(data->txtCampo()->hasFocus());
    EXPECT_EQ(data->txtCampo()->text(), "31/02/2003");
    EXPECT_EQ(codice->txtCampo()->text(), "RSSMRA");
}

// Letters come out in upper case though the test never calls setSoloMaiuscole. Fifteen characters
// are one short, so Tab is refused with a single beep and the text is kept; the sixteenth
// completes the code and the same key then leaves.
TEST_F(Finestra, CodiceFiscale)
{
    entra(codice);
    digita("rssmra80a01h501");
    EXPECT_EQ(codice->txtCampo()->text(), "RSSMRA80A01H501");
    QSignalSpy beep(codice, &Qel_TextBox::Beep);
    tasto(Qt::Key_Tab);
    attendi();
    EXPECT_TRUE(codice->txtCampo()->hasFocus());
    EXPECT_EQ(beep.count(), 1);
    EXPECT_EQ(codice->txtCampo()->text(), "RSSMRA80A01H501");

    // End drops any selection and puts the caret after the fifteenth character, so the u is
    // appended and replaces nothing.
    tasto(Qt::Key_End);
    digita("u");
    tasto(Qt::Key_Tab);
    attendi();
    EXPECT_FALSE(codice->txtCampo()->hasFocus());
    EXPECT_EQ(codice->Testo(), "RSSMRA80A01H501U");
}

// A text field otherwise keeps the case as typed. The flag is set after the mask, and must reach
// the rules without the mask being set again.
TEST_F(Finestra, SoloMaiuscoleValeSubitoPerUnCampoDiTesto)
{
    testo->setSoloMaiuscole(true);
    entra(testo);
    digita("abc");
    EXPECT_EQ(testo->txtCampo()->text(), "ABC");
}

// The minus changes the sign of the value even when entry has selected it all, where a digit would
// have replaced it. The shown text becomes -1.234,00, while Testo() drops the grouping and the
// empty decimals and gives -1234.
TEST_F(Finestra, IlMenoSulCampoVero)
{
    importo->setTesto("1234");
    entra(importo);
    // The limit is read from the box and compared with itself later. The sign gets one extra
    // place, so a negative amount has room for as many digits as a positive one.
    const int prima = importo->txtCampo()->maxLength();
    digita("-");
    EXPECT_EQ(importo->txtCampo()->text(), "-1.234,00");
    EXPECT_EQ(importo->txtCampo()->maxLength(), prima + 1);
    EXPECT_EQ(importo->Testo(), "-1234");
}

// Ctrl+V and Shift+Insert are the two keyboard ways to paste, and both must be stopped on a field
// with rules. Each attempt costs one beep, not one for each of the three letters.
TEST_F(Finestra, IncollareNonAggiraLeRegole)
{
    QApplication::clipboard()->setText("abc");
    importo->setTesto("12");
    entra(importo);
    QSignalSpy beep(importo, &Qel_TextBox::Beep);
    tasto(Qt::Key_V, Qt::ControlModifier);
    tasto(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(importo->txtCampo()->text(), "12,00");
    EXPECT_EQ(beep.count(), 2);

    // A VAT number has no rules: pasting is typing there.
    Qel_TextBox partitaIva;
    partitaIva.setMascheraInput(PartitaIVA);
    partitaIva.setMaxLunghezza(11);
    // The window becomes the parent of this local object. It is still destroyed correctly, because
    // it goes out of scope before the window does and a dying child removes itself from its
    // parent.
    finestra.layout()->addWidget(&partitaIva);
    QApplication::clipboard()->setText("01234567890");
    entra(&partitaIva);
    tasto(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(partitaIva.Testo(), "01234567890");
}

// The keypad modifier is sent with each key, as real keypad keys carry it. 4 gives 4,00, the point
// moves into the decimals as a comma would, and 5 gives 4,50.
TEST_F(Finestra, IlPuntoDelTastierinoEUnaVirgola)
{
    entra(importo);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_4, Qt::KeypadModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_5, Qt::KeypadModifier);
    EXPECT_EQ(importo->txtCampo()->text(), "4,50");
}

// The limit of five is exactly the length of 12,50, so the padding zero must fit with nothing to
// spare. An accepted exit raises LostFocus once.
TEST_F(Finestra, UscireDaUnImportoLoRiformatta)
{
    importo->setMascheraInput(Numero);
    importo->setMaxDecimale(2);
    importo->setMaxLunghezza(5);
    importo->setTesto("12,5");
    entra(importo);
    QSignalSpy perso(importo, &Qel_TextBox::LostFocus);
    tasto(Qt::Key_Tab);
    attendi();
    EXPECT_EQ(importo->txtCampo()->text(), "12,50");
    EXPECT_EQ(perso.count(), 1);
}

// Deleting a focused widget makes Qt take the focus from it. The half-typed date would normally
// refuse that exit and ask for the focus back later, so neither a LostFocus nor a delayed request
// may reach the dead object. The amount repeats this with a value that could be left.
TEST_F(Finestra, UnCampoSiDistruggeAncheConIlFuoco)
{
    QSignalSpy perso(data, &Qel_TextBox::LostFocus);
    entra(data);
    digita("3102");
    delete data;
    data = nullptr;
    // Runs whatever was still queued when the field died; a request that outlived it would strike
    // here.
    attendi();
    EXPECT_EQ(perso.count(), 0);
    entra(importo);
    digita("5");
    delete importo;
    importo = nullptr;
    attendi();
}

// ---- A person at the keyboard: Tab into a filled field, type as anywhere on the desktop, Tab out.

namespace {
// Entering from the keyboard, from another widget.
void entraDaFuori(QLineEdit *altro, Qel_TextBox *campo)
{
    // Starts from another widget even when the field already has the focus, as it may after an
    // earlier row; otherwise no entry would take place and nothing would be selected.
    altro->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    campo->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

// One typing session: the value before, the keys, and two results. The shown text is padded and
// grouped, while the value is bare: 25000 is shown as 25.000,00, and 12,50 is read back as 12,5.
struct CasoDigitazione
{
    const char *nome;
    bool suData;       // else the amount
    QString prima;     // value set before
    QString tasti;
    QString testo;     // what the field shows after leaving it
    QString valore;    // Testo()
};

}

// The sequences are what people type without knowing the field's rules. In 10.000 the point first
// moves into the decimals, and the third zero after it shows that it was a grouping point. In
// 1/2/24 a slash closes a one-digit part with a leading zero, and leaving expands the year: 24
// becomes 2024, but 85 becomes 1985.
TEST_F(Finestra, TabellaCampoSequenzaValore)
{
    const CasoDigitazione casi[] = {
        {"typing replaces a filled amount", false, "10000", "25000", "25.000,00", "25000"},
        {"the grouping point never starts the decimals", false, "0", "10.000", "10.000,00", "10000"},
        {"grouping points and the decimal comma", false, "0", "1.500,75", "1.500,75", "1500,75"},
        {"a point after the comma changes nothing", false, "0", "12,5.", "12,50", "12,5"},
        {"typing replaces a filled date", true, "15/06/2024", "15112025", "15/11/2025", "15/11/2025"},
        {"short month", true, "", "15/3/2024", "15/03/2024", "15/03/2024"},
        {"short day, month and year", true, "", "1/2/24", "01/02/2024", "01/02/2024"},
        {"short day in a filled date", true, "15/06/2024", "7/1/1999", "07/01/1999", "07/01/1999"},
        {"two-digit year of the last century", true, "", "15/03/85", "15/03/1985", "15/03/1985"},
    };
    for (const CasoDigitazione &caso : casi) {
        SCOPED_TRACE(caso.nome);
        Qel_TextBox *campo = caso.suData ? data : importo;
        campo->setTesto(caso.prima);
        entraDaFuori(altro, campo);
        EXPECT_EQ(campo->SelLength(), campo->txtCampo()->text().size()) << "entering selects the whole text";
        digita(caso.tasti);
        tasto(Qt::Key_Tab);
    attendi();
        EXPECT_FALSE(campo->txtCampo()->hasFocus());
        EXPECT_EQ(campo->txtCampo()->text(), caso.testo);
        EXPECT_EQ(campo->Testo(), caso.valore);
        EXPECT_TRUE(campo->MotivoRifiuto().isEmpty()) << qPrintable(campo->MotivoRifiuto());
    }
}

// Mixes both parts of the keyboard in one number: the main keys give 12,00, the keypad point moves
// into the decimals and 5 makes 12,50. The value read after leaving drops the padding zero.
TEST_F(Finestra, IlDecimaleDelTastierinoELaVirgola)
{
    entra(importo);
    digita(QStringLiteral("12"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Period, Qt::KeypadModifier);
    digita(QStringLiteral("5"));
    tasto(Qt::Key_Tab);
    attendi();
    EXPECT_EQ(importo->Testo(), QStringLiteral("12,5"));
}

// A refusal gives its reason in three places that must agree: MotivoRifiuto(), the Rifiuto signal
// and the tooltip. Each row breaks one rule: a day beyond a leap February, 29 February in an
// ordinary year, a year outside 1900 to 2099, month 13, and a date without a year.
TEST_F(Finestra, UnaDataNonValidaRestaScrittaEDiceCosaNonVa)
{
    struct Riga
    {
        QString tasti;
        QString testo;
        QString motivo;
    };
    const Riga righe[] = {
        {"31022020", "31/02/2020", "Il giorno 31 non esiste: febbraio 2020 ha 29 giorni."},
        {"29022021", "29/02/2021", "Il giorno 29 non esiste: febbraio 2021 ha 28 giorni."},
        {"01011899", "01/01/1899", "L'anno 1899 non è ammesso: l'anno va dal 1900 al 2099."},
        {"01132020", "01/13/2020", "Il mese 13 non esiste: il mese va da 01 a 12."},
        {"1503", "15/03/    ", "Data incompleta: scrivere la data nella forma gg/mm/aaaa."},
    };
    for (const Riga &riga : righe) {
        SCOPED_TRACE(riga.tasti.toStdString());
        data->setTesto(QString());
        entraDaFuori(altro, data);
        // Created anew for each row, so the count of one belongs to this refusal alone and the
        // first recorded signal is this row's.
        QSignalSpy rifiuti(data, &Qel_TextBox::Rifiuto);
        digita(riga.tasti);
        tasto(Qt::Key_Tab);
    attendi();
        EXPECT_TRUE(data->txtCampo()->hasFocus()) << "the field keeps the focus";
        EXPECT_EQ(data->txtCampo()->text(), riga.testo) << "what was typed stays";
        EXPECT_EQ(data->MotivoRifiuto(), riga.motivo);
        ASSERT_EQ(rifiuti.count(), 1);
        EXPECT_EQ(rifiuti.at(0).at(0).toString(), riga.motivo);
        EXPECT_EQ(QToolTip::text(), riga.motivo);
        // With QELTEXTBOX_SCHERMATE set to a folder, a picture of the screen with the tooltip.
        if (const QString cartella = qEnvironmentVariable("QELTEXTBOX_SCHERMATE"); !cartella.isEmpty())
            QGuiApplication::primaryScreen()->grabWindow(0).save(cartella + QStringLiteral("/rifiuto_") + riga.tasti
                                                                 + QStringLiteral(".png"));
        // Corrected, the field lets the user go and forgets the reason.
        data->SetFocusSeleziona();
        QApplication::processEvents();
        // The refused text is selected, so these eight digits replace it and no part of the bad
        // date survives.
        digita(QStringLiteral("01032020"));
        tasto(Qt::Key_Tab);
    attendi();
        EXPECT_FALSE(data->txtCampo()->hasFocus());
        EXPECT_TRUE(data->MotivoRifiuto().isEmpty());
    }
}

TEST_F(Finestra, UnClicInUnaDataVuotaScriveDallInizio)
{
    data->setTesto(QString());
    QLineEdit *casella = data->txtCampo();
    // Near the right edge, where an ordinary line edit would put the caret after the last
    // character. Typing from there would miss the day of an empty date.
    const QPoint inFondo(casella->width() - 5, casella->height() / 2);
    // Entering: the whole (empty) date is selected, and typing fills it from the start.
    QTest::mouseClick(casella, Qt::LeftButton, {}, inFondo);
    QApplication::processEvents();
    EXPECT_EQ(data->SelStart(), 0);
    digita(QStringLiteral("05032003"));
    EXPECT_EQ(casella->text(), QStringLiteral("05/03/2003"));
    // A click inside the field that has the focus: an empty date still starts at its first place.
    data->setTesto(QString());
    // The field already has the focus, so this click is no entry: nothing gets selected and the
    // caret is placed. It must still go to 0 and not to the spot clicked.
    QTest::mouseClick(casella, Qt::LeftButton, {}, inFondo);
    QApplication::processEvents();
    EXPECT_FALSE(casella->hasSelectedText());
    EXPECT_EQ(casella->cursorPosition(), 0);
    digita(QStringLiteral("07042004"));
    EXPECT_EQ(casella->text(), QStringLiteral("07/04/2004"));
}

// Unlike a refused date, a refused code is not overwritten by the next key: typing goes on after
// the six characters already there. The ten that follow complete the sixteen, and Tab is then
// accepted.
TEST_F(Finestra, DopoUnUscitaRifiutataSiContinuaInFondoAlCodice)
{
    entra(codice);
    digita(QStringLiteral("rssmra"));
    tasto(Qt::Key_Tab);
    attendi();
    ASSERT_TRUE(codice->txtCampo()->hasFocus()) << "an incomplete code keeps the focus";
    digita(QStringLiteral("80a01h501u"));
    EXPECT_EQ(codice->Testo(), QStringLiteral("RSSMRA80A01H501U"));
    tasto(Qt::Key_Tab);
    attendi();
    EXPECT_FALSE(codice->txtCampo()->hasFocus());
}

// ---- A person with a mouse: click into a filled field, type, Tab out. The value is what the
// keys spell, wherever the click landed; a second click places the caret for a correction.

namespace {
enum class Dove { Inizio, Mezzo, Fine };

void clicca(Qel_TextBox *campo, Dove dove)
{
    QLineEdit *casella = campo->txtCampo();
    // The three-pixel inset keeps the click inside the widget at both ends, and half the height
    // keeps it on the text line.
    const int x = dove == Dove::Inizio ? 3 : dove == Dove::Mezzo ? casella->width() / 2 : casella->width() - 3;
    QTest::mouseClick(casella, Qt::LeftButton, {}, QPoint(x, casella->height() / 2));
    QApplication::processEvents();
}
} // namespace

// A click that enters a field selects its value, so the result must not depend on where the click
// landed. Rows vary the spot and the old value, and compare the outcome with what the keys spell.
TEST_F(Finestra, DopoUnClicSiScriveUnValoreNuovo)
{
    auto *colonna = static_cast<QVBoxLayout *>(finestra.layout());
    // Four decimals change how a point is read: 7.5 becomes 7,5000, and the point is never taken
    // for a grouping mark as it can be with two decimals.
    Qel_TextBox *tasso = aggiungi(colonna, Valuta, 8, 4);
    // Lets the new field be laid out and shown first, because clicca computes its target from the
    // widget's current width.
    QApplication::processEvents();
    struct Caso
    {
        const char *nome;
        Qel_TextBox *campo;
        QString prima;
        Dove dove;
        QString tasti;
        QString testo;
        QString valore;
    };
    const Caso casi[] = {
        {"amount, click at the start", importo, "10000", Dove::Inizio, "5000", "5.000,00", "5000"},
        {"amount, click in the middle", importo, "25000", Dove::Mezzo, "1.234,56", "1.234,56", "1234,56"},
        {"amount, click at the end", importo, "10000", Dove::Fine, "5000", "5.000,00", "5000"},
        {"amount, a point before one digit is the decimal point", importo, "850", Dove::Fine, "7.5", "7,50", "7,5"},
        {"amount, a point before three digits groups", importo, "850", Dove::Mezzo, "10.000", "10.000,00", "10000"},
        {"amount, two grouping points and decimals", importo, "0", Dove::Fine, "1.234.567,89", "1.234.567,89",
         "1234567,89"},
        {"date, click in the middle", data, "15/06/2024", Dove::Mezzo, "01032020", "01/03/2020", "01/03/2020"},
        {"date, click at the end", data, "15/06/2024", Dove::Fine, "7/1/1999", "07/01/1999", "07/01/1999"},
        {"rate, click in the middle", tasso, "2,5", Dove::Mezzo, "7.5", "7,5000", "7,5"},
        {"rate, click at the end", tasso, "12,25", Dove::Fine, "3,125", "3,1250", "3,125"},
    };
    for (const Caso &caso : casi) {
        SCOPED_TRACE(caso.nome);
        // Only a click coming from outside selects the value. Inside a focused field it would
        // place the caret, and the keys would edit the old amount.
        altro->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(caso.campo->setTesto(caso.prima));
        clicca(caso.campo, caso.dove);
        ASSERT_TRUE(caso.campo->txtCampo()->hasFocus());
        digita(caso.tasti);
        tasto(Qt::Key_Tab);
        attendi();
        EXPECT_FALSE(caso.campo->txtCampo()->hasFocus());
        EXPECT_EQ(caso.campo->txtCampo()->text(), caso.testo);
        EXPECT_EQ(caso.campo->Testo(), caso.valore);
    }
}

// The same click means two things, depending on whether the field had the focus. After the first,
// 3 would replace everything and give 3,00; after the second it overtypes one digit, so 25.000,00
// becomes 35.000,00.
TEST_F(Finestra, IlSecondoClicMetteIlCursore)
{
    altro->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    importo->setTesto(QStringLiteral("25000"));
    clicca(importo, Dove::Inizio);
    EXPECT_EQ(importo->SelLength(), importo->txtCampo()->text().size()) << "the first click selects the value";
    clicca(importo, Dove::Inizio);
    EXPECT_EQ(importo->SelLength(), 0);
    EXPECT_EQ(importo->SelStart(), 0) << "the second click places the caret where it lands";
    // Editing inside the value keeps the calculator's overtyping: the 2 becomes a 3.
    digita(QStringLiteral("3"));
    EXPECT_EQ(importo->txtCampo()->text(), QStringLiteral("35.000,00"));
}
