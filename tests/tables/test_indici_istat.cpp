// The ISTAT index windows: the year-by-month table, the delete of the latest typed value
// only, and the new-value window with its checks.

#include "FinestreTabelle.h"
#include "comune/StatoProcesso.h"
#include "archive/DBConnectionMaster.h"
#include "engine/BusinessRoulesManager.h"
#include "support/ArchivioTemporaneo.h"
#include "ui/tables/FormGrigliaIndici.h"
#include "ui/tables/FormIndiceISTAT.h"
#include "ui/tables/GraficoIndici.h"
#include "ui/tables/ctrlGrigliaIndice.h"
#include "ui/tables/ctrlIndicePercentualeForm.h"
#include "ui/tables/ctrlSelezionaPeriodo.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLineSeries>
#include <QTabWidget>
#include <QDate>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

namespace {

using B = Qel_ToolBar::Bottone;

// Finds the year by the text in column 0; the months follow in columns 1 to 12, so the month
// number is the column. A month without a value gives an empty string, a year without a row a
// marker text, so the two cases cannot be confused.
QString cellaTabella(FormGrigliaIndici& f, int anno, int mese)
{
    QTableWidget* t = f.grigliaIndice()->gridIndice();
    for (int r = 0; r < t->rowCount(); ++r)
        if (t->item(r, 0) && t->item(r, 0)->text() == QString::number(anno))
            return t->item(r, mese) ? t->item(r, mese)->text() : QString();
    return QStringLiteral("<nessuna riga>");
}

// Makes the month current, which is how the toolbar operations know what to work on. If the year
// has no row, the current cell stays where it was.
void scegliCella(FormGrigliaIndici& f, int anno, int mese)
{
    QTableWidget* t = f.grigliaIndice()->gridIndice();
    for (int r = 0; r < t->rowCount(); ++r)
        if (t->item(r, 0) && t->item(r, 0)->text() == QString::number(anno))
            t->setCurrentCell(r, mese);
}

TEST(IndiciIstat, TableShowsOneRowPerYearWithValues)
{
    ArchivioTemporaneo archivio;
    PresentatoreScript presentatore;
    // The two flags decide which series shows a value: March 2001 belongs to the cost of living
    // alone, June 2002 to the scale index alone, the other two to both.
    ASSERT_TRUE(archivio.esegui("INSERT INTO IndicePercentuale (Anno, Mese, Percentuale, CostoVita, ScalaMobile) VALUES "
                                "(2001, 1, 5.3, 1, 1), (2001, 3, 103.25, 1, 0), (2004, 12, 7, 1, 1), (2002, 6, 9, 0, 1)"));
    FormGrigliaIndici f;
    f.setID_Tipologia(1);
    f.RefreshView();
    EXPECT_EQ(f.windowTitle(), "Visualizzazione Indici ISTAT Costo Vita");
    QTableWidget* t = f.grigliaIndice()->gridIndice();
    // The year plus twelve months.
    ASSERT_EQ(t->columnCount(), 13);
    EXPECT_EQ(t->horizontalHeaderItem(1)->text(), "Gennaio");
    EXPECT_EQ(t->horizontalHeaderItem(12)->text(), "Dicembre");
    ASSERT_EQ(t->rowCount(), 2);   // 2001 and 2004; 2002 has no cost-of-living value
    // Values are shown with two decimals and a comma, so 5.3 reads 5,30.
    EXPECT_EQ(cellaTabella(f, 2001, 1), "5,30");
    EXPECT_EQ(cellaTabella(f, 2001, 2), "");
    EXPECT_EQ(cellaTabella(f, 2001, 3), "103,25");
    EXPECT_EQ(cellaTabella(f, 2004, 12), "7,00");
    // The table opens on the first year with January current, not on the year column, so a month
    // is selected from the start.
    EXPECT_EQ(t->currentRow(), 0);
    EXPECT_EQ(t->currentColumn(), 1);
    EXPECT_EQ(t->item(0, 0)->textAlignment(), Qt::AlignCenter);

    FormGrigliaIndici scala;
    scala.setID_Tipologia(2);
    scala.RefreshView();
    EXPECT_EQ(scala.windowTitle(), "Visualizzazione Indici ISTAT Scala Mobile");
    EXPECT_EQ(cellaTabella(scala, 2002, 6), "9,00");
    EXPECT_EQ(cellaTabella(scala, 2001, 3), "");
    // The scale index offers printing, leaving and help. The cost-of-living window checked below
    // has the new, edit and delete buttons as well.
    for (int i = 0; i < Qel_ToolBar::kNumeroBottoni; ++i)
        EXPECT_EQ(scala.toolBar()->presente(i), i == B::BtnStampa || i == B::BtnEsci || i == B::BtnHelp) << i;
    for (int i = 0; i < Qel_ToolBar::kNumeroBottoni; ++i)
        EXPECT_EQ(f.toolBar()->presente(i), i == B::BtnNuovo || i == B::BtnModifica || i == B::BtnElimina ||
                                                i == B::BtnStampa || i == B::BtnEsci || i == B::BtnHelp) << i;
}

class IndiciReali : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(archivio.valido());
        // Created before the window so that messages raised while it fills are already caught.
        presentatore = std::make_unique<PresentatoreScript>();
        finestra = std::make_unique<FormGrigliaIndici>();
        finestra->setID_Tipologia(1);
        finestra->RefreshView();
    }
    // Declared first and so destroyed last: the window and the presenter go while the archive
    // still exists.
    ArchivioTemporaneo archivio{ArchivioTemporaneo::DatiReali};
    std::unique_ptr<PresentatoreScript> presentatore;
    std::unique_ptr<FormGrigliaIndici> finestra;
};

