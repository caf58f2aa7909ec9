// The interest rate window on the real archive: what a user does with rate types and their
// periods, the refusals on automatic types, the copy, and closing while editing.

#include "FinestreTabelle.h"
#include "comune/StatoProcesso.h"
#include "archive/DBConnectionMaster.h"
#include "archive/DatiRiferimento.h"
#include "dati/CacheTassiLegali.h"
#include "fieldctl/Qel_TextBox.h"
#include "support/ArchivioTemporaneo.h"
#include "ui/tables/FormTassoInteresse.h"
#include "ui/tables/ctrlTassoDettaglio.h"
#include "ui/tables/ctrlTassoDettaglioForm.h"
#include "ui/tables/ctrlTassoDettaglioGest.h"
#include "ui/tables/ctrlTassoInteresse.h"
#include "ui/tables/ctrlTassoInteresseForm.h"
#include "ui/tables/ctrlTassoInteresseGest.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using B = Qel_ToolBar::Bottone;

// Drives the interest rate window as a user would, on a copy of the real data with one extra type,
// number 50, that has two periods. The window has two halves, the list of types and the periods of
// the current type, each with a toolbar, a list and an edit form. A test chooses a row, presses a
// button, fills in the form and confirms. Questions are answered from a queue that must be filled
// before the click that asks them, and messages are collected for checking. What was stored is
// checked through the lists or directly in the archive.
class TassoInteresse : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(archivio.valido());
        // A type of the user's own, with two periods, beside the automatic ones.
        ASSERT_TRUE(archivio.esegui("INSERT INTO TassoInteresse (ID_TassoInteresse, Descrizione) VALUES (50, 'Conto Utente')"));
        // Both inserts come before the window is created, because the tests read its lists without
        // asking for a refresh first.
        ASSERT_TRUE(archivio.esegui("INSERT INTO TassoDettaglio (ID_TassoInteresse, Decorrenza, Tasso) VALUES "
                                    "(50, '2020-01-01', 3.5), (50, '2022-07-01', 4.25)"));
        presentatore = std::make_unique<PresentatoreScript>();
        finestra = std::make_unique<FormTassoInteresse>();
        tassi = finestra->gestioneTassi();
        dettaglio = finestra->gestioneDettaglio();
        // The cast is not checked at run time: it relies on each half of the window having its own
        // controller class.
        formTasso = static_cast<ctrlTassoInteresse*>(tassi->controllore())->formTabella();
        formPeriodo = static_cast<ctrlTassoDettaglio*>(dettaglio->controllore())->formTabella();
    }

    // Makes the type with this description the current row, as a click on it would.
    void scegli(const QString& descrizione)
    {
        // A failed ASSERT leaves only this helper, not the test that called it. The description is
        // printed so that the missing row can be recognised.
        ASSERT_TRUE(riga(tassi->lista(), 1, descrizione)) << descrizione.toStdString();
    }

    // Members are destroyed in reverse order: the window goes first, then the presenter that
    // receives its messages, and the archive last.
    ArchivioTemporaneo archivio{ArchivioTemporaneo::DatiReali};
    std::unique_ptr<PresentatoreScript> presentatore;
    std::unique_ptr<FormTassoInteresse> finestra;
    // These four pointers are borrowed from the window and are valid only as long as it exists.
    ctrlTassoInteresseGest* tassi = nullptr;
    ctrlTassoDettaglioGest* dettaglio = nullptr;
    ctrlTassoInteresseForm* formTasso = nullptr;
    ctrlTassoDettaglioForm* formPeriodo = nullptr;
};

