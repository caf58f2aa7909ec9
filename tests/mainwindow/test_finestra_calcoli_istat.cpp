// The "Calcoli ISTAT" window driven offscreen on a copy of the real archive: each tab's main
// path with the hand-checked figures of the engine's tests, a refused input, the CSV export
// and the print, from the Utilità menu of the main window too.
#include "FinestraDiProva.h"
#include "StampaTesti.h"
#include "comune/StatoProcesso.h"
#include "print/FinestraAnteprima.h"
#include "print/FormStampa.h"
#include "print/ctrlStampa.h"
#include "support/ArchivioTemporaneo.h"
#include "support/PresentatoreScript.h"
#include "support/QuandoAppare.h"
#include "ui/main/FormCalcoliIstat.h"
#include "ui/main/frmMain.h"
#include "ui/tables/StampaTabella.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Drives FormCalcoliIstat directly, without the main window. The usual path is scheda to pick a
// tab, scrivi to fill its fields and calcola to press the button, then cella and riepilogo to read
// the result table and the summary line.
class FinestraCalcoliIstat : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running without an archive.
        ASSERT_TRUE(archivio.valido());
        // The presenter comes before the window, so that a message raised while the window is
        // being built would be recorded too.
        presentatore = std::make_unique<PresentatoreScript>();
        finestra = std::make_unique<FormCalcoliIstat>();
    }
    template <typename T>
    T* figlio(const char* nome)
    {
        T* w = finestra->findChild<T*>(QLatin1String(nome));
        // A fatal assertion cannot be used in a function that returns a value, so a wrong name is
        // reported here and a null pointer returned.
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }
    void scrivi(const char* nome, const QString& testo)
    {
        QLineEdit* c = figlio<QLineEdit>(nome);
        // A field may already hold a proposed value, as txtMeseTfr does, and typed text would be
        // mixed with it.
        c->clear();
        QTest::keyClicks(c, testo);
    }
    // The result table and the summary follow the tab, so this also changes what cella and
    // riepilogo read.
    void scheda(int indice) { figlio<QTabWidget>("tabCalcoliIstat")->setCurrentIndex(indice); }
    void calcola() { QTest::mouseClick(figlio<QPushButton>("cmdCalcola"), Qt::LeftButton); }
    QString cella(int riga, int colonna)
    {
        // item() is null for a cell outside the table or never filled; the empty text then makes a
        // comparison fail instead of crashing the test.
        QTableWidgetItem* v = figlio<QTableWidget>("tblRisultati")->item(riga, colonna);
        return v ? v->text() : QString();
    }
    QString riepilogo() { return figlio<QLabel>("lblRiepilogo")->text(); }
    // Kept for a look when CORVATTO_SCHERMATE names a folder.
    void schermata(const QString& nome)
    {
        if (const QString cartella = qEnvironmentVariable("CORVATTO_SCHERMATE"); !cartella.isEmpty()) {
            // Most tests work on a hidden window, which has to be shown and laid out before its
            // picture is taken.
            finestra->show();
            QApplication::processEvents();
            finestra->grab().save(cartella + QLatin1Char('/') + nome + QStringLiteral(".png"), "PNG");
        }
    }

    // Members are destroyed in reverse order: the window goes first, then the presenter and last
    // the archive, so the window never outlives what it works on.
    ArchivioTemporaneo archivio{ArchivioTemporaneo::DatiReali};
    std::unique_ptr<PresentatoreScript> presentatore;
    std::unique_ptr<FormCalcoliIstat> finestra;
};

}  // namespace

TEST_F(FinestraCalcoliIstat, F1ApreLaGuidaDeiCalcoliIstat)
{
    finestra->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(finestra.get()));
    // A window shortcut reaches only the active window: without a window manager nobody
    // activates it for us.
    finestra->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(finestra.get()));
    // The key goes to an input field, not to the window, which shows that the shortcut works while
    // the user is typing.
    QTest::keyClick(figlio<QLineEdit>("txtMeseTfr"), Qt::Key_F1);
    ASSERT_EQ(presentatore->guide.size(), 1);
    EXPECT_EQ(presentatore->guide[0], 1300);
}

