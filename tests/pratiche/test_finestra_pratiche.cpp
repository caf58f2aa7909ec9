// The "Pratiche" window offscreen on a copy of the real archive: movements typed in the
// grid's date and amount fields, the calculation, saving and reopening, duplicate and
// delete with confirmation, the print read back from a real PDF and the CSV read back.
//
// The case used throughout, on the real legal rates (5 % in 2023, 2,5 % in 2024):
//   credit 10.000,00 on 31/12/2022, payment 1.000,00 on 30/06/2023, calculation at 31/12/2024.
//   31/12/2022 - 30/06/2023: 181 days, 10.000 x 5 x 181 / 36.500 = 247,945 -> 247,95
//   payment: 247,95 to the interest, 752,05 to the capital -> 9.247,95
//   30/06/2023 - 31/12/2023: 184 days, 9.247,95 x 5 x 184 / 36.500 = 233,098 -> 233,10
//   31/12/2023 - 31/12/2024: 366 days, 9.247,95 x 2,5 x 366 / 36.500 = 231,831 -> 231,83
//   due: 9.247,95 + 233,10 + 231,83 = 9.712,88

#include "../print/SupportoStampa.h"
#include "comune/Helpers.h"
#include "comune/StatoProcesso.h"
#include "archive/DBConnectionMaster.h"
#include "dati/ArchivioPratiche.h"
#include "fieldctl/Qel_TextBox.h"
#include "print/FormStampa.h"
#include "print/StampaPratica.h"
#include "support/ArchivioTemporaneo.h"
#include "support/PresentatoreScript.h"
#include "support/QuandoAppare.h"
#include "ui/pratiche/FormPratiche.h"
#include "ui/pratiche/GrigliaMovimenti.h"
#include "ui/pratiche/RiquadroNatura.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Drives the window through the widgets a user touches: helpers find buttons by object name, type
// keys into the formatted fields and open the grid's cell editors. Typed data goes from the fields
// to the grid's movements, then to the result, and from there to the archive tables, the print
// tables, the PDF or the CSV, where the tests read it back. Messages and confirmations are
// collected by the scripted presenter, so a test queues its replies before the action that asks.
// The figures stay valid only until something changes, so a test calculates again after reopening
// a case.
class FinestraPratiche : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An ASSERT that fails in SetUp also skips the test body, so no test runs with a missing
        // archive or a null window.
        ASSERT_TRUE(archivio.valido());
        gStato().gsPathApplicazione = cartellaReport();
        // Built here and not as a member initialiser, so that the archive is checked and the
        // report folder set before the window exists.
        finestra = std::make_unique<FormPratiche>();
        finestra->show();
        // show() only asks for the window; the wait ends once the window system has exposed it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(finestra.get()));
    }

    // Destroys the window while the archive and the presenter, members of the fixture, still
    // exist.
    void TearDown() override { finestra.reset(); }

    // Types into the cell as a user does: the cell's editor is the field library's field.
    void digitaCella(int riga, int colonna, const QString& testo)
    {
        // Row and column are zero based, and the row must already exist: callers click an add
        // button first.
        GrigliaMovimenti* g = finestra->griglia();
        g->setCurrentCell(riga, colonna);
        if (!g->indexWidget(g->model()->index(riga, colonna)))   // a new row opens its date at once
            g->editItem(g->item(riga, colonna));
        // Lets pending events run, so that the editor is in place before it is looked up.
        QApplication::processEvents();
        // The cast gives null both when no editor opened and when the editor is of another class,
        // so the check below covers the two cases.
        auto* campo = qobject_cast<Qel_TextBox*>(g->indexWidget(g->model()->index(riga, colonna)));
        // In a helper, ASSERT leaves only the helper: the failure is recorded, but the calling
        // test goes on with its next line.
        ASSERT_NE(campo, nullptr) << "la cella non si modifica con un campo formattato";
        campo->SetFocusSeleziona();
        QTest::keyClicks(campo->txtCampo(), testo);
        // Ends the edit here, so that a caller can go to another cell or read movimenti() straight
        // away.
        g->confermaModifica();
        QApplication::processEvents();
    }

    // For the date fields outside the grid. Dates are typed as bare digits, day, month and year:
    // 31122024 stands for 31/12/2024.
    void scriviData(Qel_TextBox* campo, const QString& testo)
    {
        campo->SetFocusSeleziona();
        QTest::keyClicks(campo->txtCampo(), testo);
    }

    // Looks the button up by object name, so renaming a widget breaks the tests that use it.
    // click() runs the connected slots before it returns, but does nothing on a disabled button,
    // and that is not reported here.
    void clic(const char* nome)
    {
        auto* b = finestra->findChild<QPushButton*>(QString::fromLatin1(nome));
        ASSERT_NE(b, nullptr) << nome;
        b->click();
        QApplication::processEvents();
    }

    // Leaves the case typed but neither calculated nor saved, so each test chooses the next step.
    // It needs an empty grid, because it takes the credit to be row 0 and the payment row 1.
    void compilaCaso()
    {
        finestra->campoNome()->setText(QStringLiteral("Fornitura Rossi"));
        clic("cmdAggiungiCredito");
        digitaCella(0, GrigliaMovimenti::kData, QStringLiteral("31122022"));
        digitaCella(0, GrigliaMovimenti::kImporto, QStringLiteral("10000"));
        clic("cmdAggiungiAcconto");
        digitaCella(1, GrigliaMovimenti::kData, QStringLiteral("30062023"));
        digitaCella(1, GrigliaMovimenti::kImporto, QStringLiteral("1000"));
        scriviData(finestra->campoCalcoloAl(), QStringLiteral("31122024"));
    }

    // Counts through the program's own connection, so it sees what the window has stored in the
    // archive.
    int righe(const QString& tabella) { return conta(DBConnectionMaster(), tabella); }
    // The print tables are the process's own, not the archive's.
    int righeStampa(const QString& tabella) { return conta(DBConnectionMaster(DBConnectionMaster::TabelleDiStampa{}), tabella); }
    // Taking the connection as an rvalue reference lets both callers pass a temporary, which lives
    // until the call ends and so outlasts the recordset opened on it. The table name is joined to
    // the SQL as it is, so pass only fixed names.
    static int conta(DBConnectionMaster&& db, const QString& tabella)
    {
        auto rs = db.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM ") + tabella);
        // -1 tells a query that did not open from a table with no rows, so a test expecting 0
        // cannot pass on a failed query.
        return rs->aperto() ? rs->Fields(0).valore().toInt() : -1;
    }

    // Members are built in this order and destroyed in reverse, so the archive is there before the
    // presenter and the window, and goes last.
    ArchivioTemporaneo archivio{ArchivioTemporaneo::DatiReali};
    PresentatoreScript presentatore;
    // Null until SetUp; a test may replace it to simulate a new start of the window on the same
    // archive.
    std::unique_ptr<FormPratiche> finestra;
    // Holds the PDF and CSV files; QTemporaryDir deletes the folder with its contents when the
    // fixture is destroyed.
    QTemporaryDir cartella;
};

}  // namespace