TEST_F(TassoInteresse, ListsEveryTypeButTheFixedRateOnes)
{
    EXPECT_EQ(finestra->windowTitle(), "Gestione Tasso d'Interesse");
    const QStringList descrizioni = colonna(tassi->lista(), 1);
    EXPECT_FALSE(descrizioni.contains("Tasso Fisso"));
    EXPECT_TRUE(descrizioni.contains("Interesse Legale"));
    EXPECT_TRUE(descrizioni.contains("Conto Utente"));
    EXPECT_TRUE(descrizioni.contains(DescrizioniTassi::kRendimentiTitoli));
    // Five types come from the archive's own data and the sixth is 'Conto Utente', added by SetUp.
    EXPECT_EQ(descrizioni.size(), 6);
    EXPECT_EQ(tassi->toolBar()->CommandStyle(), 5);
    EXPECT_EQ(dettaglio->toolBar()->CommandStyle(), 4);

    // The periods follow the current type, first period in the edit form.
    scegli("Conto Utente");
    // Choosing the row is enough: the periods are loaded without any call on the second half of
    // the window.
    EXPECT_EQ(dettaglio->ID_TassoInteresse(), 50);
    EXPECT_EQ(colonna(dettaglio->lista(), 1), (QStringList{"01/01/2020", "01/07/2022"}));
    // Rates are shown with four decimals and a comma, so 3.5 reads 3,5000.
    EXPECT_EQ(colonna(dettaglio->lista(), 2), (QStringList{"3,5000", "4,2500"}));
    EXPECT_EQ(formPeriodo->Decorrenza(), QDate(2020, 1, 1));
    EXPECT_DOUBLE_EQ(formPeriodo->Tasso(), 3.5);
    EXPECT_EQ(formTasso->Descrizione(), "Conto Utente");
}

TEST_F(TassoInteresse, NewTypeIsSavedAndBecomesTheCurrentRow)
{
    // Cleared first, so that finding it true at the end proves that this save raised it.
    gStato().gbRicaricaTassiInteresse = false;
    premi(tassi->toolBar(), B::BtnNuovo);
    ASSERT_TRUE(tassi->StatoModifica());
    // While a type is being edited its periods are locked, so the current type cannot change under
    // the form.
    EXPECT_FALSE(dettaglio->isEnabled());
    EXPECT_TRUE(formTasso->Descrizione().isEmpty());
    QTest::keyClicks(formTasso->txtDescrizione(), "Tasso Banca");
    // The question is asked inside the click, so the answer must already be waiting in the queue.
    presentatore->risposte.enqueue(vbYes);
    formTasso->cmdConferma()->click();

    EXPECT_EQ(testi(*presentatore), QStringList{"Confermi aggiornamento ?"});
    EXPECT_FALSE(tassi->StatoModifica());
    EXPECT_TRUE(dettaglio->isEnabled());
    EXPECT_EQ(tassi->lista()->ElementoLista(1).toString(), "Tasso Banca");
    const int32_t nuovo = tassi->lista()->ID_Array(0);
    // The new type gets a number above 50, the one inserted by SetUp.
    EXPECT_GT(nuovo, 50);
    EXPECT_EQ(tassi->ID_TassoInteresse(), nuovo);
    EXPECT_EQ(dettaglio->ID_TassoInteresse(), nuovo);   // its (empty) periods are shown
    EXPECT_TRUE(dettaglio->lista()->NoRecord());
    // Columns 2 to 5 hold yes/no values, and a type entered by hand has none of them set.
    for (int campo : {2, 3, 4, 5})
        EXPECT_FALSE(tassi->lista()->ElementoLista(campo).toBool()) << campo;
    EXPECT_TRUE(gStato().gbRicaricaTassiInteresse);
}

TEST_F(TassoInteresse, AutomaticTypesCannotBeChangedOrDeleted)
{
    scegli("Interesse Legale");
    premi(tassi->toolBar(), B::BtnModifica);
    EXPECT_FALSE(tassi->StatoModifica());
    premi(tassi->toolBar(), B::BtnElimina);   // refused before the question
    // Exactly two messages, one for each button, and no question among them. The texts are
    // compared without their first line, which is the heading checked below.
    EXPECT_EQ(testi(*presentatore), (QStringList{"Impossibile modificare o cancellare un Tasso Automatico.",
                                                 "Impossibile modificare o cancellare un Tasso Automatico."}));
    EXPECT_EQ(presentatore->messaggi[0].testo.section('\n', 0, 0), "Attenzione !!!");
    EXPECT_EQ(presentatore->messaggi[0].stile, vbCritical);
    EXPECT_TRUE(colonna(tassi->lista(), 1).contains("Interesse Legale"));
}

