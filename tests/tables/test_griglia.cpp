// The list grid over a real archive: hidden keys and key values, formats, header sorting,
// search, the operations it raises from keys, clicks and the toolbar.

#include "support/ArchivioTemporaneo.h"
#include "support/PresentatoreScript.h"
#include "ui/controls/CodiciOperazione.h"
#include "ui/controls/Qel_Griglia.h"

#include <QDate>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class Griglia : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(archivio.valido());
        ASSERT_TRUE(archivio.esegui("INSERT INTO TassoInteresse (ID_TassoInteresse, Descrizione, Automatico) VALUES "
                                    "(1,'Prime',1),(2,'rosso',0),(3,'rosa',0),(4,'verde',0)"));
        // Ordered by date these rows come out as IDs 11, 10, 12, 13, and ordered by rate as 13,
        // 11, 12, 10. The tests below count on both orders, so a changed date or rate here moves
        // their expected rows.
        ASSERT_TRUE(archivio.esegui("INSERT INTO TassoDettaglio (ID_TassoDettaglio, ID_TassoInteresse, Decorrenza, Tasso) VALUES "
                                    "(10,2,'2001-01-01',1234.5),(11,2,'1999-06-01',2.25),(12,3,'2005-03-15',7),"
                                    "(13,4,'2010-12-31',0.5)"));
    }

    // Periods with both keys, dates and rates.
    void configuraPeriodi(Qel_Griglia& g)
    {
        // The period's own key comes first and the rate type's key last, so both ends of the row
        // are hidden and the field numbers of the shown columns are 1 and 2.
        g.setStringaSQL("SELECT ID_TassoDettaglio, Decorrenza, Tasso, ID_TassoInteresse FROM TassoDettaglio ORDER BY Decorrenza;");
        g.ImpostaTestata({"ID", "Decorrenza", "Tasso", "Tipo"});
        // One code per field, hidden ones included: 4 shows a date as dd/mm/yyyy, 6 a number with
        // the decimals set by setDecimali, and 0 leaves the choice to the column's type.
        g.ImpostaFormato({0, 4, 6, 0});
        g.ImpostaAllineamento({0, 1, 1, 0});
        g.ImpostaLarghezza({0, 2000, 2500, 0});
        g.setDecimali(4);
    }

    // Reads the text the model displays, after formatting. `campo` counts the hidden fields too,
    // so 1 is the date and 2 the rate.
    QString cella(Qel_Griglia& g, int riga, int campo)
    {
        auto* m = g.GrigliaDati()->model();
        return m->data(m->index(riga, campo)).toString();
    }

    ArchivioTemporaneo archivio;
    PresentatoreScript presentatore;
};

TEST_F(Griglia, KeyColumnsAreHiddenAndFormKeyValues)
{
    Qel_Griglia g;
    // The second key is ten times the first, so a swapped or repeated key would show: record 3
    // must give 3 and 30, in that order.
    g.setStringaSQL("SELECT ID_TassoInteresse, Descrizione, ID_TassoInteresse * 10 AS ID_Tipo FROM TassoInteresse ORDER BY Descrizione");
    ASSERT_TRUE(g.RefreshView(false));
    EXPECT_EQ(g.NumeroCampiNascosti(), 2);
    EXPECT_TRUE(g.GrigliaDati()->isColumnHidden(0));
    EXPECT_FALSE(g.GrigliaDati()->isColumnHidden(1));
    EXPECT_TRUE(g.GrigliaDati()->isColumnHidden(2));
    // Field 0 is hidden, so the first visible column is field 1. There is no second visible
    // column, hence -1.
    EXPECT_EQ(g.campoColonnaVisibile(0), 1);
    EXPECT_EQ(g.campoColonnaVisibile(1), -1);
    EXPECT_EQ(g.CampoOrdinamento(), "Descrizione");

    // Sorted by description the rows are Prime, rosa, rosso, verde, so row 1 is record 3.
    g.impostaRigaCorrente(1);   // "rosa"
    QSignalSpy modifica(&g, &Qel_Griglia::Modifica);
    // Passed by reference: the grid sets it to 0 once it has taken the key, which tells the caller
    // not to handle it again.
    int16_t tasto = CodiceOperazione::Modifica;
    g.ControlloTipoOperazione(CodiceOperazione::Modifica, tasto);
    ASSERT_EQ(modifica.count(), 1);
    EXPECT_EQ(modifica[0][0].value<QVector<int32_t>>(), (QVector<int32_t>{3, 30}));
    EXPECT_EQ(tasto, 0);
    EXPECT_EQ(g.ID_Array(0), 3);
    EXPECT_EQ(g.ID_Array(1), 30);
    EXPECT_EQ(g.ElementoLista(1).toString(), "rosa");
    // The query has three fields, numbered 0 to 2, so 3 is past the end and gives an invalid value
    // instead of failing.
    EXPECT_FALSE(g.ElementoLista(3).isValid());
}