TEST_F(IndiciReali, OnlyTheLatestTypedValueCanBeDeleted)
{
    // Fixes the starting point the tests rely on: September 2026 is the last month of the real
    // data. If that data grows, the months expected in these tests have to move with it.
    EXPECT_EQ(cellaTabella(*finestra, 2026, 9), "104,30");
    // An older value, and the latest one written by the update: refused, nothing asked.
    for (auto [anno, mese] : {std::pair{2020, 5}, std::pair{2026, 9}}) {
        // May 2020 fails because it is not the last month, September 2026 because it was not typed
        // by hand. No answer is queued, so neither may lead to a question.
        scegliCella(*finestra, anno, mese);
        premi(finestra->toolBar(), B::BtnElimina);
    }
    // Each refusal says why, and what to do instead.
    EXPECT_EQ(testi(*presentatore),
              (QStringList{"Impossibile eliminare l'indice di 05/2020: si elimina solo l'ultimo mese (09/2026), perché togliere "
                           "un mese in mezzo lascerebbe una lacuna che ferma ogni calcolo a cavallo di esso. Per cambiarne il "
                           "valore usare Modifica.",
                           "Impossibile eliminare l'indice di 09/2026: è stato scritto dall'aggiornamento automatico con il "
                           "valore pubblicato dall'ISTAT, e si elimina solo un mese inserito a mano. Per cambiarne il valore "
                           "usare Modifica."}));

    // October follows the last month and has Automatico 0, so it meets both conditions for being
    // deleted.
    ASSERT_TRUE(archivio.esegui("INSERT INTO IndicePercentuale (Anno, Mese, Percentuale, CostoVita, ScalaMobile, Automatico) "
                                "VALUES (2026, 10, 104.9, 1, 1, 0)"));
    finestra->RefreshView();
    scegliCella(*finestra, 2026, 10);
    presentatore->messaggi.clear();
    // Answered No first: the question is asked but the value must stay in the table.
    presentatore->risposte.enqueue(vbNo);
    premi(finestra->toolBar(), B::BtnElimina);
    EXPECT_EQ(cellaTabella(*finestra, 2026, 10), "104,90");
    // Raised by hand so that finding it lowered afterwards can be credited to the delete.
    gStato().gbValoriLimitiCaricati = true;
    presentatore->risposte.enqueue(vbYes);
    premi(finestra->toolBar(), B::BtnElimina);
    // One question for each press of the button; a delete that succeeds adds no message of its
    // own.
    ASSERT_EQ(presentatore->messaggi.size(), 2);
    EXPECT_EQ(presentatore->messaggi[0].testo, "Confermi la cancellazione del Record selezionato?\n");
    EXPECT_EQ(presentatore->messaggi[0].stile, vbYesNoQuestion);
    EXPECT_EQ(cellaTabella(*finestra, 2026, 10), "");
    EXPECT_FALSE(gStato().gbValoriLimitiCaricati);   // the next calculation reads the limits again
    // Shown at this point because the last check compares the cell's rectangle with the visible
    // area, which needs a window that has been laid out.
    finestra->show();
    QTableWidget* t = finestra->findChild<QTableWidget*>();
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t->currentItem(), nullptr);
    // With October gone the current cell falls back to the new last month, September, and not to
    // the top of the table.
    EXPECT_EQ(t->currentItem()->text(), "104,30");
    EXPECT_TRUE(t->viewport()->rect().intersects(t->visualItemRect(t->currentItem())));
}