TEST_F(FinestraCalcoliIstat, TfrPropostoAllUltimoMeseECalcolato)
{
    // Read before anything is typed. The expected month is tied to the contents of the archive
    // copy, so newer data there would change it.
    EXPECT_EQ(figlio<QLineEdit>("txtMeseTfr")->text(), QStringLiteral("09/2026"));
    scrivi("txtMeseTfr", QStringLiteral("01/2026"));
    calcola();
    EXPECT_TRUE(presentatore->messaggi.isEmpty());
    EXPECT_EQ(cella(0, 0), QStringLiteral("Gennaio 2026"));
    EXPECT_EQ(cella(0, 7), QStringLiteral("0,363025"));

    // The third type works on a whole fund up to a date, with advances taken out along the way, so
    // it needs more fields than the monthly coefficient.
    figlio<QComboBox>("cmbTipoTfr")->setCurrentIndex(2);
    scrivi("txtFondo", QStringLiteral("20.000,00"));
    scrivi("txtAlTfr", QStringLiteral("20/09/2025"));
    QTableWidget* anticipi = figlio<QTableWidget>("tblAnticipi");
    // The table takes ownership of the items, so they are not deleted here.
    anticipi->setItem(0, 0, new QTableWidgetItem(QStringLiteral("10/04/2025")));
    anticipi->setItem(0, 1, new QTableWidgetItem(QStringLiteral("5.000,00")));
    calcola();
    EXPECT_TRUE(presentatore->messaggi.isEmpty());
    // The two amounts agree with each other: 20.000,00 less the advance of 5.000,00 leaves
    // 15.000,00; a revaluation of 365,33 less its 17 % tax of 62,11 adds 303,22, which makes
    // 15.303,22.
    EXPECT_TRUE(riepilogo().contains(QStringLiteral("€ 62,11"))) << qPrintable(riepilogo());
    EXPECT_TRUE(riepilogo().contains(QStringLiteral("€ 15.303,22"))) << qPrintable(riepilogo());
    EXPECT_EQ(cella(1, 0), QStringLiteral("Anticipo del 10/04/2025"));
    // The indices and the linking coefficient behind the advance's coefficient, then its revaluation.
    EXPECT_EQ(cella(1, 5), QStringLiteral("120,2"));
    EXPECT_EQ(cella(1, 6), QStringLiteral("121,4"));
    EXPECT_EQ(cella(1, 7), QStringLiteral("1,000"));
    // From 120,2 to 121,4 the index rises by 0,998 %. Three quarters of that, 0,749 %, plus 1,5 %
    // a year for three months, 0,375 %, make 1,124 %, and on 5.000,00 this gives 56,19.
    EXPECT_EQ(cella(1, 9), QStringLiteral("56,19"));
    schermata(QStringLiteral("calcoli_istat_tfr"));
}

TEST_F(FinestraCalcoliIstat, CanoneAssegnoECoefficienti)
{
    scheda(FormCalcoliIstat::kSchedaCanone);
    scrivi("txtCanone", QStringLiteral("1.000,00"));
    scrivi("txtMeseCanone", QStringLiteral("06/2025"));
    calcola();
    // From 119,5 to 121,3 the index rises by 1,506 %, rounded to 1,5 % before use. The 75 % share
    // is 1,125 %, so 1.000,00 becomes 1.011,25; without that rounding it would be 1.011,30.
    EXPECT_TRUE(riepilogo().contains(QStringLiteral("€ 1.011,25"))) << qPrintable(riepilogo());
    EXPECT_EQ(cella(0, 5), QStringLiteral("1,5"));
    schermata(QStringLiteral("calcoli_istat_canone"));

    scheda(FormCalcoliIstat::kSchedaAssegno);
    scrivi("txtImportoAssegno", QStringLiteral("500"));
    scrivi("txtDalAssegno", QStringLiteral("03/2020"));
    scrivi("txtAlAssegno", QStringLiteral("06/2025"));
    calcola();
    EXPECT_TRUE(riepilogo().contains(QStringLiteral("€ 2.730,72"))) << qPrintable(riepilogo());
    // From March 2020 to June 2025 there are six yearly periods starting in March, the last one
    // incomplete, which matches the six rows.
    EXPECT_EQ(figlio<QTableWidget>("tblRisultati")->rowCount(), 6);
    schermata(QStringLiteral("calcoli_istat_assegno"));

    scheda(FormCalcoliIstat::kSchedaCoefficienti);
    figlio<QCheckBox>("chkAnnuali")->setChecked(true);
    calcola();
    QTableWidget* tabella = figlio<QTableWidget>("tblRisultati");
    // Row 78 is read next, so the count is checked first. Seventy-nine yearly rows ending in 2025
    // begin with 1947 if no year is missing.
    ASSERT_EQ(tabella->rowCount(), 79);
    EXPECT_EQ(cella(78, 0), QStringLiteral("2025"));
    EXPECT_EQ(cella(78, 3), QStringLiteral("1,0430"));

    // Each tab keeps its own result.
    scheda(FormCalcoliIstat::kSchedaCanone);
    EXPECT_TRUE(riepilogo().contains(QStringLiteral("€ 1.011,25")));
}