TEST_F(FinestraPratiche, F1ApreLaGuidaDellePratiche)
{
    // A window shortcut reaches only the active window: without a window manager nobody
    // activates it for us.
    finestra->activateWindow();
    // activateWindow() is only a request, so the key must wait until the window is really active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(finestra.get()));
    finestra->campoNome()->setFocus();
    QTest::keyClick(finestra->campoNome(), Qt::Key_F1);
    // The size is asserted first because the next line reads element 0.
    ASSERT_EQ(presentatore.guide.size(), 1);
    EXPECT_EQ(presentatore.guide[0], 1200);
}

TEST_F(FinestraPratiche, MovimentiDigitatiNeiCampiECalcolo)
{
    compilaCaso();
    // Reads back parsed values, not cell text: the keys 31122022 must have become a real date and
    // 10000 a number.
    const QVector<MovimentoPratica> m = finestra->griglia()->movimenti();
    ASSERT_EQ(m.size(), 2);
    EXPECT_EQ(m[0].data, QDate(2022, 12, 31));
    EXPECT_EQ(m[0].importo, 10000);
    EXPECT_EQ(m[1].tipo, TipoMovimento::Acconto);
    // The cell shows the amount with thousands separator and two decimals, although only the
    // digits 10000 were typed.
    EXPECT_EQ(finestra->griglia()->item(0, GrigliaMovimenti::kImporto)->text(), QStringLiteral("10.000,00"));

    clic("cmdCalcola");
    // value(0) gives an empty message when there is none, so building the failure text cannot go
    // out of range.
    ASSERT_TRUE(finestra->risultatiValidi()) << qPrintable(presentatore.messaggi.value(0).testo);
    EXPECT_EQ(finestra->risultatoTotale()->text(), QStringLiteral("€ 9.712,88"));
    // Only the interest covered by the payment appears here, not the 233,10 and 231,83 that accrue
    // after it.
    EXPECT_EQ(finestra->findChild<QLabel*>(QStringLiteral("lblTotale2"))->text(), QStringLiteral("€ 247,95"));
    // The detail: credit, segment, payment, two segments.
    QTableWidget* d = finestra->dettaglio();
    // Row 0 is the credit, 1 the segment to 30/06/2023, 2 the payment, 3 and 4 the segments to the
    // end of 2023 and of 2024. Below, columns 9 and 10 of row 2 are the payment's split and column
    // 8 of row 3 is a segment's interest.
    ASSERT_EQ(d->rowCount(), 5);
    EXPECT_EQ(d->item(2, 9)->text(), QStringLiteral("247,95"));
    EXPECT_EQ(d->item(2, 10)->text(), QStringLiteral("752,05"));
    EXPECT_EQ(d->item(3, 8)->text(), QStringLiteral("233,10"));
    EXPECT_TRUE(presentatore.messaggi.isEmpty());
    // With CORVATTO_SCHERMATE set to a folder, a picture of the window goes there.
    if (const QString schermate = qEnvironmentVariable("CORVATTO_SCHERMATE"); !schermate.isEmpty())
        finestra->grab().save(QDir(schermate).filePath(QStringLiteral("pratiche.png")));

    // Any change clears the figures: they always belong to what is on screen.
    finestra->listaImputazione()->setCurrentIndex(1);
    // The flag and the label are checked separately, so an old total cannot stay on screen after
    // the result is marked as no longer valid.
    EXPECT_FALSE(finestra->risultatiValidi());
    EXPECT_TRUE(finestra->risultatoTotale()->text().isEmpty());
}