TEST_F(Griglia, FormatsByCodeAndDecimals)
{
    Qel_Griglia g;
    configuraPeriodi(g);
    ASSERT_TRUE(g.RefreshView(false));
    EXPECT_EQ(g.FormatoColonna(1), "dd/mm/yyyy");
    EXPECT_EQ(g.FormatoColonna(2), "#,##0.0000");
    EXPECT_EQ(g.FormatoColonna(3), "#0");   // code 0 on an integer column
    EXPECT_EQ(cella(g, 0, 1), "01/06/1999");
    // Row 1 is record 10: 1234.5 with four decimals, a point for the thousands and a comma for the
    // decimals.
    EXPECT_EQ(cella(g, 1, 2), "1.234,5000");

    g.setDecimali(0);
    g.ImpostaFormato({0, 0, 0, 0});   // by type: date, then the decimal format
    ASSERT_TRUE(g.RefreshView(false));
    EXPECT_EQ(g.FormatoColonna(1), "dd/mm/yyyy");
    EXPECT_EQ(g.FormatoColonna(2), "#,##0");
    EXPECT_EQ(cella(g, 1, 2), "1.234");   // exact halves go to the even neighbour, as everywhere

    // The number of decimals is capped at 10; a larger request is cut down, not refused.
    g.setDecimali(12);
    EXPECT_EQ(g.Decimali(), 10);

    Qel_Griglia flag;
    flag.setStringaSQL("SELECT ID_TassoInteresse, Descrizione, Automatico FROM TassoInteresse ORDER BY ID_TassoInteresse");
    // Code 7 shows a flag as words: record 1 has Automatico 1 and gives Sì, record 2 has 0 and
    // gives No.
    flag.ImpostaFormato({0, 0, 7});
    ASSERT_TRUE(flag.RefreshView(false));
    EXPECT_EQ(cella(flag, 0, 2), "Sì");
    EXPECT_EQ(cella(flag, 1, 2), "No");
}

TEST_F(Griglia, WidthsAboveTheLimitAreCapped)
{
    Qel_Griglia g;
    g.setStringaSQL("SELECT ID_TassoDettaglio, Decorrenza, Tasso FROM TassoDettaglio");
    g.ImpostaLarghezza({0, 6000, 0});
    ASSERT_TRUE(g.RefreshView(false));
    const int predefinita = g.GrigliaDati()->horizontalHeader()->defaultSectionSize();
    // The requested 6000 is cut to 5000, and 15 units make one pixel: 5000 / 15 = 333.3, rounded
    // to 333. The next column asked for 0 and keeps the header's default width.
    EXPECT_EQ(g.GrigliaDati()->columnWidth(1), qRound(5000 / 15.0));
    EXPECT_EQ(g.GrigliaDati()->columnWidth(2), predefinita);
}