TEST_F(IndiciReali, NewValueFromTheToolbarIsShownInTheTableAndUsed)
{
    // The calculation request of the main window has read its limits before.
    BusinessRoulesManager calcolo;
    // Reading the limits beforehand gives the save something to make out of date: the stored flag
    // must be down at the end, so that the next calculation sees October.
    ASSERT_TRUE(calcolo.ImpostaValoriLimiti());
    EXPECT_EQ(calcolo.ValoriLimiti(1).meseMassimo, QDate(2026, 9, 1));
    finestra->show();
    // Queued before the button is pressed, because pressing it blocks in the modal window until
    // that window closes.
    QTimer::singleShot(0, [this] {
        auto* nuovo = qobject_cast<FormIndiceISTAT*>(QApplication::activeModalWidget());
        ASSERT_NE(nuovo, nullptr);
        ctrlIndicePercentualeForm* form = nuovo->ctrlIndiceISTATForm();
        // The window proposes the month after the last stored one, October 2026, and the period
        // cannot be changed by hand.
        EXPECT_EQ(form->Anno(), 2026);
        EXPECT_EQ(form->Mese(), 10);
        EXPECT_EQ(form->periodo()->MeseDESCRIZIONE(), "Ottobre");
        EXPECT_FALSE(form->periodo()->Abilitato());
        scrivi(form->cntPercentuale(), "105,2");
        presentatore->risposte.enqueue(vbYes);
        form->cmdConferma()->click();
        // If the save did not close the window, it has to be closed here: the modal loop would
        // otherwise not return and the test would hang instead of failing.
        if (nuovo->isVisible()) {
            ADD_FAILURE() << "the window stayed open";
            nuovo->reject();
        }
    });
    premi(finestra->toolBar(), B::BtnNuovo);
    EXPECT_EQ(testi(*presentatore), QStringList{"Confermi aggiornamento ?"});
    // The text kept by the presenter starts with a heading line, which testi() leaves out of the
    // comparison above.
    EXPECT_EQ(presentatore->messaggi.value(0).testo.section('\n', 0, 0), "Avviso !!!");
    EXPECT_EQ(cellaTabella(*finestra, 2026, 10), "105,20");
    EXPECT_FALSE(gStato().gbValoriLimitiCaricati);
    // The new month stays in view: the table does not jump back to 1947.
    QTableWidget* t = finestra->findChild<QTableWidget*>();
    ASSERT_NE(t, nullptr);
    const QTableWidgetItem* cella = t->currentItem();
    ASSERT_NE(cella, nullptr);
    EXPECT_EQ(cella->text(), "105,20");
    EXPECT_TRUE(t->viewport()->rect().intersects(t->visualItemRect(cella)));

}