TEST_F(FinestraPratiche, UnAccontoPrimaDiOgniCreditoERifiutatoConIlSuoNumero)
{
    // The payment is the only movement, so no credit can come before it.
    clic("cmdAggiungiAcconto");
    digitaCella(0, GrigliaMovimenti::kData, QStringLiteral("01012024"));
    digitaCella(0, GrigliaMovimenti::kImporto, QStringLiteral("50"));
    scriviData(finestra->campoCalcoloAl(), QStringLiteral("31122024"));
    clic("cmdCalcola");
    EXPECT_FALSE(finestra->risultatiValidi());
    // One message only: the refusal must not be followed by others. The text counts movements from
    // 1, so grid row 0 is "n. 1".
    ASSERT_EQ(presentatore.messaggi.size(), 1);
    EXPECT_TRUE(presentatore.messaggi[0].testo.contains(
        QStringLiteral("Movimento n. 1 (acconto del 01/01/2024): un acconto non può precedere ogni credito.")));
}

TEST_F(FinestraPratiche, SalvataRiapertaDaGliStessiRisultati)
{
    compilaCaso();
    // Sets the text directly, with its separators, instead of typing keys. This date and the leap
    // year box are filled so that the reopened case has options to restore besides its movements.
    finestra->campoDomanda()->setTesto(QStringLiteral("15/03/2024"));
    finestra->casellaBisestili()->setChecked(true);
    clic("cmdCalcola");
    ASSERT_TRUE(finestra->risultatiValidi());
    // Copied as text now, because the window that shows it is replaced further down.
    const QString totale = finestra->risultatoTotale()->text();
    clic("cmdSalva");
    EXPECT_FALSE(finestra->modificata());
    // One row for the case and one for each of its two movements; the counts also rely on the
    // archive starting with no saved cases.
    EXPECT_EQ(righe(QStringLiteral("Pratica")), 1);
    EXPECT_EQ(righe(QStringLiteral("PraticaMovimento")), 2);

    // A new window on the same archive: the list has it, and it computes the same figures.
    finestra = std::make_unique<FormPratiche>();
    // The assignment builds the new window before it destroys the old one, so nothing can be
    // carried over except through the archive.
    finestra->show();
    ASSERT_EQ(finestra->elenco()->count(), 1);
    EXPECT_EQ(finestra->elenco()->item(0)->text(), QStringLiteral("Fornitura Rossi"));
    // The argument is the position in the list, here the only case.
    ASSERT_TRUE(finestra->apri(0));
    EXPECT_EQ(finestra->campoNome()->text(), QStringLiteral("Fornitura Rossi"));
    EXPECT_EQ(finestra->campoDomanda()->Testo(), QStringLiteral("15/03/2024"));
    EXPECT_TRUE(finestra->casellaBisestili()->isChecked());
    // Opening restores the input, and the total is then computed afresh from it, so a field lost
    // in saving would show up as a different total or a failed check above.
    clic("cmdCalcola");
    ASSERT_TRUE(finestra->risultatiValidi());
    EXPECT_EQ(finestra->risultatoTotale()->text(), totale);
    EXPECT_TRUE(presentatore.messaggi.isEmpty());
}