TEST_F(Griglia, EmptyResultReportsNoRecordAndStillSwallowsEnabledKeys)
{
    Qel_Griglia g;
    g.setStringaSQL("SELECT ID_TassoDettaglio, Decorrenza FROM TassoDettaglio WHERE ID_TassoInteresse = ?");
    // No rate type has key 99, so the query succeeds with no rows. That case reports 0, while a
    // query that fails reports -1.
    g.setParametriSQL({99});
    QSignalSpy noRecord(&g, &Qel_Griglia::GetNoRecord);
    QSignalSpy modifica(&g, &Qel_Griglia::Modifica);
    ASSERT_TRUE(g.RefreshView(false));
    ASSERT_EQ(noRecord.count(), 1);
    EXPECT_EQ(noRecord[0][0].toInt(), 0);
    EXPECT_TRUE(g.NoRecord());
    // With no row there is nothing to edit and no signal is raised, yet the key is still consumed
    // because its switch is on.
    int16_t tasto = CodiceOperazione::Modifica;
    g.ControlloTipoOperazione(CodiceOperazione::Modifica, tasto);
    EXPECT_EQ(modifica.count(), 0);
    EXPECT_EQ(tasto, 0);
    EXPECT_EQ(g.ID_Array(0), 0);

    // With the switch off the grid leaves the code as it was, so the key stays available to
    // whoever called.
    g.setAbilitaCTRL_M(false);
    tasto = CodiceOperazione::Modifica;
    g.ControlloTipoOperazione(CodiceOperazione::Modifica, tasto);
    EXPECT_EQ(tasto, CodiceOperazione::Modifica);
}

TEST_F(Griglia, FailedQueryReportsAnError)
{
    Qel_Griglia g;
    g.setStringaSQL("SELECT Manca FROM TabellaInesistente");
    QSignalSpy noRecord(&g, &Qel_Griglia::GetNoRecord);
    EXPECT_FALSE(g.RefreshView(false));
    ASSERT_EQ(noRecord.count(), 1);
    EXPECT_EQ(noRecord[0][0].toInt(), -1);
}

TEST_F(Griglia, HeaderClicksSortAscendingThenDescending)
{
    Qel_Griglia g;
    configuraPeriodi(g);
    ASSERT_TRUE(g.RefreshView(false));
    // The row is chosen before sorting so that the check after the click can tell a row that
    // follows its record from one that keeps its position.
    g.impostaRigaCorrente(2);   // 15/03/2005, ID 12
    auto* intestazione = g.GrigliaDati()->horizontalHeader();
    auto ids = [&] {
        QVector<int> r;
        // Takes the raw key from the hidden first column through UserRole, so the order is checked
        // on records and not on formatted text.
        for (int i = 0; i < g.numeroRighe(); ++i)
            r.push_back(g.GrigliaDati()->model()->index(i, 0).data(Qt::UserRole).toInt());
        return r;
    };
    // A real mouse click on the header's viewport, a few pixels inside the Tasso section. The
    // later clicks emit the signal directly.
    QTest::mouseClick(intestazione->viewport(), Qt::LeftButton, {},
                      QPoint(intestazione->sectionViewportPosition(2) + 5, 5));
    EXPECT_EQ(g.CampoOrdinamento(), "Tasso ASC");
    EXPECT_EQ(ids(), (QVector<int>{13, 11, 12, 10}));
    EXPECT_EQ(g.ID_Array(0), 12);   // the current row follows its record

    emit intestazione->sectionClicked(2);
    EXPECT_EQ(g.CampoOrdinamento(), "Tasso DESC");
    EXPECT_EQ(ids(), (QVector<int>{10, 12, 11, 13}));
    emit intestazione->sectionClicked(2);
    EXPECT_EQ(g.CampoOrdinamento(), "Tasso ASC");
    // A different column starts again from ascending, whatever direction the previous one had.
    emit intestazione->sectionClicked(1);
    EXPECT_EQ(g.CampoOrdinamento(), "Decorrenza ASC");
    EXPECT_EQ(ids(), (QVector<int>{11, 10, 12, 13}));
}