// The correction window of a stored month, driven while it is open; the flag tells whether
// it opened.
std::shared_ptr<bool> correggiMentreAperta(const std::function<void(FormIndiceISTAT&, ctrlIndicePercentualeForm&)>& passi)
{
    // Shared between the caller and the queued lambda, so the flag stays valid whichever of them
    // finishes first. It must be read after the operation, not straight after this function
    // returns.
    auto aperta = std::make_shared<bool>(false);
    QTimer::singleShot(0, [passi, aperta] {
        auto* finestra = qobject_cast<FormIndiceISTAT*>(QApplication::activeModalWidget());
        // No window of this kind: the flag stays false and the caller's check reports it.
        if (!finestra)
            return;
        *aperta = true;
        passi(*finestra, *finestra->ctrlIndiceISTATForm());
        // Closes whatever the steps left open, so that the modal loop ends. If a changed value is
        // still in the field this raises a question, and the steps must have queued its answer.
        if (finestra->isVisible())
            finestra->reject();
    });
    return aperta;
}

// Reads one number straight from the archive, past the table on screen. A failed query or an empty
// result gives -1, which no count can return.
qlonglong valoreArchivio(const QString& sql)
{
    DBConnectionMaster db;
    auto rs = db.OpenRecordset(sql);
    return rs && rs->aperto() && !rs->EOF_() ? rs->Fields(0).valore().toLongLong() : -1;
}

TEST_F(IndiciReali, UnMeseInArchivioSiCorreggeEDiventaInseritoAMano)
{
    finestra->show();
    scegliCella(*finestra, 2026, 8);
    EXPECT_EQ(cellaTabella(*finestra, 2026, 8), "103,70");
    // Queued before Modifica is pressed; the steps then run inside the modal window.
    const auto aperta = correggiMentreAperta([this](FormIndiceISTAT& f, ctrlIndicePercentualeForm& form) {
        EXPECT_EQ(f.windowTitle(), "Correzione Indice ISTAT Costo Vita");
        EXPECT_EQ(form.Anno(), 2026);
        EXPECT_EQ(form.Mese(), 8);
        EXPECT_EQ(form.periodo()->MeseDESCRIZIONE(), "Agosto");
        EXPECT_DOUBLE_EQ(form.Percentuale(), 103.7);
        // Loading the stored value must not count as a change made by the user.
        EXPECT_FALSE(form.CampiModificati());
        scrivi(form.cntPercentuale(), "103,8");
        presentatore->risposte.enqueue(vbYes);
        form.cmdConferma()->click();
        // Checked inside the steps, because the helper closes an open window afterwards and would
        // hide that the save had not done so.
        EXPECT_FALSE(f.isVisible()) << "the window stayed open";
    });
    premi(finestra->toolBar(), B::BtnModifica);
    ASSERT_TRUE(*aperta);
    EXPECT_EQ(testi(*presentatore), QStringList{"Confermi aggiornamento ?"});
    EXPECT_EQ(cellaTabella(*finestra, 2026, 8), "103,80");
    // One condition for each thing the correction must leave behind: the new value, the mark of a
    // hand-typed month, and both series still set.
    EXPECT_EQ(valoreArchivio("SELECT COUNT(*) FROM IndicePercentuale WHERE Anno = 2026 AND Mese = 8 AND Percentuale = 103.8 "
                             "AND NOT Automatico AND CostoVita AND ScalaMobile"),
              1);
    // Counted again without the conditions: one row in total shows that the month was updated and
    // not added a second time.
    EXPECT_EQ(valoreArchivio("SELECT COUNT(*) FROM IndicePercentuale WHERE Anno = 2026 AND Mese = 8"), 1);
    // The corrected month stays current.
    QTableWidget* t = finestra->grigliaIndice()->gridIndice();
    ASSERT_NE(t->currentItem(), nullptr);
    EXPECT_EQ(t->currentItem()->text(), "103,80");

    // A month of an old year, outside the years proposed for a new month, opens as well.
    scegliCella(*finestra, 1990, 3);
    const auto vecchia = correggiMentreAperta([](FormIndiceISTAT&, ctrlIndicePercentualeForm& form) {
        EXPECT_EQ(form.Anno(), 1990);
        EXPECT_EQ(form.Mese(), 3);
    });
    premi(finestra->toolBar(), B::BtnModifica);
    // On failure the messages caught are printed, as they would say why the window did not open.
    EXPECT_TRUE(*vecchia) << testi(*presentatore).join('\n').toStdString();
}

