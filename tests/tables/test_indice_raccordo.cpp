// The linking coefficient window on the real archive: the scale index is read only, the
// automatic coefficients cannot be touched, typed ones are added, changed and deleted, and
// the next revaluation uses them.

#include "FinestreTabelle.h"
#include "comune/StatoProcesso.h"
#include "dati/CacheCoefficiente.h"
#include "support/ArchivioTemporaneo.h"
#include "ui/tables/FormIndiceRaccordo.h"
#include "ui/tables/ctrlIndiceRaccordo.h"
#include "ui/tables/ctrlIndiceRaccordoForm.h"
#include "ui/tables/ctrlIndiceRaccordoGest.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using B = Qel_ToolBar::Bottone;

class IndiceRaccordo : public ::testing::Test {
protected:
    // Opens the window on one series, 1 for the cost of living and 2 for the scale index. Each
    // test must call it first, because `finestra`, `gestione` and `form` are null until then.
    void apri(int32_t tipo)
    {
        ASSERT_TRUE(archivio.valido());
        // The presenter is created before the window, so that messages raised while the window is
        // built or filled already reach it.
        presentatore = std::make_unique<PresentatoreScript>();
        finestra = std::make_unique<FormIndiceRaccordo>();
        finestra->RefreshView(tipo);
        gestione = finestra->gestione();
        form = static_cast<ctrlIndiceRaccordo*>(gestione->controllore())->formTabella();
    }

    // A new coefficient typed in the form and confirmed with Yes.
    void nuovo(const QString& data, const QString& coefficiente)
    {
        // Nuovo has to come first because it opens the edit state in which the two fields are
        // typed. The Yes is queued before the click, since the question is asked during it.
        premi(gestione->toolBar(), B::BtnNuovo);
        scrivi(form->cntDecorrenza(), data);
        scrivi(form->cntCoefficiente(), coefficiente);
        presentatore->risposte.enqueue(vbYes);
        form->cmdConferma()->click();
    }

    // Members are destroyed in reverse order, so the window goes first, then the presenter, and
    // the archive outlives both.
    ArchivioTemporaneo archivio{ArchivioTemporaneo::DatiReali};
    std::unique_ptr<PresentatoreScript> presentatore;
    std::unique_ptr<FormIndiceRaccordo> finestra;
    // Neither pointer is owned here: both lead to objects reached through `finestra` and are valid
    // while that window exists.
    ctrlIndiceRaccordoGest* gestione = nullptr;
    ctrlIndiceRaccordoForm* form = nullptr;
};

TEST_F(IndiceRaccordo, ScaleIndexCanOnlyBeViewedAndPrinted)
{
    apri(2);
    EXPECT_EQ(finestra->windowTitle(), "Gestione Coefficiente di raccordo Scala Mobile");
    Qel_ToolBar* barra = gestione->toolBar();
    EXPECT_EQ(barra->CommandStyle(), 3);
    // Goes through the whole range of buttons, so one that should be missing fails the check as
    // well as one that should be there. The index is printed to tell which.
    for (int i = 0; i < Qel_ToolBar::kNumeroBottoni; ++i)
        EXPECT_EQ(barra->presente(i), i == B::BtnStampa || i == B::BtnEsci || i == B::BtnHelp) << i;
    EXPECT_GT(gestione->lista()->numeroRighe(), 0);

    // The list still accepts the keys: the operations are refused.
    gestione->lista()->GrigliaDati()->setFocus();
    // The keys reach the list directly and bypass the toolbar, where these buttons are missing.
    // The refusal therefore has to come from the operation itself.
    QTest::keyClick(gestione->lista()->GrigliaDati(), Qt::Key_N, Qt::AltModifier);
    QTest::keyClick(gestione->lista()->GrigliaDati(), Qt::Key_Return);
    EXPECT_EQ(testi(*presentatore), (QStringList{"Impossibile inserire un nuovo Indice di Raccordo Scala Mobile",
                                                 "Impossibile modificare un Indice di Raccordo Scala Mobile"}));
    EXPECT_FALSE(gestione->StatoModifica());
}