TEST_F(FinestraPratiche, DuplicaEdEliminaConConferma)
{
    compilaCaso();
    clic("cmdSalva");
    ASSERT_EQ(finestra->elenco()->count(), 1);
    // The copy is stored at once, without a click on save: the list and the table counts grow
    // straight after this call.
    finestra->duplica();
    ASSERT_EQ(finestra->elenco()->count(), 2);
    // The copy becomes the open case, so the deletions below act on it and not on the original.
    EXPECT_EQ(finestra->campoNome()->text(), QStringLiteral("Fornitura Rossi (copia)"));
    EXPECT_EQ(finestra->griglia()->rowCount(), 2);
    // Two cases with two movements each.
    EXPECT_EQ(righe(QStringLiteral("PraticaMovimento")), 4);

    // No: nothing is deleted.
    presentatore.risposte.enqueue(vbNo);
    // The reply is queued before the call because the question is asked and answered inside it.
    finestra->elimina();
    ASSERT_EQ(presentatore.messaggi.size(), 1);
    EXPECT_TRUE(presentatore.messaggi[0].testo.contains(QStringLiteral("Eliminare la pratica \"Fornitura Rossi (copia)\"")));
    EXPECT_EQ(presentatore.messaggi[0].stile, vbYesNoQuestion);
    EXPECT_EQ(finestra->elenco()->count(), 2);

    presentatore.risposte.enqueue(vbYes);
    finestra->elimina();
    // The list goes from two cases to one, and the movements from four to two: deleting a case
    // takes its own movements along and leaves those of the original.
    EXPECT_EQ(finestra->elenco()->count(), 1);
    EXPECT_EQ(righe(QStringLiteral("Pratica")), 1);
    EXPECT_EQ(righe(QStringLiteral("PraticaMovimento")), 2);
    // After the deletion the form is empty and does not move on to the case that remains.
    EXPECT_TRUE(finestra->campoNome()->text().isEmpty());
}

TEST_F(FinestraPratiche, UnaPraticaSenzaNomeNonSiSalva)
{
    clic("cmdAggiungiCredito");
    // The row has a date but no amount, yet the single message expected below is about the name.
    digitaCella(0, GrigliaMovimenti::kData, QStringLiteral("31122022"));
    clic("cmdSalva");
    ASSERT_EQ(presentatore.messaggi.size(), 1);
    EXPECT_TRUE(presentatore.messaggi[0].testo.contains(QStringLiteral("Inserire il nome della pratica.")));
    EXPECT_EQ(righe(QStringLiteral("Pratica")), 0);
}