TEST_F(IndiciReali, UnaCorrezioneImplausibileVieneRifiutataConIlSuoMotivo)
{
    finestra->show();
    // Real mouse clicks follow, so the window has to be on screen before positions are worked out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(finestra.get()));
    // A fingerprint of the archive: with one published decimal, value times ten is a whole number
    // (103.7 gives 1037), so a single changed tenth alters the sum.
    const QString prima = QString::number(valoreArchivio("SELECT SUM(Percentuale * 10) FROM IndicePercentuale"));
    scegliCella(*finestra, 2026, 8);
    QTableWidget* t = finestra->grigliaIndice()->gridIndice();
    // Brings August 2026 into the visible area, since the click is aimed at the cell's rectangle
    // inside the viewport.
    t->scrollToItem(t->currentItem());
    const auto aperta = correggiMentreAperta([this](FormIndiceISTAT& f, ctrlIndicePercentualeForm& form) {
        // More decimals than ISTAT publishes: refused before anything is asked.
        scrivi(form.cntPercentuale(), "103,75");
        // No answer is queued: a value with two decimals must be refused without reaching the
        // confirmation.
        form.cmdConferma()->click();
        EXPECT_EQ(testi(*presentatore), QStringList{"L'indice di 08/2026 non si può registrare: l'ISTAT pubblica l'indice con "
                                                    "un solo decimale."});
        EXPECT_EQ(presentatore->messaggi.value(0).stile, vbCritical);
        EXPECT_TRUE(f.isVisible());

        // Far from both months beside it: asked, with both values; No keeps the window.
        presentatore->messaggi.clear();
        form.cmdConferma()->setFocus();   // the field is entered again, as after the box
        scrivi(form.cntPercentuale(), "150,0");
        presentatore->risposte.enqueue(vbNo);
        form.cmdConferma()->click();
        ASSERT_EQ(presentatore->messaggi.size(), 1);
        const QString domanda = presentatore->messaggi[0].testo;
        EXPECT_EQ(presentatore->messaggi[0].stile, vbYesNoQuestion);
        // The typed value is compared with its neighbours, not with the 103,7 it replaces: 150.0 /
        // 103.1 is 1.455, a rise of 45.5 %.
        EXPECT_TRUE(domanda.contains("l'indice di 08/2026 (150,0) sale del 45,5 % rispetto a quello di 07/2026 (103,1)"))
            << domanda.toStdString();
        // The following month is measured against the typed value: 104.3 / 150.0 is 0.695, a fall
        // of 30.5 %.
        EXPECT_TRUE(domanda.contains("l'indice di 09/2026 (104,3) scende del 30,5 % rispetto a quello di 08/2026 (150,0)"));
        EXPECT_TRUE(f.isVisible());
        // This answer is used after these steps end, when the helper closes the window and is
        // asked about the unsaved value.
        presentatore->risposte.enqueue(vbYes);   // leaving with the value typed
    });
    // A double click on the month opens it as Modifica does.
    // As a mouse sends it: the first click, then the second one as a double click.
    const QPoint centro = t->visualItemRect(t->currentItem()).center();
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, centro);
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, centro);
    ASSERT_TRUE(*aperta);
    EXPECT_EQ(cellaTabella(*finestra, 2026, 8), "103,70");
    // The table could be right while the archive is not, so the stored sum is compared too.
    EXPECT_EQ(QString::number(valoreArchivio("SELECT SUM(Percentuale * 10) FROM IndicePercentuale")), prima);
}

