// The print heading window "Personalizzazione stampa" and the holder record behind it.

#include "archive/DBConnectionMaster.h"
#include "fieldctl/Qel_TextBox.h"
#include "print/ControlloLunghezzaTesto.h"
#include "print/FormPersonalizzazioneStampa.h"
#include "print/clsIntestatario.h"
#include "support/ArchivioTemporaneo.h"
#include "support/PresentatoreScript.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// The count covers the whole table, while the four QVariant fields come from the first row by ID
// and stay invalid when the table is empty. QVariant keeps a database NULL apart from an empty
// text. An invalid QVariant also answers true to isNull(), so a NULL check on a field proves
// something only together with a check that righe is 1.
struct RigaIntestatario {
    int righe = 0;
    QVariant id, nominativo, localita, cap;
};

// Reads the table by plain SQL instead of through clsIntestatario, so the checks on saving do not
// depend on the class under test reading its own data back.
RigaIntestatario leggiIntestatario()
{
    RigaIntestatario r;
    DBConnectionMaster db;
    auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Intestatario ORDER BY ID_Intestatario"));
    r.righe = rs->RecordCount();
    // On an empty table there is no row to move to, so the record goes back with righe 0 and its
    // fields untouched.
    if (r.righe > 0) {
        rs->MoveFirst();
        r.id = rs->valore(QStringLiteral("ID_Intestatario"));
        r.nominativo = rs->valore(QStringLiteral("Nominativo"));
        r.localita = rs->valore(QStringLiteral("Localita"));
        r.cap = rs->valore(QStringLiteral("Cap"));
    }
    return r;
}

// Returns void because ASSERT_TRUE needs a void function. A failed insert therefore leaves this
// helper but not the calling test, which goes on with an empty table and fails in its own checks.
void inserisciIntestatario()
{
    DBConnectionMaster db;
    ASSERT_TRUE(db.ExecuteSqlText(QStringLiteral(
        "INSERT INTO Intestatario (Nominativo, Indirizzo, Cap, Localita, Provincia, Telefono, Fax)"
        " VALUES ('Avv. Maria Conti', 'Corso Italia 4', '00198', 'Roma', 'RM', '06 111', '06 222')")));
}

// GoogleTest builds a new fixture for each test, so rows, triggers and recorded messages do not
// pass from one test to the next. Windows declared in a test body are destroyed before these
// members.
class Personalizzazione : public ::testing::Test {
protected:
    ArchivioTemporaneo archivio;
    PresentatoreScript presentatore;
};
}  // namespace

// Exercises the record without the window, through its whole life: read from an empty table,
// insert, read again from a second object, update, delete.
TEST_F(Personalizzazione, IntestatarioLettoSalvatoECancellato)
{
    clsIntestatario i;
    // No row is not an error: the read still returns true and leaves the fields empty.
    ASSERT_TRUE(i.LetturaRecord());
    EXPECT_TRUE(i.Nominativo().isEmpty());
    i.setNominativo(QStringLiteral("Studio Bianchi"));
    i.setLocalita(QStringLiteral("Torino"));
    ASSERT_TRUE(i.SalvaDB());
    // The saving object knows its new key at once, without reading again; the second object must
    // later find the same one.
    EXPECT_GT(i.ID_Intestatario(), 0);
    clsIntestatario letto;
    ASSERT_TRUE(letto.LetturaRecord());
    EXPECT_EQ(letto.Nominativo(), QStringLiteral("Studio Bianchi"));
    EXPECT_EQ(letto.ID_Intestatario(), i.ID_Intestatario());
    EXPECT_TRUE(letto.Indirizzo().isEmpty());
    // The save writes the first row again, never a second one.
    letto.setLocalita(QString());
    // This object already holds the key it read, so the save updates that row: the count stays 1.
    // The null text must reach the column as NULL.
    ASSERT_TRUE(letto.SalvaDB());
    const RigaIntestatario r = leggiIntestatario();
    EXPECT_EQ(r.righe, 1);
    EXPECT_TRUE(r.localita.isNull());
    ASSERT_TRUE(letto.DeleteIntestatario());
    EXPECT_EQ(leggiIntestatario().righe, 0);
}