TEST_F(TassoInteresse, EditingAUserTypeChangesOnlyItsDescription)
{
    scegli("Conto Utente");
    premi(tassi->toolBar(), B::BtnModifica);
    ASSERT_TRUE(tassi->StatoModifica());
    // Without the selection the typed text would be added to the old description instead of
    // replacing it.
    formTasso->txtDescrizione()->selectAll();
    QTest::keyClicks(formTasso->txtDescrizione(), "Conto Rinominato");
    presentatore->risposte.enqueue(vbYes);
    formTasso->cmdConferma()->click();
    EXPECT_FALSE(tassi->StatoModifica());
    // The same number and the same two periods show that the record was changed in place, not
    // deleted and created again.
    EXPECT_EQ(tassi->lista()->ID_Array(0), 50);
    EXPECT_EQ(tassi->lista()->ElementoLista(1).toString(), "Conto Rinominato");
    EXPECT_EQ(dettaglio->lista()->numeroRighe(), 2);
}

TEST_F(TassoInteresse, EmptyDescriptionAndDuplicateAreRefused)
{
    premi(tassi->toolBar(), B::BtnNuovo);
    // Blanks alone count as an empty description. The refusal is the only message, so it comes
    // before the confirmation question.
    QTest::keyClicks(formTasso->txtDescrizione(), "   ");
    formTasso->cmdConferma()->click();
    ASSERT_EQ(presentatore->messaggi.size(), 1);
    EXPECT_EQ(presentatore->messaggi[0].stile, vbCritical);
    EXPECT_TRUE(tassi->StatoModifica());

    // The same description as another type, with blanks around: the record class refuses,
    // the window says the save failed and stays in the edit state.
    formTasso->txtDescrizione()->setText(" Conto Utente ");
    presentatore->risposte.enqueue(vbYes);
    formTasso->cmdConferma()->click();
    // One message is left from the blank description, then come the question and at least one
    // error, which makes three or more. The number of errors is left open and only the last text
    // is fixed.
    ASSERT_GE(presentatore->messaggi.size(), 3);
    EXPECT_EQ(testi(*presentatore).last(), "Errore nel tentativo di creare il record.");
    EXPECT_TRUE(tassi->StatoModifica());

    // "Annulla" with typed text asks; No stays, Yes goes back to browsing the current row.
    presentatore->risposte.enqueue(vbNo);
    // Cancelling asks whether to give up the entry, so No keeps the edit state.
    formTasso->cmdAnnulla()->click();
    EXPECT_TRUE(tassi->StatoModifica());
    presentatore->risposte.enqueue(vbYes);
    formTasso->cmdAnnulla()->click();
    EXPECT_FALSE(tassi->StatoModifica());
    // The form is filled again from the current row, so the refused text does not stay on screen.
    EXPECT_EQ(formTasso->Descrizione(), tassi->lista()->ElementoLista(1).toString());
}

TEST_F(TassoInteresse, AnsweringNoLeavesTheArchiveAsItWas)
{
    // Taken before the attempt, for comparison with the count read again from the archive.
    const int righe = tassi->lista()->numeroRighe();
    premi(tassi->toolBar(), B::BtnNuovo);
    QTest::keyClicks(formTasso->txtDescrizione(), "Mai salvato");
    presentatore->risposte.enqueue(vbNo);
    formTasso->cmdConferma()->click();
    // Answering No ends the edit, unlike a save that fails, which keeps the form open for
    // correction.
    EXPECT_FALSE(tassi->StatoModifica());
    // Back on the list, the form shows the stored current row, not the discarded text.
    EXPECT_EQ(formTasso->Descrizione(), tassi->lista()->ElementoLista(1).toString());
    tassi->RefreshView();
    EXPECT_EQ(tassi->lista()->numeroRighe(), righe);

    // Nothing typed: no question, nothing saved.
    presentatore->messaggi.clear();
    scegli("Conto Utente");
    premi(tassi->toolBar(), B::BtnModifica);
    ASSERT_TRUE(tassi->StatoModifica());
    // No answer is queued, because confirming an untouched form simply closes the edit.
    formTasso->cmdConferma()->click();
    EXPECT_TRUE(presentatore->messaggi.isEmpty());
    EXPECT_FALSE(tassi->StatoModifica());
}