TEST_F(FinestraCalcoliIstat, DatiErratiSpiegatiSenzaRisultato)
{
    scheda(FormCalcoliIstat::kSchedaCanone);
    // Text that is not a number must be refused with a message and leave the table empty, not be
    // taken as zero.
    scrivi("txtCanone", QStringLiteral("mille"));
    calcola();
    ASSERT_EQ(presentatore->messaggi.size(), 1);
    EXPECT_TRUE(presentatore->messaggi[0].testo.startsWith(QStringLiteral("Indicare il canone")));
    EXPECT_EQ(figlio<QTableWidget>("tblRisultati")->rowCount(), 0);

    scrivi("txtCanone", QStringLiteral("1.000"));
    // Both fields are now well formed, so the refusal comes from the archive, which has no index
    // for that month.
    scrivi("txtMeseCanone", QStringLiteral("12/2026"));
    calcola();
    ASSERT_EQ(presentatore->messaggi.size(), 2);
    EXPECT_TRUE(presentatore->messaggi[1].testo.contains(QStringLiteral("Dicembre 2026 non presente")));
    EXPECT_FALSE(finestra->stampa());   // nothing computed yet on this tab
}

TEST_F(FinestraCalcoliIstat, EsportaCsvEStampa)
{
    scheda(FormCalcoliIstat::kSchedaCanone);
    scrivi("txtCanone", QStringLiteral("1.000,00"));
    scrivi("txtMeseCanone", QStringLiteral("06/2025"));
    calcola();

    QTemporaryDir dir;
    const QString percorso = dir.filePath(QStringLiteral("canone.csv"));
    ASSERT_TRUE(finestra->esportaCsv(percorso));
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString csv = QString::fromUtf8(f.readAll());
    // Fields are separated by semicolons because the comma is the decimal sign, and lines end with
    // CR and LF.
    EXPECT_TRUE(csv.contains(QStringLiteral("Giugno 2024;Giugno 2025;119,5;121,3;1,000;1,5;1,125\r\n"))) << qPrintable(csv);
    // The file holds 1011,25 without the thousands point that the window shows in 1.011,25.
    EXPECT_TRUE(csv.contains(QStringLiteral("Nuovo canone;1011,25\r\n"))) << qPrintable(csv);
    // A folder that does not exist: said, not crashed.
    EXPECT_FALSE(finestra->esportaCsv(dir.filePath(QStringLiteral("manca/canone.csv"))));
    // One message for the two exports: the successful one says nothing.
    EXPECT_EQ(presentatore->messaggi.size(), 1);

    // The preview exports the same table, to XLSX as well.
    QString didascalia;
    const QString xlsx = dir.filePath(QStringLiteral("canone.xlsx"));
    gStato().gsPathApplicazione = QStringLiteral(CORVATTO_BIN_DIR);   // where the report files are
    bool esportato = false;
    // This hook takes the place of showing the print dialog to a user. The inner callback is armed
    // before the print button is pressed, because the preview appears during that click and has to
    // be closed by accept().
    gfImpostaMostraStampaTabella([&](FormStampa& f) {
        didascalia = f.windowTitle();
        quandoAppare<FinestraAnteprima>([&](FinestraAnteprima& a) {
            esportato = a.esportaXlsx(xlsx);
            a.accept();
        });
        f.pannello()->opzioneVideo()->click();
        f.pannello()->pulsanteStampa()->click();
        f.pannello()->pulsanteAnnulla()->click();
    });
    // The result is true although the dialog is finally left with Annulla, since there was a table
    // to print.
    EXPECT_TRUE(finestra->stampa());
    // The hook outlives the test and its lambda refers to local variables, so it has to be removed
    // before they disappear.
    gfImpostaMostraStampaTabella(nullptr);
    EXPECT_EQ(didascalia, QStringLiteral("Stampa Aggiornamento ISTAT del canone"));
    EXPECT_TRUE(esportato);
    EXPECT_GT(QFileInfo(xlsx).size(), 0);
}

namespace {
class MenuCalcoliIstat : public FinestraDiProva {};
}  // namespace