TEST_F(Personalizzazione, FinestraAperta)
{
    inserisciIntestatario();
    FormPersonalizzazioneStampa f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Personalizzazione stampa"));
    EXPECT_EQ(f.campoNominativo()->toPlainText(), QStringLiteral("Avv. Maria Conti"));
    // The postcode is a control of its own, read with Testo() and Abilitato(), unlike the plain Qt
    // edits around it.
    EXPECT_EQ(f.campoCap()->Testo(), QStringLiteral("00198"));
    EXPECT_EQ(f.campoLocalita()->text(), QStringLiteral("Roma"));
    EXPECT_EQ(f.campoProvincia()->maxLength(), 2);
    EXPECT_EQ(f.campoLocalita()->maxLength(), 50);
    EXPECT_TRUE(f.campoNote()->toPlainText().isEmpty());
    EXPECT_FALSE(f.sceltaNonVisualizzare()->isChecked());
    EXPECT_EQ(f.sceltaNonVisualizzare()->text(), QStringLiteral("Non visualizzare i dati a pie di pagina"));
    EXPECT_EQ(f.pulsanteConferma()->text(), QStringLiteral("&Conferma"));
    EXPECT_EQ(f.pulsanteAnnulla()->text(), QStringLiteral("&Annulla"));
    // The window counts as cancelled from the start; a confirm that succeeds is what clears the
    // flag. A caller may therefore read it however the window was left.
    EXPECT_TRUE(f.OperazioneAnnullata());
    f.show();
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    EXPECT_EQ(f.minimumSize(), f.maximumSize());
    QTest::keyClick(&f, Qt::Key_F1);
    EXPECT_EQ(presentatore.guide, QVector<int>({1100}));
}

// Confirming without typing anything on an empty table still inserts one row with a generated key.
TEST_F(Personalizzazione, TabellaVuotaConfermaAggiungeUnaRiga)
{
    FormPersonalizzazioneStampa f;
    EXPECT_TRUE(f.campoNominativo()->toPlainText().isEmpty());
    EXPECT_TRUE(f.campoCap()->Testo().isEmpty());
    f.show();
    f.pulsanteConferma()->click();
    EXPECT_FALSE(f.OperazioneAnnullata());
    EXPECT_TRUE(f.VisualizzaDatiPieDiPagina());
    // The getters give a single space for an empty field, not an empty string. Code that tests
    // their result with isEmpty() would never see a blank field.
    EXPECT_EQ(f.GetNominativo(), QStringLiteral(" "));
    EXPECT_EQ(f.GetNote(), QStringLiteral(" "));
    const RigaIntestatario r = leggiIntestatario();
    EXPECT_EQ(r.righe, 1);
    EXPECT_GT(r.id.toInt(), 0);
}

// Follows the same texts to two places: the getters return them trimmed and the table stores them
// trimmed. The emptied town differs between the two, a single space from the getter but NULL in
// the column.
TEST_F(Personalizzazione, ConfermaSalvaITestiSenzaSpaziESvuotaLaLocalita)
{
    inserisciIntestatario();
    FormPersonalizzazioneStampa f;
    f.show();
    f.campoNote()->setPlainText(QStringLiteral("  Causa 45/2020  "));
    f.campoNominativo()->setPlainText(QStringLiteral("  Avv. Luca Verdi "));
    f.campoLocalita()->clear();
    f.pulsanteConferma()->click();
    EXPECT_FALSE(f.OperazioneAnnullata());
    EXPECT_EQ(f.GetNote(), QStringLiteral("Causa 45/2020"));
    EXPECT_EQ(f.GetNominativo(), QStringLiteral("Avv. Luca Verdi"));
    EXPECT_EQ(f.GetLocalita(), QStringLiteral(" "));
    // The fields nobody touched must come back as they were loaded from the row.
    EXPECT_EQ(f.GetCap(), QStringLiteral("00198"));
    EXPECT_EQ(f.GetProvincia(), QStringLiteral("RM"));
    EXPECT_EQ(f.GetTelefono(), QStringLiteral("06 111"));
    EXPECT_EQ(f.GetFax(), QStringLiteral("06 222"));
    const RigaIntestatario r = leggiIntestatario();
    EXPECT_EQ(r.righe, 1);
    EXPECT_EQ(r.nominativo.toString(), QStringLiteral("Avv. Luca Verdi"));
    EXPECT_TRUE(r.localita.isNull());
}