// The print goes through the print window on the report "rptPratica.rpt"; the PDF of that
// report, read back, holds every figure needed to recompute the calculation by hand.
TEST_F(FinestraPratiche, ProspettoDiCalcoloLettoDalPdf)
{
    compilaCaso();
    clic("cmdCalcola");
    ASSERT_TRUE(finestra->risultatiValidi());
    QStringList report;
    QVector<FormulaReport> formule;
    // Set up before stampa(), which brings the print window up. The handler notes the report name
    // and the formulas, then closes the window so that the test can go on. It writes to locals by
    // reference, which stay alive until the test ends.
    quandoAppare<FormStampa>([&report, &formule](FormStampa& f) {
        report = f.driver().NomiReport();
        // With no formulas, value_or supplies an empty collection and the loop does nothing.
        for (const clsFormuleReport& formula : f.ObjCollFormule().value_or(CollezioneFormule{}))
            formule.append({formula.NomeFormula(), formula.TestoFormula()});
        f.close();
    });
    finestra->stampa();
    EXPECT_EQ(report, QStringList{QStringLiteral("rptPratica.rpt")});
    // One print row for each of the five rows of the detail: credit, payment and three segments.
    EXPECT_EQ(righeStampa(QStringLiteral("Stampa_PraticaRiga")), 5);

    const QString pdf = cartella.filePath(QStringLiteral("pratica.pdf"));
    // Uses the formulas taken from the print window, so the PDF carries the headings and totals
    // the window was given and not values made up by the test.
    ASSERT_TRUE(reportInPdf(gfReportPratica(), formule, pdf));
    if (const QString schermate = qEnvironmentVariable("CORVATTO_SCHERMATE"); !schermate.isEmpty())
        QFile::copy(pdf, QDir(schermate).filePath(QStringLiteral("prospetto.pdf")));
    // simplified() turns each run of spaces and line breaks into one space, so a table row can be
    // matched as one string whatever the gaps between its columns.
    const QString testo = testoPdf(pdf).simplified();
    // The strings hold characters outside ASCII, such as the euro sign, hence fromUtf8. In "366
    // 365" the first number is the days of the segment and the second the days of the year used as
    // divisor: the leap year box is not ticked here, so 2024 is divided by 365 too.
    for (const char* atteso :
         {"Prospetto di calcolo", "Pratica: Fornitura Rossi", "calcolo al 31/12/2024",
          "Interesse legale (art. 1284 c.1 c.c.)", "Art. 1194: prima agli interessi",
          "31/12/2022 30/06/2023 181 365 € 10.000,00 5,00 € 247,95 Interesse legale",
          "Acconto n. 2: € 1.000,00 – agli interessi € 247,95, al capitale € 752,05",
          "residuo al 30/06/2023: capitale € 9.247,95, interessi € 0,00",
          "30/06/2023 31/12/2023 184 365 € 9.247,95 5,00 € 233,10",
          "31/12/2023 31/12/2024 366 365 € 9.247,95 2,50 € 231,83",
          "Totale dovuto (capitale e interessi residui) € 9.712,88", "Regole applicate", "art. 1194 c.c.",
          "Tassi e fonti", "tassi legali dell'archivio", "Emesso il", "Luogo e data:", "Firma:", "Importi in Euro"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\n" << testo.toStdString();
}

TEST_F(FinestraPratiche, DettaglioEsportatoInCsvEdRiletto)
{
    compilaCaso();
    clic("cmdCalcola");
    ASSERT_TRUE(finestra->risultatiValidi());
    const QString percorso = cartella.filePath(QStringLiteral("dettaglio"));
    // Stands in for the file dialog, which would block the test. The path is captured by value, so
    // the window holds its own copy.
    finestra->chiediFileCsv = [percorso](QWidget*) { return percorso; };
    ASSERT_TRUE(finestra->esportaCsv());

    // The chosen name had no extension: the export must have added .csv.
    QFile f(percorso + QStringLiteral(".csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray dati = f.readAll();
    // The file must open with the three bytes of the UTF-8 byte order mark; mid(3) then drops them
    // so that they do not end up in the first heading.
    ASSERT_TRUE(dati.startsWith("\xEF\xBB\xBF"));
    const QStringList linee = QString::fromUtf8(dati.mid(3)).split(QStringLiteral("\r\n"));
    // Fields are split by semicolons because the comma is the decimal sign. The check covers only
    // the first nine headings.
    EXPECT_TRUE(linee[0].startsWith(QStringLiteral("Dal / Data;Al;Giorni;Riga;Descrizione;Importo;Capitale;Tasso %;Interessi")));
    // Amounts are written without thousands separators, 10000,00 and not 10.000,00 as in the
    // window. Fields that do not apply to a credit stay empty but keep their semicolons, so the
    // columns line up.
    EXPECT_EQ(linee[1], QStringLiteral("31/12/2022;;;Credito n. 1;;10000,00;;;;;;10000,00;0,00;0,00"));
    EXPECT_EQ(linee[2], QStringLiteral("31/12/2022;30/06/2023;181;Interessi;Interesse legale;;10000,00;5,00;247,95;;;10000,00;247,95;0,00"));
    // The payment is written as a negative amount. The last fields are what remains after the row:
    // 10000,00 - 752,05 = 9247,95 of capital, while the 247,95 of interest open on the line before
    // goes back to 0,00.
    EXPECT_EQ(linee[3], QStringLiteral("30/06/2023;;;Acconto n. 2;;-1000,00;;;;247,95;752,05;9247,95;0,00;0,00"));
    // Searched for anywhere in the file, so lines may be added before the total without breaking
    // the test.
    EXPECT_TRUE(linee.contains(QStringLiteral("Totale dovuto;9712,88")));
}

// Labour credits: the nature shows its own fields only; the helper adds a run of monthly
// credits (day 31 on the last day of shorter months, the thirteenth in December) the user
// can edit; the figures, the totals' names, and the same figures after saving and reopening.
TEST_F(FinestraPratiche, CreditiDiLavoroConCreditiPeriodici)
{
    RiquadroNatura* n = finestra->riquadroNatura();
    QWidget* lavoro = n->findChild<QWidget*>(QStringLiteral("pnlLavoro"));
    QWidget* valore = n->findChild<QWidget*>(QStringLiteral("pnlValore"));
    // isVisible() is true only if the parents are shown too, so these checks depend on the show()
    // in SetUp.
    EXPECT_FALSE(lavoro->isVisible());
    EXPECT_FALSE(valore->isVisible());
    // Chosen by the value stored with the entry, so the order of the list does not matter. A
    // missing entry would give -1 and clear the selection, and the check on the panel would then
    // fail.
    n->listaNatura()->setCurrentIndex(n->listaNatura()->findData(static_cast<int>(NaturaPratica::Lavoro)));
    EXPECT_TRUE(lavoro->isVisible());
    EXPECT_FALSE(valore->isVisible());

    finestra->campoNome()->setText(QStringLiteral("Rossi c. Alfa"));
    n->campoDalMese()->setText(QStringLiteral("11/2023"));
    n->campoAlMese()->setText(QStringLiteral("02/2024"));
    n->campoImportoPeriodico()->SetFocusSeleziona();
    QTest::keyClicks(n->campoImportoPeriodico()->txtCampo(), QStringLiteral("1000"));
    n->campoGiorno()->setValue(31);
    n->casellaTredicesima()->setChecked(true);
    clic("cmdAggiungiPeriodici");
    const QVector<MovimentoPratica> m = finestra->griglia()->movimenti();
    // Four months, November to February, plus one thirteenth.
    ASSERT_EQ(m.size(), 5) << qPrintable(presentatore.messaggi.value(0).testo);
    // Day 31 becomes 30 in November and 29 in February 2024, a leap year. 31/12/2023 appears
    // twice: the December credit first, then the thirteenth at index 2.
    const QVector<QDate> date{QDate(2023, 11, 30), QDate(2023, 12, 31), QDate(2023, 12, 31), QDate(2024, 1, 31), QDate(2024, 2, 29)};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(m[i].data, date[i]) << i;
        EXPECT_EQ(m[i].importo, 1000) << i;
        EXPECT_EQ(m[i].tipo, TipoMovimento::Credito) << i;
    }
    EXPECT_EQ(m[2].descrizione, QStringLiteral("Tredicesima 2023"));
    EXPECT_TRUE(finestra->modificata());

    scriviData(finestra->campoCalcoloAl(), QStringLiteral("31122024"));
    clic("cmdCalcola");
    ASSERT_TRUE(finestra->risultatiValidi()) << qPrintable(presentatore.messaggi.value(0).testo);
    // Kept as a copy, to be compared with the result after saving and reopening.
    const RisultatoPratica x = finestra->risultato();
    EXPECT_EQ(x.capitale, 5000);
    // The interest depends on the rates in the archive, so only its sign and the sum below are
    // checked, not a fixed figure.
    EXPECT_GT(x.interessiMaturati, 0);
    EXPECT_EQ(x.totaleDovuto, x.capitale + x.rivalutazione + x.interessiMaturati);
    const QStringList totali = finestra->totaliMostrati();
    EXPECT_EQ(totali[0], QStringLiteral("Capitale € 5.000,00"));
    EXPECT_TRUE(totali[1].startsWith(QStringLiteral("Rivalutazione € ")));
    EXPECT_EQ(totali[4], QStringLiteral("Totale dovuto € ") + gfFormattaEsatto(x.totaleDovuto, 2));
    QTableWidget* d = finestra->dettaglio();
    // The meaning of a column depends on the nature of the case: column 10 is "Raccordo" here,
    // while in a money case it holds the part of a payment that goes to the capital.
    EXPECT_EQ(d->horizontalHeaderItem(6)->text(), QStringLiteral("Indice iniziale"));
    EXPECT_EQ(d->horizontalHeaderItem(7)->text(), QStringLiteral("Base indice iniziale"));
    EXPECT_EQ(d->horizontalHeaderItem(10)->text(), QStringLiteral("Raccordo"));
    EXPECT_EQ(d->horizontalHeaderItem(11)->text(), QStringLiteral("Coefficiente"));

    ASSERT_TRUE(finestra->salva());
    finestra->nuova();
    // nuova() must put the nature back to its default; otherwise the check after apri(0) could
    // pass on a value left over in the window.
    EXPECT_EQ(n->natura(), NaturaPratica::Denaro);
    ASSERT_TRUE(finestra->apri(0));
    EXPECT_EQ(n->natura(), NaturaPratica::Lavoro);
    EXPECT_EQ(finestra->griglia()->movimenti().size(), 5);
    clic("cmdCalcola");
    ASSERT_TRUE(finestra->risultatiValidi());
    EXPECT_EQ(finestra->risultato().totaleDovuto, x.totaleDovuto);
    EXPECT_TRUE(presentatore.messaggi.isEmpty());
    if (const QString schermate = qEnvironmentVariable("CORVATTO_SCHERMATE"); !schermate.isEmpty())
        finestra->grab().save(QDir(schermate).filePath(QStringLiteral("pratiche-lavoro.png")));
}

// The helper refuses a run that ends before it starts, saying why, and adds nothing.
TEST_F(FinestraPratiche, CreditiPeriodiciRifiutati)
{
    RiquadroNatura* n = finestra->riquadroNatura();
    n->listaNatura()->setCurrentIndex(n->listaNatura()->findData(static_cast<int>(NaturaPratica::Lavoro)));
    n->campoDalMese()->setText(QStringLiteral("03/2024"));
    n->campoAlMese()->setText(QStringLiteral("01/2024"));
    n->campoImportoPeriodico()->SetFocusSeleziona();
    QTest::keyClicks(n->campoImportoPeriodico()->txtCampo(), QStringLiteral("1000"));
    clic("cmdAggiungiPeriodici");
    ASSERT_EQ(presentatore.messaggi.size(), 1);
    EXPECT_TRUE(presentatore.messaggi[0].testo.contains(QStringLiteral("il mese finale (01/2024) precede quello iniziale (03/2024)")));
    // The whole run is refused: not even the starting month is added.
    EXPECT_TRUE(finestra->griglia()->movimenti().isEmpty());
}

// A debt of value typed in the window: a missing date of the fact is refused naming it; then
// the calculation, and the "Prospetto di calcolo" of its own report read back from the PDF.
TEST_F(FinestraPratiche, DebitoDiValoreEProspettoLettoDalPdf)
{
    RiquadroNatura* n = finestra->riquadroNatura();
    n->listaNatura()->setCurrentIndex(n->listaNatura()->findData(static_cast<int>(NaturaPratica::Valore)));
    finestra->campoNome()->setText(QStringLiteral("Sinistro Bianchi"));
    n->campoDanno()->SetFocusSeleziona();
    QTest::keyClicks(n->campoDanno()->txtCampo(), QStringLiteral("100000"));
    // The date the values refer to is given but the date of the fact is left empty, which is the
    // one omission under test.
    scriviData(n->campoValoriAl(), QStringLiteral("01012024"));
    scriviData(finestra->campoCalcoloAl(), QStringLiteral("31122024"));
    clic("cmdCalcola");
    ASSERT_EQ(presentatore.messaggi.size(), 1);
    EXPECT_TRUE(presentatore.messaggi[0].testo.contains(QStringLiteral("Data del fatto non valida.")));
    EXPECT_FALSE(finestra->risultatiValidi());

    scriviData(n->campoDataFatto(), QStringLiteral("15052019"));
    // Adds the judgment date, which gives the result its intermediate total, checked below as
    // totaleSentenza.
    scriviData(n->campoSentenza(), QStringLiteral("30062024"));
    clic("cmdCalcola");
    // The refusal above is still message 0, so a new one would be at index 1.
    ASSERT_TRUE(finestra->risultatiValidi()) << qPrintable(presentatore.messaggi.value(1).testo);
    const RisultatoPratica x = finestra->risultato();
    EXPECT_EQ(x.natura, NaturaPratica::Valore);
    EXPECT_GT(x.totaleSentenza, 0);
    // The capital shown is not the 100.000 typed but that sum brought back to the date of the
    // fact: 100.000 / 1,162, about 86.058.
    EXPECT_EQ(finestra->totaliMostrati()[0], QStringLiteral("Capitale al fatto € ") + gfFormattaEsatto(x.capitale, 2));

    QStringList report;
    QVector<FormulaReport> formule;
    quandoAppare<FormStampa>([&report, &formule](FormStampa& f) {
        report = f.driver().NomiReport();
        for (const clsFormuleReport& formula : f.ObjCollFormule().value_or(CollezioneFormule{}))
            formule.append({formula.NomeFormula(), formula.TestoFormula()});
        f.close();
    });
    finestra->stampa();
    // A debt of value prints on a report of its own, not on the "rptPratica.rpt" of a money case.
    EXPECT_EQ(report, QStringList{QStringLiteral("rptPraticaRivalutata.rpt")});
    const QString pdf = cartella.filePath(QStringLiteral("valore.pdf"));
    // The nature passed here must match the open case, so that the PDF is made from the same
    // report the window has just used.
    ASSERT_TRUE(reportInPdf(gfReportPratica(NaturaPratica::Valore), formule, pdf));
    if (const QString schermate = qEnvironmentVariable("CORVATTO_SCHERMATE"); !schermate.isEmpty()) {
        QFile::copy(pdf, QDir(schermate).filePath(QStringLiteral("prospetto-valore.pdf")));
        finestra->grab().save(QDir(schermate).filePath(QStringLiteral("pratiche-valore.png")));
    }
    const QString testo = testoPdf(pdf).simplified();
    // Amounts that follow from indices and rates are formatted from the result, so the PDF is
    // compared with the calculation itself; the typed data and the 1,162 coefficient are fixed
    // text.
    for (const QString& atteso :
         {QStringLiteral("Pratica: Sinistro Bianchi – Debito di valore (risarcimento del danno)"),
          QStringLiteral("Danno di € 100.000,00 ai valori del 01/01/2024, data del fatto 15/05/2019"),
          QStringLiteral("Cass. S.U. 1712/1995"), QStringLiteral("art. 1282 c.c."),
          QStringLiteral("Danno ai valori del 01/01/2024: € 100.000,00 / 1,162"),
          QStringLiteral("= € ") + gfFormattaEsatto(x.capitale, 2) + QStringLiteral(" alla data del fatto"),
          QStringLiteral("Sentenza del 30/06/2024"), QStringLiteral("Indice iniziale"),
          QStringLiteral("Totale alla sentenza € ") + gfFormattaEsatto(x.totaleSentenza, 2),
          QStringLiteral("Totale dovuto € ") + gfFormattaEsatto(x.totaleDovuto, 2), QStringLiteral("Tassi e fonti")})
        EXPECT_TRUE(testo.contains(atteso)) << atteso.toStdString() << "\n" << testo.toStdString();
}