TEST_F(Griglia, SearchFindsNumbersTextAndDates)
{
    Qel_Griglia g;
    configuraPeriodi(g);
    ASSERT_TRUE(g.RefreshView(false));
    // The text is read in the displayed notation: "1.234,5" becomes 1234.5, the rate of record 10.
    EXPECT_TRUE(g.Ricerca("1.234,5", "Tasso"));
    EXPECT_EQ(g.ID_Array(0), 10);
    EXPECT_TRUE(g.Ricerca("15/03/2005", "Decorrenza"));
    EXPECT_EQ(g.ID_Array(0), 12);
    EXPECT_TRUE(g.Ricerca("700", "Tasso", true));   // a percentage: 7
    EXPECT_EQ(g.ID_Array(0), 12);
    EXPECT_TRUE(presentatore.messaggi.isEmpty());

    // No match: the message, and the current row stays where it was.
    EXPECT_TRUE(g.Ricerca("3", "Tasso"));
    // Ricerca still returned true: its result tells whether the text made a usable criterion, not
    // whether a row matched. A failed match is reported by this message.
    ASSERT_EQ(presentatore.messaggi.size(), 1);
    EXPECT_EQ(presentatore.messaggi[0].testo, "Elemento ricercato è inesistente.");
    EXPECT_EQ(presentatore.messaggi[0].titolo, "Avviso.");
    EXPECT_EQ(presentatore.messaggi[0].stile, vbInformation);
    EXPECT_EQ(g.ID_Array(0), 12);

    // A value that is no number gives no criterion.
    EXPECT_FALSE(g.Ricerca("abc", "Tasso"));
    EXPECT_EQ(g.ID_Array(0), 12);

    Qel_Griglia testi;
    testi.setStringaSQL("SELECT ID_TassoInteresse, Descrizione FROM TassoInteresse ORDER BY Descrizione");
    ASSERT_TRUE(testi.RefreshView(false));
    // The beginning of the text is enough. Both rosa and rosso start with "ro", and the first in
    // list order wins.
    EXPECT_TRUE(testi.Ricerca("ro", "Descrizione"));
    EXPECT_EQ(testi.ElementoLista(1).toString(), "rosa");
    // Case is ignored, and the search does not move on from the current row: with rosa already
    // current it finds rosa again, not rosso.
    EXPECT_TRUE(testi.Ricerca("ROS", "Descrizione"));
    EXPECT_EQ(testi.ElementoLista(1).toString(), "rosa");
}

TEST_F(Griglia, SincroniaRereadsAndMakesTheRowCurrent)
{
    Qel_Griglia g;
    configuraPeriodi(g);
    ASSERT_TRUE(g.RefreshView(false));
    // Written straight to the archive, so the grid cannot know of the row until it reads its query
    // again.
    ASSERT_TRUE(archivio.esegui("INSERT INTO TassoDettaglio (ID_TassoDettaglio, ID_TassoInteresse, Decorrenza, Tasso) "
                                "VALUES (20, 4, '2020-01-01', 3)"));
    QSignalSpy posizione(&g, &Qel_Griglia::GetPosizione);
    ASSERT_TRUE(g.Sincronia(20));
    EXPECT_EQ(g.numeroRighe(), 5);
    EXPECT_EQ(g.ID_Array(0), 20);
    // Rereading may report the position more than once, so just the last report is compared.
    ASSERT_GE(posizione.count(), 1);
    EXPECT_EQ(posizione.last()[0].value<QVector<int32_t>>().first(), 20);

    // After a delete the list is read again and its first row becomes current.
    ASSERT_TRUE(archivio.esegui("DELETE FROM TassoDettaglio WHERE ID_TassoDettaglio = 11"));
    // Key 0 asks for no particular record. With 11 gone, the earliest date left belongs to record
    // 10, which is the first row.
    ASSERT_TRUE(g.Sincronia(0));
    EXPECT_EQ(g.numeroRighe(), 4);
    EXPECT_EQ(g.ID_Array(0), 10);
    EXPECT_TRUE(presentatore.messaggi.isEmpty());
}