TEST_F(Personalizzazione, ConfermaSenzaModificheNonTocca)
{
    inserisciIntestatario();
    // A trigger counts the updates of the row.
    DBConnectionMaster db;
    ASSERT_TRUE(db.ExecuteSqlText(QStringLiteral("CREATE TABLE Conta (n INTEGER)")));
    ASSERT_TRUE(db.ExecuteSqlText(QStringLiteral("INSERT INTO Conta VALUES (0)")));
    // The trigger is created after the row is inserted and before the window opens. SQLite fires
    // it even when an update writes the same values again, so a count of 0 shows that confirming
    // ran no update at all.
    ASSERT_TRUE(db.ExecuteSqlText(QStringLiteral(
        "CREATE TRIGGER ContaAggiornamenti AFTER UPDATE ON Intestatario BEGIN UPDATE Conta SET n = n + 1; END")));
    FormPersonalizzazioneStampa f;
    f.show();
    f.pulsanteConferma()->click();
    EXPECT_FALSE(f.OperazioneAnnullata());
    auto rs = db.OpenRecordset(QStringLiteral("SELECT n FROM Conta"));
    EXPECT_EQ(rs->valore(QStringLiteral("n")).toInt(), 0);
}

TEST_F(Personalizzazione, SenzaDatiAPieDiPaginaNonSalvaENonLiRestituisce)
{
    inserisciIntestatario();
    FormPersonalizzazioneStampa f;
    f.show();
    f.sceltaNonVisualizzare()->click();
    // The list type is spelled out because the fields are of different widget classes, from which
    // the compiler could not deduce a common one.
    for (QWidget* w : std::initializer_list<QWidget*>{f.campoNominativo(), f.campoIndirizzo(), f.campoLocalita(),
                                                      f.campoProvincia(), f.campoTelefono(), f.campoFax()})
        EXPECT_FALSE(w->isEnabled());
    EXPECT_FALSE(f.campoCap()->Abilitato());
    EXPECT_TRUE(f.campoNote()->isEnabled());
    // setPlainText() works from code on a disabled field too. The changed name lets the later
    // check prove that confirming skipped the save, since the row still reads "Avv. Maria Conti".
    f.campoNominativo()->setPlainText(QStringLiteral("Non salvato"));
    f.campoNote()->setPlainText(QStringLiteral("Nota"));
    f.pulsanteConferma()->click();
    EXPECT_FALSE(f.OperazioneAnnullata());
    EXPECT_FALSE(f.VisualizzaDatiPieDiPagina());
    EXPECT_EQ(f.GetNominativo(), QStringLiteral(" "));
    EXPECT_EQ(f.GetCap(), QStringLiteral(" "));
    // The note does not belong to the footer data, so it is returned even with the box ticked.
    EXPECT_EQ(f.GetNote(), QStringLiteral("Nota"));
    EXPECT_EQ(leggiIntestatario().nominativo.toString(), QStringLiteral("Avv. Maria Conti"));
    // Unticking enables them again.
    f.sceltaNonVisualizzare()->click();
    EXPECT_TRUE(f.campoNominativo()->isEnabled());
    EXPECT_TRUE(f.campoCap()->Abilitato());
}

TEST_F(Personalizzazione, AnnullaChiedeConfermaENoLasciaAperto)
{
    FormPersonalizzazioneStampa f;
    f.show();
    f.campoNote()->setPlainText(QStringLiteral("Scritta"));
    // The answer must be queued before the click: click() runs the handler, question included,
    // before it returns.
    presentatore.risposte.enqueue(vbNo);
    f.pulsanteAnnulla()->click();
    ASSERT_EQ(presentatore.messaggi.size(), 1);
    EXPECT_EQ(presentatore.messaggi[0].testo, QStringLiteral("Confermi annullamento ?"));
    EXPECT_EQ(presentatore.messaggi[0].stile, vbYesNoQuestion);
    EXPECT_TRUE(f.isVisible());
    presentatore.risposte.enqueue(vbYes);
    f.pulsanteAnnulla()->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(f.OperazioneAnnullata());
    // Cancelling throws the typed note away: the getter gives the blank value, not "Scritta".
    EXPECT_EQ(f.GetNote(), QStringLiteral(" "));
    EXPECT_EQ(f.GetNominativo(), QStringLiteral(" "));
    EXPECT_EQ(leggiIntestatario().righe, 0);
}

// Closing from the frame cancels like the button does, but without the question: no answer is
// queued and no message may be recorded.
TEST_F(Personalizzazione, ChiusuraDallaCorniceAnnulla)
{
    FormPersonalizzazioneStampa f;
    f.show();
    f.campoNote()->setPlainText(QStringLiteral("Scritta"));
    f.close();
    EXPECT_TRUE(f.OperazioneAnnullata());
    EXPECT_EQ(f.GetNote(), QStringLiteral(" "));
    EXPECT_TRUE(presentatore.messaggi.isEmpty());
}