TEST_F(TassoInteresse, CopyOfATypeBecomesTheCurrentRowWithItsPeriods)
{
    scegli("Interesse Legale");
    const int periodi = dettaglio->lista()->numeroRighe();
    // With no periods to copy, the comparison of the two counts below would prove nothing.
    ASSERT_GT(periodi, 0);
    presentatore->risposte.enqueue(vbYes);
    premi(tassi->toolBar(), B::BtnGenera);
    EXPECT_EQ(testi(*presentatore), QStringList{"Confermi la copia dei tassi a partire dal Record selezionato?"});
    // The copy's description is the original's with "COPIA DI " in front, which is why a second
    // copy of the same type collides with the first.
    EXPECT_EQ(tassi->lista()->ElementoLista(1).toString(), "COPIA DI Interesse Legale");
    EXPECT_FALSE(tassi->lista()->ElementoLista(2).toBool());
    EXPECT_FALSE(tassi->lista()->ElementoLista(3).toBool());
    // The second half of the window already follows the copy, so the periods counted next are the
    // copied ones.
    EXPECT_EQ(dettaglio->ID_TassoInteresse(), tassi->lista()->ID_Array(0));
    EXPECT_EQ(dettaglio->lista()->numeroRighe(), periodi);

    // A second copy would repeat the description: refused, nothing left behind.
    scegli("Interesse Legale");
    // This count already includes the first copy, so it must stay the same after the refused one.
    const int tipi = tassi->lista()->numeroRighe();
    presentatore->messaggi.clear();
    presentatore->risposte.enqueue(vbYes);
    premi(tassi->toolBar(), B::BtnGenera);
    // The question and at least one error. Answering Yes is not enough, since the duplicate is
    // found only while saving.
    ASSERT_GE(presentatore->messaggi.size(), 2);
    EXPECT_EQ(presentatore->messaggi.last().stile, vbCritical);
    tassi->RefreshView();
    EXPECT_EQ(tassi->lista()->numeroRighe(), tipi);
}

TEST_F(TassoInteresse, DeletingAUserTypeTakesItsPeriodsToo)
{
    scegli("Conto Utente");
    // The first press is answered No and must leave the row where it is. The second, on the same
    // row, is answered Yes.
    presentatore->risposte.enqueue(vbNo);
    premi(tassi->toolBar(), B::BtnElimina);
    EXPECT_TRUE(colonna(tassi->lista(), 1).contains("Conto Utente"));
    presentatore->risposte.enqueue(vbYes);
    premi(tassi->toolBar(), B::BtnElimina);
    EXPECT_EQ(testi(*presentatore), (QStringList{"Confermi la cancellazione del Record selezionato?",
                                                 "Confermi la cancellazione del Record selezionato?"}));
    EXPECT_FALSE(colonna(tassi->lista(), 1).contains("Conto Utente"));
    tassi->RefreshView();
    // The list has moved to another type by now, so the periods of type 50 are asked for by
    // number. None are found, which shows that they were deleted and not merely hidden.
    dettaglio->RefreshView(50, false, false);
    EXPECT_TRUE(dettaglio->lista()->NoRecord());
}