TEST_F(IndiciReali, F5RileggeLaTabellaRestandoSulMeseCorrente)
{
    finestra->show();
    scegliCella(*finestra, 2020, 5);
    // Another desk adds a month meanwhile.
    ASSERT_TRUE(archivio.esegui("INSERT INTO IndicePercentuale (Anno, Mese, Percentuale, CostoVita, ScalaMobile, Automatico) "
                                "VALUES (2026, 10, 104.5, 1, 1, 0)"));
    // Sent to the window and not to the table, so F5 has to work at window level.
    QTest::keyClick(finestra.get(), Qt::Key_F5);
    EXPECT_EQ(cellaTabella(*finestra, 2026, 10), "104,50");
    QTableWidget* t = finestra->grigliaIndice()->gridIndice();
    ASSERT_NE(t->item(t->currentRow(), 0), nullptr);
    // The new October value proves that the table was read again; the row and column checked here
    // prove that May 2020 stayed current through it.
    EXPECT_EQ(t->item(t->currentRow(), 0)->text(), "2020");
    EXPECT_EQ(t->currentColumn(), 5);
    EXPECT_TRUE(t->viewport()->rect().intersects(t->visualItemRect(t->currentItem())));
}

TEST_F(IndiciReali, ScaleIndexWindowOpensNoNewValueWindow)
{
    FormGrigliaIndici scala;
    scala.setID_Tipologia(2);
    scala.show();
    bool aperta = false;
    // The lambda refers to local variables, so it has to run before the test ends; the wait below
    // sees to that. Rejecting the window keeps a wrongly opened one from blocking.
    QTimer::singleShot(0, [&] {
        if (auto* nuovo = qobject_cast<FormIndiceISTAT*>(QApplication::activeModalWidget())) {
            aperta = true;
            nuovo->reject();
        }
    });
    // Even with the button forced on, the operation does nothing for the scale index.
    scala.toolBar()->setAbilitaNuovo(true);
    int16_t tasto = 78;
    scala.toolBar()->ControlloTipoOperazione(78, tasto);
    // If no window opens there is no modal loop to run the timer, so the event loop is turned
    // here; without it the flag would be false whatever happened.
    QTest::qWait(10);
    EXPECT_FALSE(aperta);
}

// The new-value window alone, over small archives.
class NuovoIndice : public ::testing::Test {
protected:
    // Fills the archive with the given rows and opens a fresh window over it. It can be called
    // again in the same test, but the rows stored earlier stay unless the test deletes them.
    void prepara(const QString& righe)
    {
        ASSERT_TRUE(archivio.valido());
        // With no rows the table stays empty, which is a case of its own: there is no last month
        // to continue from.
        if (!righe.isEmpty()) {
            ASSERT_TRUE(archivio.esegui("INSERT INTO IndicePercentuale (Anno, Mese, Percentuale, CostoVita, ScalaMobile) VALUES " + righe));
        }
        presentatore.reset();   // the old one would uninstall the new one
        presentatore = std::make_unique<PresentatoreScript>();
        finestra = std::make_unique<FormIndiceISTAT>();
        form = finestra->ctrlIndiceISTATForm();
        form->setPercentuale(0);
        finestra->RefreshView();
        finestra->show();
    }
    ArchivioTemporaneo archivio;
    std::unique_ptr<PresentatoreScript> presentatore;
    std::unique_ptr<FormIndiceISTAT> finestra;
    ctrlIndicePercentualeForm* form = nullptr;
};

TEST_F(NuovoIndice, DecemberIsFollowedByJanuaryOfTheNextYear)
{
    // Built on today's year because the window accepts a proposed year only from its own list; a
    // fixed year would in time fall outside it.
    const int anno = QDate::currentDate().year();
    prepara(QStringLiteral("(%1, 12, 100, 1, 1)").arg(anno - 1));
    EXPECT_EQ(form->Anno(), anno);
    EXPECT_EQ(form->Mese(), 1);
    // The period is one number, year times 100 plus month: January 2026 would be 202601.
    EXPECT_EQ(form->periodo()->Periodo(), anno * 100 + 1);
    EXPECT_FALSE(form->CampiModificati());
}