TEST_F(IndiceRaccordo, AutomaticCoefficientsAreRefusedBeforeAnyQuestion)
{
    apri(1);
    EXPECT_EQ(finestra->windowTitle(), "Gestione Coefficiente di raccordo Costo Vita");
    EXPECT_EQ(gestione->toolBar()->CommandStyle(), 7);
    // Field 3 is the automatic flag. The test needs the row that is current on opening to be an
    // automatic one, otherwise the refusals below would not apply.
    ASSERT_TRUE(gestione->lista()->ElementoLista(3).toBool());
    const int righe = gestione->lista()->numeroRighe();
    // No answer is queued for either button, and the message list must hold just the two refusals:
    // the check comes before any confirmation.
    premi(gestione->toolBar(), B::BtnModifica);
    premi(gestione->toolBar(), B::BtnElimina);
    EXPECT_EQ(testi(*presentatore),
              (QStringList{"Impossibile modificare o cancellare un Coefficiente di Raccordo automatico.",
                           "Impossibile modificare o cancellare un Coefficiente di Raccordo automatico."}));
    EXPECT_FALSE(gestione->StatoModifica());
    // Read again from the archive, so the row count compares stored records and not what the list
    // still had in view.
    gestione->RefreshView();
    EXPECT_EQ(gestione->lista()->numeroRighe(), righe);
}

TEST_F(IndiceRaccordo, TypedCoefficientIsAddedChangedDeletedAndUsed)
{
    apri(1);
    // A reference to the shared flag, not a copy: the window's save and the cache calls below must
    // work on the same variable.
    bool& ricarica = gfRicaricaCoefficiente(1);
    CacheCoefficiente& cache = gfCacheCoefficiente(1);
    ricarica = true;
    // No coefficient starts between 2027 and 2031 yet, so the result is the neutral 1.0. The same
    // interval is asked again after each change.
    const double prima = cache.CoefficienteByDecorrenzaScadenza(QDate(2027, 1, 1), QDate(2031, 1, 1), ricarica);
    EXPECT_DOUBLE_EQ(prima, 1.0);

    // The date is typed as bare digits, day, month and year, and the coefficient with a decimal
    // comma: 1 January 2030 and 1.25.
    nuovo("01012030", "1,25");
    EXPECT_EQ(testi(*presentatore), QStringList{"Confermi aggiornamento ?"});
    ASSERT_FALSE(gestione->StatoModifica());
    EXPECT_EQ(gestione->lista()->ElementoLista(1).toDate(), QDate(2030, 1, 1));
    EXPECT_DOUBLE_EQ(gestione->lista()->ElementoLista(2).toDouble(), 1.25);
    EXPECT_FALSE(gestione->lista()->ElementoLista(3).toBool());
    const int32_t id = gestione->lista()->ID_Array(0);
    EXPECT_EQ(gestione->ID_IndiceRaccordo(), id);
    // The flag must be up after the save, or the cache could go on answering 1.0 from the values
    // it read before.
    EXPECT_TRUE(ricarica);
    EXPECT_DOUBLE_EQ(cache.CoefficienteByDecorrenzaScadenza(QDate(2027, 1, 1), QDate(2031, 1, 1), ricarica), 1.25);

    // Change it: the later date and the new value are kept.
    premi(gestione->toolBar(), B::BtnModifica);
    ASSERT_TRUE(gestione->StatoModifica());
    EXPECT_EQ(form->Decorrenza(), QDate(2030, 1, 1));
    // Set by code and not typed, so the changed flag is raised by hand on the next line.
    form->setCoefficiente(1.5);
    form->setCampiModificati(true);
    presentatore->risposte.enqueue(vbYes);
    form->cmdConferma()->click();
    EXPECT_FALSE(gestione->StatoModifica());
    // The same key shows that the record was updated in place and not deleted and added again.
    EXPECT_EQ(gestione->lista()->ID_Array(0), id);
    // 2030 is the latest date and so the last row; the column shows four decimals, 1.5 as 1,5000.
    EXPECT_EQ(colonna(gestione->lista(), 2).last(), "1,5000");

    // Delete it.
    presentatore->risposte.enqueue(vbYes);
    premi(gestione->toolBar(), B::BtnElimina);
    EXPECT_EQ(testi(*presentatore).last(), "Confermi la cancellazione del Record selezionato?");
    EXPECT_FALSE(colonna(gestione->lista(), 1).contains("01/01/2030"));
    // With the record gone the interval is back to the neutral value, which also shows that
    // deleting makes the cache read again.
    EXPECT_DOUBLE_EQ(cache.CoefficienteByDecorrenzaScadenza(QDate(2027, 1, 1), QDate(2031, 1, 1), ricarica), 1.0);
}