TEST_F(Griglia, KeysAndClicksBecomeOperations)
{
    Qel_Griglia g;
    configuraPeriodi(g);
    ASSERT_TRUE(g.RefreshView(false));
    g.show();
    QSignalSpy modifica(&g, &Qel_Griglia::Modifica), seleziona(&g, &Qel_Griglia::Seleziona),
        elimina(&g, &Qel_Griglia::Elimina), esci(&g, &Qel_Griglia::Esci), nuovo(&g, &Qel_Griglia::Nuovo);
    QTableView* vista = g.GrigliaDati();

    // With the switches on, Enter raises Modifica, Alt+C Elimina, Alt+N Nuovo and F4 Esci, one
    // signal for each key.
    QTest::keyClick(vista, Qt::Key_Return);
    QTest::keyClick(vista, Qt::Key_C, Qt::AltModifier);
    QTest::keyClick(vista, Qt::Key_N, Qt::AltModifier);
    QTest::keyClick(vista, Qt::Key_F4);
    EXPECT_EQ(modifica.count(), 1);
    EXPECT_EQ(elimina.count(), 1);
    EXPECT_EQ(nuovo.count(), 1);
    EXPECT_EQ(esci.count(), 1);

    // Without the edit switch, Enter and a double-click select instead.
    g.setAbilitaCTRL_M(false);
    QTest::keyClick(vista, Qt::Key_Return);
    const QRect cella = vista->visualRect(vista->model()->index(0, 1));
    ASSERT_TRUE(cella.isValid());
    // A double-click reaches a widget as a single click followed by the double one. Together with
    // Enter above this must give two selections, so the single click does not count.
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, cella.center());
    QTest::mouseDClick(vista->viewport(), Qt::LeftButton, {}, cella.center());
    EXPECT_EQ(modifica.count(), 1);
    EXPECT_EQ(seleziona.count(), 2);

    // A switched-off key goes on unchanged.
    g.setAbilitaF(4, QString(), false);
    QTest::keyClick(vista, Qt::Key_F4);
    EXPECT_EQ(esci.count(), 1);
}

TEST_F(Griglia, MultipleSelectionGivesTheFirstShownColumn)
{
    Qel_Griglia g;
    configuraPeriodi(g);
    ASSERT_TRUE(g.RefreshView(false));
    QVariantList ids;
    g.GrigliaDati()->clearSelection();
    EXPECT_FALSE(g.VediIDMultiSelezione(ids));

    g.setAbilitaMultiSelezione(true);
    ASSERT_TRUE(g.RefreshView(false));
    // Taken after the refresh, because a QTableView gets a new selection model when a model is set
    // and an older pointer could be out of date.
    auto* selezione = g.GrigliaDati()->selectionModel();
    auto* m = g.GrigliaDati()->model();
    selezione->select(m->index(0, 1), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    selezione->select(m->index(2, 1), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ASSERT_TRUE(g.VediIDMultiSelezione(ids));
    // The result holds the values of the first shown column, here the dates of rows 0 and 2, and
    // not the hidden keys, despite the method's name.
    EXPECT_EQ(ids, (QVariantList{QDate(1999, 6, 1), QDate(2005, 3, 15)}));
}

TEST_F(Griglia, SommaColonna)
{
    Qel_Griglia g;
    configuraPeriodi(g);
    ASSERT_TRUE(g.RefreshView(false));
    // The keys are numbers and would add up to 46, but a hidden key column gives 0.
    EXPECT_EQ(g.SommaColonna(0).toDouble(), 0);
    EXPECT_DOUBLE_EQ(g.SommaColonna(2).toDouble(), 1234.5 + 2.25 + 7 + 0.5);
    EXPECT_EQ(g.SommaColonna(1).toDouble(), 0);   // dates are not added up
}

}  // namespace