TEST_F(NuovoIndice, PeriodMustBeSet)
{
    // Pairs the stored rows with a short label, printed when a check fails, to tell the two cases
    // apart.
    struct Caso {
        QString righe;
        const char* perche;
    };
    // Nothing stored: no period. A proposed year outside the year list: the month written
    // after it reads the empty year list, so the period is not set either.
    for (const Caso& c : {Caso{"", "vuoto"}, Caso{"(2001, 5, 100, 1, 1)", "anno fuori lista"}}) {
        prepara(c.righe);
        // Year 0 is how the form shows that it has no period.
        EXPECT_EQ(form->Anno(), 0) << c.perche;
        scrivi(form->cntPercentuale(), "3");
        form->cmdConferma()->click();
        // A single message, with no answer queued: the period is checked before the confirmation
        // is asked.
        ASSERT_EQ(presentatore->messaggi.size(), 1) << c.perche;
        EXPECT_EQ(presentatore->messaggi[0].testo,
                  "Periodo non valido.\nImpossibile continuare con l'operazione richiesta. Chiamare la consulenza.");
        EXPECT_TRUE(finestra->isVisible());
        // The window goes first and then the rows, so the next case starts with a closed window
        // and finds just its own month.
        finestra.reset();
        archivio.esegui("DELETE FROM IndicePercentuale");
    }
}

TEST_F(NuovoIndice, ZeroAndDuplicateAreRefusedAndTheWindowStays)
{
    const int anno = QDate::currentDate().year();
    // The month after the last cost-of-living value already has a scale-index value.
    prepara(QStringLiteral("(%1, 3, 100, 1, 1), (%1, 4, 101, 0, 1)").arg(anno));
    // The proposal follows the last cost-of-living month, March, although April already has a row
    // for the other series. That row causes the duplicate further down.
    ASSERT_EQ(form->Mese(), 4);
    // The percentage is still 0, as prepara set it, and zero is refused before the confirmation.
    form->cmdConferma()->click();
    EXPECT_EQ(testi(*presentatore), QStringList{"Percentuale non valida."});
    EXPECT_EQ(presentatore->messaggi[0].stile, vbCritical);

    presentatore->messaggi.clear();
    scrivi(form->cntPercentuale(), "102,5");
    presentatore->risposte.enqueue(vbYes);
    form->cmdConferma()->click();
    // Three messages in order: the form's question, the reason given for the duplicate, and the
    // window's report that the save failed.
    EXPECT_EQ(testi(*presentatore), (QStringList{"Confermi aggiornamento ?", "Percentuale già presente per il periodo impostato.",
                                                 "Errore nel tentativo di creare il record."}));
    EXPECT_TRUE(finestra->isVisible());
    // The typed value survives the failed save, so it can be corrected without typing it again.
    EXPECT_DOUBLE_EQ(form->Percentuale(), 102.5);

    // Leaving with the typed value asks first; No keeps the window open.
    presentatore->messaggi.clear();
    presentatore->risposte.enqueue(vbNo);
    form->cmdAnnulla()->click();
    EXPECT_EQ(testi(*presentatore), QStringList{"Confermi annullamento ?"});
    EXPECT_TRUE(finestra->isVisible());
    presentatore->risposte.enqueue(vbYes);
    // Closing the window asks the same question as Annulla; the Yes queued above lets it go.
    EXPECT_TRUE(finestra->close());
}

TEST_F(NuovoIndice, TypedValueBelongsToBothSeries)
{
    const int anno = QDate::currentDate().year();
    prepara(QStringLiteral("(%1, 1, 100, 1, 1)").arg(anno));
    scrivi(form->cntPercentuale(), "99,9");
    presentatore->risposte.enqueue(vbYes);
    form->cmdConferma()->click();
    EXPECT_FALSE(finestra->isVisible());
    // Accepted tells whoever opened the window that a value was saved.
    EXPECT_EQ(finestra->result(), QDialog::Accepted);

    FormGrigliaIndici scala;
    scala.setID_Tipologia(2);
    scala.RefreshView();
    // January is stored, so the typed value went to February. It was entered once, without naming
    // a series, and the scale index must show it as well.
    EXPECT_EQ(cellaTabella(scala, anno, 2), "99,90");
}

}  // namespace