TEST_F(TassoInteresse, PeriodOfTheLegalRateReachesTheNextCalculation)
{
    CacheTassiLegali& cache = CacheTassiLegali::istanza();
    QDate fine;
    // The cache is shared by the whole process, so the reload flag is raised before its first use
    // here.
    gStato().gbRicaricaTassiLegali = true;
    // A decree's rate is entered ahead, from the first day of next month.
    const QDate oggi = QDate::currentDate();
    // Going to the first of the month before adding one avoids short months: from 31/01 the result
    // is 01/02. The date is also well within the six months allowed for a rate entered ahead.
    const QDate decorrenza = QDate(oggi.year(), oggi.month(), 1).addMonths(1);
    // The rate that applies on that date before the new period exists, needed again after the
    // deletion. The end date returned in fine is not checked.
    const double prima = cache.TassoByDecorrenza(decorrenza, fine);

    scegli("Interesse Legale");   // automatic, but its periods may be changed
    premi(dettaglio->toolBar(), B::BtnNuovo);
    ASSERT_TRUE(dettaglio->StatoModifica());
    // The lock works in the other direction too: while a period is being edited, the list of types
    // is disabled.
    EXPECT_FALSE(tassi->isEnabled());
    // The date is typed as digits without separators, so 1 February 2025 is 01022025. The rate is
    // typed with a decimal comma.
    scrivi(formPeriodo->cntDecorrenza(), decorrenza.toString("ddMMyyyy"));
    scrivi(formPeriodo->cntTasso(), "9,75");
    EXPECT_EQ(formPeriodo->Decorrenza(), decorrenza);
    EXPECT_DOUBLE_EQ(formPeriodo->Tasso(), 9.75);
    presentatore->risposte.enqueue(vbYes);
    formPeriodo->cmdConferma()->click();
    EXPECT_FALSE(dettaglio->StatoModifica());
    EXPECT_TRUE(tassi->isEnabled());
    EXPECT_EQ(dettaglio->lista()->ElementoLista(1).toDate(), decorrenza);
    EXPECT_EQ(dettaglio->lista()->ElementoLista(2).toDouble(), 9.75);

    // Guards the test itself: if the rate had been 9.75 already, the next check would pass without
    // the cache having been refreshed.
    EXPECT_NE(prima, 9.75);
    EXPECT_DOUBLE_EQ(cache.TassoByDecorrenza(decorrenza, fine), 9.75);

    // Deleting it: the cache forgets it again.
    presentatore->risposte.enqueue(vbYes);
    // Deletes the current period, which is the one just saved.
    premi(dettaglio->toolBar(), B::BtnElimina);
    EXPECT_DOUBLE_EQ(cache.TassoByDecorrenza(decorrenza, fine), prima);
}

TEST_F(TassoInteresse, PeriodChecks)
{
    scegli("Conto Utente");
    premi(dettaglio->toolBar(), B::BtnNuovo);
    // No date.
    scrivi(formPeriodo->cntTasso(), "2");
    formPeriodo->cmdConferma()->click();
    EXPECT_EQ(testi(*presentatore), QStringList{"Data Decorrenza non valida."});
    // A date the type already has.
    formPeriodo->setDecorrenza(QDate(2022, 7, 1));
    // An answer is needed here: a date already in use passes the form's checks and is refused only
    // when the record is created.
    presentatore->risposte.enqueue(vbYes);
    formPeriodo->cmdConferma()->click();
    EXPECT_EQ(testi(*presentatore).last(), "Errore nel tentativo di creare il record.");
    EXPECT_TRUE(dettaglio->StatoModifica());
    // Values no rate can have, refused with the reason before anything is asked.
    presentatore->messaggi.clear();
    // The rate is still 2 from before, so only the date is at fault. In the second attempt the
    // date is good and only the 150 is wrong.
    formPeriodo->setDecorrenza(QDate(2099, 1, 1));
    formPeriodo->cmdConferma()->click();
    formPeriodo->setDecorrenza(QDate(2023, 1, 1));
    formPeriodo->setTasso(150);
    formPeriodo->cmdConferma()->click();
    // The list holds the two refusals and nothing else, so neither attempt got as far as the
    // confirmation question.
    EXPECT_EQ(testi(*presentatore),
              (QStringList{"Il tasso dal 01/01/2099 non si può registrare: la decorrenza 01/01/2099 è più di sei mesi dopo oggi, e "
                           "nessun tasso si fissa con tanto anticipo.",
                           "Il tasso dal 01/01/2023 non si può registrare: un tasso deve essere compreso fra -5 % e 100 %."}));
    EXPECT_TRUE(dettaglio->StatoModifica());
    // Makes the entry valid again, so the window below stays open because of the edit state and
    // not because of a wrong value.
    formPeriodo->setTasso(2);
    // Closing the window now is refused.
    finestra->show();
    EXPECT_FALSE(finestra->close());
    EXPECT_EQ(testi(*presentatore).last(),
              "Per uscire è necessario fare prima click su uno dei pulsanti Conferma o Annulla.");
    EXPECT_EQ(presentatore->messaggi.last().stile, vbInformation);
    EXPECT_TRUE(finestra->isVisible());

    formPeriodo->setDecorrenza(QDate(2023, 1, 1));
    presentatore->risposte.enqueue(vbYes);
    formPeriodo->cmdConferma()->click();
    EXPECT_FALSE(dettaglio->StatoModifica());
    // The two periods from SetUp and the one just saved, dated 01/01/2023.
    EXPECT_EQ(dettaglio->lista()->numeroRighe(), 3);
    // The same call that was refused above succeeds once the edit is over.
    EXPECT_TRUE(finestra->close());
}