TEST_F(Personalizzazione, LimitiDeiCampiEAvviso)
{
    FormPersonalizzazioneStampa f;
    f.show();
    // Name: 80 characters, then the warning with 80; Backspace at the limit says nothing.
    f.campoNominativo()->setFocus();
    f.campoNominativo()->setPlainText(QString(80, QLatin1Char('a')));
    // setPlainText() leaves the cursor at the start. Without this move Backspace would have
    // nothing to delete, and the length would stay 80 instead of dropping to 79.
    f.campoNominativo()->moveCursor(QTextCursor::End);
    QTest::keyClick(f.campoNominativo(), Qt::Key_B);
    ASSERT_EQ(presentatore.messaggi.size(), 1);
    EXPECT_EQ(presentatore.messaggi[0].testo,
              QStringLiteral("Attenzione è possibile inserire un testo per un massimo di 80 caratteri."));
    EXPECT_EQ(presentatore.messaggi[0].stile, vbOKOnly);
    EXPECT_EQ(f.campoNominativo()->toPlainText().size(), 80);
    QTest::keyClick(f.campoNominativo(), Qt::Key_Backspace);
    EXPECT_EQ(presentatore.messaggi.size(), 1);
    EXPECT_EQ(f.campoNominativo()->toPlainText().size(), 79);

    // Town: 50 with the warning.
    f.campoLocalita()->setText(QString(50, QLatin1Char('c')));
    // No cursor move is needed here, because setText() on a QLineEdit already puts the cursor at
    // the end.
    QTest::keyClick(f.campoLocalita(), Qt::Key_D);
    ASSERT_EQ(presentatore.messaggi.size(), 2);
    EXPECT_EQ(presentatore.messaggi[1].testo, ControlloLunghezzaTesto::testoAvviso(50));
    EXPECT_EQ(f.campoLocalita()->text().size(), 50);

    // Description (255, the print table's column) and province (2) stop without a word.
    f.campoNote()->setPlainText(QString(255, QLatin1Char('n')));
    f.campoNote()->moveCursor(QTextCursor::End);
    QTest::keyClick(f.campoNote(), Qt::Key_X);
    EXPECT_EQ(f.campoNote()->toPlainText().size(), 255);
    f.campoProvincia()->clear();
    QTest::keyClicks(f.campoProvincia(), QStringLiteral("TOR"));
    EXPECT_EQ(f.campoProvincia()->text(), QStringLiteral("TO"));
    // Still the two earlier warnings, one for the name and one for the town: the note and the
    // province refused their extra characters silently.
    EXPECT_EQ(presentatore.messaggi.size(), 2);

    // Pasted text is cut at the limit.
    f.campoTelefono()->setPlainText(QString(120, QLatin1Char('9')));
    EXPECT_EQ(f.campoTelefono()->toPlainText().size(), 80);
}

TEST_F(Personalizzazione, CapSoloCifreAlPiuCinque)
{
    FormPersonalizzazioneStampa f;
    f.show();
    // The typing has to go to the line edit inside the control, which is what receives the keys.
    QLineEdit* interno = f.campoCap()->findChild<QLineEdit*>();
    ASSERT_NE(interno, nullptr);
    interno->setFocus();
    // Letters are dropped without stopping the input, and digits after the fifth are ignored: 0,
    // 1, 2, 3 and 4 remain, with the leading zero kept because the value is text.
    QTest::keyClicks(interno, QStringLiteral("0a1x2345678"));
    EXPECT_EQ(f.campoCap()->Testo(), QStringLiteral("01234"));
}

TEST_F(Personalizzazione, SalvataggioFallitoAvvisaERestaAperta)
{
    FormPersonalizzazioneStampa f;
    f.show();
    DBConnectionMaster db;
    // The table is empty, so confirming must insert, and this trigger makes SQLite refuse it. It
    // is created after the window has opened, so the failure falls on the save alone.
    ASSERT_TRUE(db.ExecuteSqlText(QStringLiteral(
        "CREATE TRIGGER Rifiuta BEFORE INSERT ON Intestatario BEGIN SELECT RAISE(ABORT, 'rifiutato'); END")));
    f.campoNominativo()->setPlainText(QStringLiteral("Studio"));
    f.pulsanteConferma()->click();
    ASSERT_EQ(presentatore.messaggi.size(), 1);
    EXPECT_EQ(presentatore.messaggi[0].testo,
              QStringLiteral("Errore durante  il salvataggi odei dati dell'Intestatario."));
    EXPECT_TRUE(f.isVisible());
    // A failed save does not count as a confirm: the window stays open and the flag stays as it
    // was on opening.
    EXPECT_TRUE(f.OperazioneAnnullata());
}