TEST(IndiciIstat, IlGraficoMostraLaSerieEICambiDiBase)
{
    ArchivioTemporaneo archivio(ArchivioTemporaneo::DatiReali);
    ASSERT_TRUE(archivio.valido());
    PresentatoreScript presentatore;
    FormGrigliaIndici f;
    f.setID_Tipologia(1);
    f.RefreshView();
    f.show();
    // Drawn when its tab is first shown.
    EXPECT_TRUE(f.grafico()->vista()->chart()->series().isEmpty());
    f.schede()->setCurrentWidget(f.grafico());
    // Fetched again after the tab change, since the drawing happens when the tab is shown.
    QChart* grafico = f.grafico()->vista()->chart();
    ASSERT_NE(grafico, nullptr);
    EXPECT_EQ(grafico->title(), QStringLiteral("Indici ISTAT Costo Vita"));
    // Every base change of the archive falls inside the series (from 1947): one line per
    // base, one mark per change.
    const int cambi = 11;
    // Eleven changes split the series into twelve lines, and each change adds a mark: 12 + 11 = 23
    // chart series.
    EXPECT_EQ(grafico->series().size(), (cambi + 1) + cambi);
    EXPECT_TRUE(f.grafico()->testoBasi().contains(QStringLiteral("Gennaio 1967 (1,274)"))) << f.grafico()->testoBasi().toStdString();
    EXPECT_TRUE(f.grafico()->testoBasi().contains(QStringLiteral("Gennaio 2011 (1,373)")));
    // Saves a picture of the window when the variable names a folder; otherwise the block is
    // skipped. No check depends on it.
    if (const QString cartella = qEnvironmentVariable("CORVATTO_SCHERMATE"); !cartella.isEmpty()) {
        f.resize(1000, 620);
        // Lets the resize take effect before the picture is taken.
        QCoreApplication::processEvents();
        f.grab().save(cartella + QStringLiteral("/grafico-indici.png"));
    }

    // A month added elsewhere shows once the window is refreshed, as the table does.
    auto ultimo = [&f] {
        const auto* linea = qobject_cast<QLineSeries*>(f.grafico()->vista()->chart()->series().at(cambi));
        return linea ? linea->at(linea->count() - 1).y() : -1.0;
    };
    const double prima = ultimo();
    int anno = 0, mese = 0;
    {
        // The braces end the reading connection and its recordset before the insert below.
        DBConnectionMaster db;
        auto rs = db.OpenRecordset(QStringLiteral("SELECT Anno, Mese FROM IndicePercentuale ORDER BY Anno DESC, Mese DESC LIMIT 1"));
        ASSERT_TRUE(rs && rs->aperto());
        anno = rs->valore(QStringLiteral("Anno")).toInt();
        mese = rs->valore(QStringLiteral("Mese")).toInt();
    }
    // addMonths carries over the year, so December is followed by January.
    const QDate prossimo = QDate(anno, mese, 1).addMonths(1);
    ASSERT_TRUE(archivio.esegui(QStringLiteral("INSERT INTO IndicePercentuale (Anno, Mese, Percentuale, CostoVita, ScalaMobile) "
                                               "VALUES (%1, %2, 987.6, 1, 1)")
                                    .arg(prossimo.year())
                                    .arg(prossimo.month())));
    // The chart's tab is already shown, so this refresh has to redraw it and not just the table.
    f.RefreshView();
    EXPECT_NE(ultimo(), prima);
    // 987.6 was chosen in the insert above, so finding it at the end of the line shows that the
    // new month itself was drawn.
    EXPECT_DOUBLE_EQ(ultimo(), 987.6);
}