TEST_F(TassoInteresse, NewPeriodWithoutATypeIsRefused)
{
    // A type with no periods shows an empty list and a cleared form.
    ASSERT_TRUE(archivio.esegui("INSERT INTO TassoInteresse (ID_TassoInteresse, Descrizione) VALUES (60, 'Vuoto')"));
    // The list was loaded before this type was inserted, so it has to be read again to show it.
    tassi->RefreshView();
    scegli("Vuoto");
    EXPECT_TRUE(dettaglio->lista()->NoRecord());
    EXPECT_FALSE(formPeriodo->Decorrenza().isValid());
    EXPECT_EQ(formPeriodo->Tasso(), 0);

    premi(dettaglio->toolBar(), B::BtnNuovo);
    // The window would pass on type 60 by itself. The number is set to zero by hand to reach the
    // check for a missing type.
    formPeriodo->setID_TassoInteresse(0);
    formPeriodo->cmdConferma()->click();
    EXPECT_EQ(presentatore->messaggi.last().testo,
              "Tipologia Tasso non impostata.\nImpossibile continuare con l'operazione richiesta. Chiamare la consulenza.");
}

TEST_F(TassoInteresse, APeriodAnotherDeskChangedWhileItWasOpenIsNotOverwritten)
{
    // Reads the periods of type 50 directly from the archive, because the window may show values
    // that were never stored. Each row becomes a date and a rate, such as 2020-01-01|3.75.
    const auto archiviato = [] {
        DBConnectionMaster db;
        auto rs = db.OpenRecordset(QStringLiteral("SELECT Decorrenza, Tasso FROM TassoDettaglio "
                                                  "WHERE ID_TassoInteresse = 50 ORDER BY Decorrenza"));
        QStringList righe;
        for (; !rs->EOF_(); rs->MoveNext())
            righe << rs->valore(QStringLiteral("Decorrenza")).toDate().toString(Qt::ISODate) + QLatin1Char('|') +
                         QString::number(rs->valore(QStringLiteral("Tasso")).toDouble());
        return righe;
    };
    scegli("Conto Utente");
    // Choosing a type makes its first period current, so this is the record the edit opens.
    ASSERT_EQ(dettaglio->lista()->ElementoLista(1).toDate(), QDate(2020, 1, 1));
    premi(dettaglio->toolBar(), B::BtnModifica);
    ASSERT_TRUE(dettaglio->StatoModifica());
    // Another desk saves a new rate for the same period; this one then moves its date.
    ASSERT_TRUE(archivio.esegui("UPDATE TassoDettaglio SET Tasso = 3.75 WHERE ID_TassoInteresse = 50 AND Decorrenza = '2020-01-01'"));
    formPeriodo->setDecorrenza(QDate(2020, 2, 1));
    // Setting the date from code does not count as a change by the user. Without this line the
    // confirmation could treat the form as untouched and save nothing.
    formPeriodo->setCampiModificati(true);   // as the typing would
    presentatore->risposte.enqueue(vbYes);
    formPeriodo->cmdConferma()->click();

    // Only the last message is compared, since the confirmation question comes before it.
    EXPECT_EQ(testi(*presentatore).last(),
              "Un'altra postazione ha modificato gli stessi dati nello stesso momento: la modifica non è stata salvata. "
              "Ricaricare i dati e ripetere la modifica.");
    EXPECT_TRUE(dettaglio->StatoModifica());
    EXPECT_EQ(formPeriodo->Decorrenza(), QDate(2020, 2, 1));
    // The form keeps the rate it was opened with and the archive keeps the other desk's 3.75 under
    // the old date. Neither side has overwritten the other.
    EXPECT_DOUBLE_EQ(formPeriodo->Tasso(), 3.5);
    EXPECT_EQ(archiviato(), (QStringList{"2020-01-01|3.75", "2022-07-01|4.25"}));

    // F5 leaves the entry alone while editing; dropped, the form shows the other desk's rate.
    QTest::keyClick(dettaglio->lista()->GrigliaDati(), Qt::Key_F5);
    EXPECT_EQ(formPeriodo->Decorrenza(), QDate(2020, 2, 1));
    // Dropping the entry asks first, because the form has been changed.
    presentatore->risposte.enqueue(vbYes);
    formPeriodo->cmdAnnulla()->click();
    ASSERT_FALSE(dettaglio->StatoModifica());
    // The form is filled from what is stored now, not from the values it held when the edit began.
    EXPECT_DOUBLE_EQ(formPeriodo->Tasso(), 3.75);

    // Edited again from there, the change goes through and keeps that rate.
    premi(dettaglio->toolBar(), B::BtnModifica);
    formPeriodo->setDecorrenza(QDate(2020, 2, 1));
    formPeriodo->setCampiModificati(true);
    presentatore->risposte.enqueue(vbYes);
    formPeriodo->cmdConferma()->click();
    EXPECT_FALSE(dettaglio->StatoModifica());
    // Only the date has moved. The rate is 3.75 and not the 3.5 first shown, because the second
    // edit started from the fresh record.
    EXPECT_EQ(archiviato(), (QStringList{"2020-02-01|3.75", "2022-07-01|4.25"}));
}