TEST_F(MenuCalcoliIstat, UtilitaApreLaFinestra)
{
    QAction* voce = finestra->findChild<QAction*>(QStringLiteral("mnuCalcoliIstat"));
    ASSERT_NE(voce, nullptr);
    EXPECT_TRUE(voce->isEnabled());
    QString coefficiente;
    // Armed before the menu command, which opens the window modally; reject() closes it again and
    // lets trigger() return.
    quandoAppare<FormCalcoliIstat>([&coefficiente](FormCalcoliIstat& f) {
        f.findChild<QLineEdit*>(QStringLiteral("txtMeseTfr"))->setText(QStringLiteral("01/2011"));
        // If the calculation fails, coefficiente stays empty and the comparison at the end reports
        // it.
        if (f.calcola())
            coefficiente = f.findChild<QTableWidget*>(QStringLiteral("tblRisultati"))->item(0, 7)->text();
        f.reject();
    });
    voce->trigger();
    EXPECT_EQ(coefficiente, QStringLiteral("0,421749"));
}

TEST_F(FinestraCalcoliIstat, UnDatoCambiatoTogliIlRisultato)
{
    scheda(FormCalcoliIstat::kSchedaCanone);
    scrivi("txtCanone", QStringLiteral("850,00"));
    scrivi("txtMeseCanone", QStringLiteral("06/2025"));
    calcola();
    ASSERT_GT(figlio<QTableWidget>("tblRisultati")->rowCount(), 0);
    // Another tab's result stays: only the data it was computed from count.
    scheda(FormCalcoliIstat::kSchedaCoefficienti);
    // This second result has nothing to do with the rent; the last line of the test checks that
    // its 79 rows survive the changes made on the other tab.
    figlio<QCheckBox>("chkAnnuali")->setChecked(true);
    calcola();
    scheda(FormCalcoliIstat::kSchedaCanone);

    scrivi("txtCanone", QStringLiteral("1.200,00"));   // no Calcola
    EXPECT_EQ(figlio<QTableWidget>("tblRisultati")->rowCount(), 0);
    EXPECT_TRUE(riepilogo().isEmpty()) << qPrintable(riepilogo());
    QTemporaryDir dir;
    EXPECT_FALSE(finestra->esportaCsv(dir.filePath(QStringLiteral("canone.csv"))));
    // A refused export must not leave an empty file behind.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("canone.csv"))));
    EXPECT_FALSE(finestra->stampa());
    // One message for the export and one for the print: neither refusal is silent, and clearing
    // the result said nothing.
    ASSERT_EQ(presentatore->messaggi.size(), 2);
    EXPECT_TRUE(presentatore->messaggi[0].testo.startsWith(QStringLiteral("Nessun risultato da esportare")));
    EXPECT_TRUE(presentatore->messaggi[1].testo.startsWith(QStringLiteral("Nessun risultato da stampare")));

    // A choice is data too.
    calcola();
    ASSERT_GT(figlio<QTableWidget>("tblRisultati")->rowCount(), 0);
    // Ticking a box involves no typing, yet the result no longer matches the choices and has to
    // go.
    figlio<QCheckBox>("chkBiennale")->setChecked(true);
    EXPECT_EQ(figlio<QTableWidget>("tblRisultati")->rowCount(), 0);

    scheda(FormCalcoliIstat::kSchedaCoefficienti);
    EXPECT_EQ(figlio<QTableWidget>("tblRisultati")->rowCount(), 79);
}

TEST_F(FinestraCalcoliIstat, DopoUnClicSiScriveUnImportoNuovo)
{
    // Clicks and keyboard focus behave as for a user only when the window is shown and active.
    finestra->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(finestra.get()));
    finestra->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(finestra.get()));
    scheda(FormCalcoliIstat::kSchedaCanone);
    QLineEdit* canone = figlio<QLineEdit>("txtCanone");
    canone->setText(QStringLiteral("850,00"));
    // The focus is moved elsewhere so that the following click is the one that brings it into the
    // field.
    figlio<QComboBox>("cmbQuotaCanone")->setFocus(Qt::OtherFocusReason);
    // Near the right edge a plain click would put the caret after the text and give 850,001200.
    // Getting 1200 means that the click which enters the field selects its content.
    QTest::mouseClick(canone, Qt::LeftButton, {}, QPoint(canone->width() - 3, canone->height() / 2));
    QTest::keyClicks(canone, QStringLiteral("1200"));
    EXPECT_EQ(canone->text(), QStringLiteral("1200"));
    // The second click places the caret.
    QTest::mouseClick(canone, Qt::LeftButton, {}, QPoint(canone->width() - 3, canone->height() / 2));
    // The field already has the focus, so the content is not selected again and the new keys are
    // added at the end.
    QTest::keyClicks(canone, QStringLiteral(",50"));
    EXPECT_EQ(canone->text(), QStringLiteral("1200,50"));
}