TEST_F(IndiceRaccordo, FormChecksAndTheRecordsOwnRule)
{
    apri(1);
    struct Caso {
        QString data, coefficiente, messaggio;
    };
    // Each case spoils one field and leaves the other acceptable, so the message can be tied to
    // that field.
    const Caso casi[] = {
        {"", "1,1", "Data Decorrenza non valida."},
        {"01012100", "1,1", "Data Decorrenza non valida."},   // beyond 2099
        {"01012030", "", "Percentuale non valida."},
    };
    for (const Caso& c : casi) {
        presentatore->messaggi.clear();
        premi(gestione->toolBar(), B::BtnNuovo);
        ASSERT_TRUE(gestione->StatoModifica());
        // An empty text is not typed at all: the field keeps what Nuovo left in it, which must
        // count as missing.
        if (!c.data.isEmpty())
            scrivi(form->cntDecorrenza(), c.data);
        if (!c.coefficiente.isEmpty())
            scrivi(form->cntCoefficiente(), c.coefficiente);
        form->cmdConferma()->click();
        // Exactly one message: the form's check stops the save before the confirmation is asked.
        ASSERT_EQ(presentatore->messaggi.size(), 1) << c.messaggio.toStdString();
        EXPECT_EQ(presentatore->messaggi[0].testo, "Attenzione !!!\n" + c.messaggio);
        EXPECT_TRUE(gestione->StatoModifica());
        // Annulla asks for confirmation too. The Yes leaves the edit state, which the next case
        // needs in order to press Nuovo again.
        presentatore->risposte.enqueue(vbYes);
        form->cmdAnnulla()->click();
        ASSERT_FALSE(gestione->StatoModifica());
    }

    // Not after the latest stored coefficient: the record class refuses (1145), the window
    // says the save failed and stays in the edit state.
    presentatore->messaggi.clear();
    nuovo("01012026", "1,1");
    EXPECT_EQ(testi(*presentatore),
              (QStringList{"Confermi aggiornamento ?",
                           "Non può essere inserito un coefficiente antecedente all'ultimo automatico presente in archivio.",
                           "Errore nel tentativo di creare il record."}));
    EXPECT_TRUE(gestione->StatoModifica());

    // Confirmed again unchanged, the same refusal with the same reason.
    presentatore->messaggi.clear();
    presentatore->risposte.enqueue(vbYes);
    // Nothing is typed in between: after a failed save the form must still hold its values and
    // still count as changed, or this click would not reach the save.
    form->cmdConferma()->click();
    EXPECT_EQ(testi(*presentatore),
              (QStringList{"Confermi aggiornamento ?",
                           "Non può essere inserito un coefficiente antecedente all'ultimo automatico presente in archivio.",
                           "Errore nel tentativo di creare il record."}));
    EXPECT_TRUE(gestione->StatoModifica());

    // Closing while editing is refused.
    EXPECT_FALSE(finestra->close());
    EXPECT_EQ(testi(*presentatore).last(),
              "Per uscire è necessario fare prima click su uno dei pulsanti Conferma o Annulla.");
    presentatore->risposte.enqueue(vbYes);
    form->cmdAnnulla()->click();
    EXPECT_TRUE(finestra->close());
}

}  // namespace