TEST_F(TassoInteresse, F5ShowsWhatAnotherDeskSavedAndKeepsTheCurrentRecord)
{
    // On screen and active, as a user has it: the lists then also report focus changes.
    finestra->show();
    // Focus events reach the lists only in an active window, so the test stops here if the window
    // does not become active.
    QApplication::setActiveWindow(finestra.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(finestra.get()));
    scegli("Conto Utente");
    // The second period is chosen on purpose: a refresh that simply went back to the first row
    // would be noticed.
    ASSERT_TRUE(riga(dettaglio->lista(), 1, QDate(2022, 7, 1)));
    ASSERT_TRUE(archivio.esegui("UPDATE TassoInteresse SET Descrizione = 'Conto Condiviso' WHERE ID_TassoInteresse = 50"));
    ASSERT_TRUE(archivio.esegui("UPDATE TassoDettaglio SET Tasso = 5 WHERE ID_TassoInteresse = 50 AND Decorrenza = '2022-07-01'"));
    ASSERT_TRUE(archivio.esegui("INSERT INTO TassoDettaglio (ID_TassoInteresse, Decorrenza, Tasso) VALUES (50, '2024-01-01', 6)"));
    // Until then the window shows the archive as it was.
    EXPECT_EQ(tassi->lista()->ElementoLista(1).toString(), "Conto Utente");
    // The archive already has three periods, but nothing is read again until the user asks for it.
    EXPECT_EQ(dettaglio->lista()->numeroRighe(), 2);

    // The key is pressed in the list of periods, yet the types are read again as well.
    QTest::keyClick(dettaglio->lista()->GrigliaDati(), Qt::Key_F5);
    // The record is recognised by its number, so it stays current although its description has
    // changed.
    EXPECT_EQ(tassi->lista()->ID_Array(0), 50);
    EXPECT_EQ(tassi->lista()->ElementoLista(1).toString(), "Conto Condiviso");
    EXPECT_EQ(formTasso->txtDescrizione()->text(), "Conto Condiviso");
    EXPECT_EQ(dettaglio->lista()->numeroRighe(), 3);
    EXPECT_EQ(dettaglio->lista()->ElementoLista(1).toDate(), QDate(2022, 7, 1));
    // The edit form follows the refresh too, and shows the new rate of the period that stayed
    // current.
    EXPECT_DOUBLE_EQ(formPeriodo->Tasso(), 5.0);
    EXPECT_TRUE(presentatore->messaggi.isEmpty());
}

TEST_F(TassoInteresse, F4ClosesFromTheTypeListOnly)
{
    finestra->show();
    // The same key is tried first where it must do nothing. In the opposite order the window would
    // already be closed.
    QTest::keyClick(dettaglio->lista()->GrigliaDati(), Qt::Key_F4);
    EXPECT_TRUE(finestra->isVisible());
    QTest::keyClick(tassi->lista()->GrigliaDati(), Qt::Key_F4);
    EXPECT_FALSE(finestra->isVisible());
}

}  // namespace

namespace {

TEST_F(TassoInteresse, F1OpensTheWindowsHelpTopic)
{
    finestra->show();
    QTest::keyClick(tassi->lista()->GrigliaDati(), Qt::Key_F1);
    premi(tassi->toolBar(), B::BtnHelp);
    // One entry for the F1 key and one for the toolbar button: both open topic 600.
    EXPECT_EQ(presentatore->guide, (QVector<int>{600, 600}));
}

}  // namespace

// The yields of government bonds are typed like any rate, within the same limits, one a year
// dated 01/01 (the further damage of Cass. S.U. 19499/2008 reads them by calendar year).
TEST_F(TassoInteresse, RendimentiTitoliUnoPerAnnoAl1Gennaio)
{
    scegli(DescrizioniTassi::kRendimentiTitoli);
    EXPECT_EQ(dettaglio->lista()->numeroRighe(), 0);   // shipped empty
    premi(dettaglio->toolBar(), B::BtnNuovo);
    // The 15th of March is a valid date for other types, but here it is refused because a yield
    // must start on 1 January.
    scrivi(formPeriodo->cntDecorrenza(), "15032021");
    scrivi(formPeriodo->cntTasso(), "0,5");
    formPeriodo->cmdConferma()->click();
    formPeriodo->setDecorrenza(QDate(2021, 1, 1));
    // With the date now right, the general limits still apply, so 150 is refused for its value
    // alone.
    formPeriodo->setTasso(150);
    formPeriodo->cmdConferma()->click();
    // Two refusals and no question, which is why no answer has been queued so far.
    EXPECT_EQ(testi(*presentatore),
              (QStringList{"Il tasso dal 15/03/2021 non si può registrare: il rendimento medio annuo dei titoli di Stato vale "
                           "per un anno solare e si registra con decorrenza 01/01/2021.",
                           "Il tasso dal 01/01/2021 non si può registrare: un tasso deve essere compreso fra -5 % e 100 %."}));
    EXPECT_TRUE(dettaglio->StatoModifica());
    // A yield below zero, as in the years of negative rates, is a yield like any other.
    formPeriodo->setTasso(-0.25);
    // The rate of -0.25 lies between -5 and 100, so this time the question is reached and needs an
    // answer.
    presentatore->risposte.enqueue(vbYes);
    formPeriodo->cmdConferma()->click();
    // If the save fails, the collected messages are printed, as they give the reason.
    EXPECT_FALSE(dettaglio->StatoModifica()) << testi(*presentatore).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(dettaglio->lista()->numeroRighe(), 1) << testi(*presentatore).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(dettaglio->lista()->ElementoLista(1).toDate(), QDate(2021, 1, 1));
    // The minus sign survives both the save and the reading back into the list.
    EXPECT_DOUBLE_EQ(dettaglio->lista()->ElementoLista(2).toDouble(), -0.25);
}
