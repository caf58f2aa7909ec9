// The main window at rest: what it shows after loading, its lists, the side panel, the
// frames of each mode, the enabling rules, the currency switch, the menus and closing.

#include "FinestraDiProva.h"

#include "comune/StatoProcesso.h"
#include "archive/DatiRiferimento.h"
#include "fieldctl/Qel_TextBox.h"
#include "ui/main/PannelloModi.h"
#include "ui/main/ctrlSelezionaTassoInteresse.h"
#include "ui/main/frmAbout.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using FinestraPrincipale = FinestraDiProva;

namespace {

// The texts in list order, so one comparison covers the number of items, their wording and their
// order.
QStringList testiDi(const QComboBox* l)
{
    QStringList t;
    for (int i = 0; i < l->count(); ++i)
        t << l->itemText(i);
    return t;
}

// The codes stored with the items, in list order. An item without a code reads as 0, the same as
// an item whose code is 0.
QList<int> codiciDi(const QComboBox* l)
{
    QList<int> c;
    for (int i = 0; i < l->count(); ++i)
        c << l->itemData(i).toInt();
    return c;
}

// The order matters: it is the order from top to bottom in the window, and the test of the modes
// checks the vertical positions by walking through this list.
const QStringList kTuttiIFrame = {QStringLiteral("frameIndiceRivalutazione"), QStringLiteral("frameRivalutazioneInteresse"),
                                  QStringLiteral("frameRivalutazioneParziale"), QStringLiteral("frameDurataAnno"),
                                  QStringLiteral("frameAnatocismo"),            QStringLiteral("frameMaggiorDanno"),
                                  QStringLiteral("frameTassoInteresse"),        QStringLiteral("frameCapitaleFinale"),
                                  QStringLiteral("frameRisultato"),             QStringLiteral("frameDettaglio")};

}  // namespace

// Checks the window before anything is touched. The other tests start from this state, for example
// from mode 0, euro, two decimals and no calculated figures.
TEST_F(FinestraPrincipale, AllAvvioModoZeroInEuroConLaDidascaliaCorvatto)
{
    // The title is the bare program name, with nothing added for mode or currency.
    EXPECT_EQ(finestra->windowTitle(), QStringLiteral("Corvatto"));
    // Resizable, never below the size that shows every control.
    EXPECT_NE(finestra->minimumSize(), finestra->maximumSize());
    // These are lower bounds for the minimum size; the window may ask for more.
    EXPECT_GE(finestra->minimumWidth(), 960);
    EXPECT_GE(finestra->minimumHeight(), 600);
    EXPECT_TRUE(finestra->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(finestra->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(finestra->modo(), 0);
    EXPECT_TRUE(finestra->euro());
    // The number of decimals is global state, not a property of the window, and has to agree with
    // the currency shown.
    EXPECT_EQ(gStato().giDecimali, 2);
    EXPECT_EQ(finestra->property("helpContext").toInt(), 100);
    EXPECT_EQ(etichetta(QStringLiteral("pnlStatoTitolo"))->text(), QStringLiteral("Stato:"));
    EXPECT_EQ(etichetta(QStringLiteral("pnlStato"))->text(), QStringLiteral("Pronto"));
    EXPECT_EQ(etichetta(QStringLiteral("pnlValuta"))->text(), QStringLiteral("Valuta: EURO"));
    EXPECT_EQ(etichetta(QStringLiteral("pnlValuta"))->toolTip(), QStringLiteral("Identifica la valuta impostata"));
    EXPECT_EQ(etichetta(QStringLiteral("pnlData"))->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(etichetta(QStringLiteral("lblSimboloValuta%1").arg(i))->text(), QStringLiteral("€"));
    // An empty date is not an empty text: the slashes stay, with blanks in place of two, two and
    // four digits.
    EXPECT_EQ(testoCampo(QStringLiteral("cntDecorrenza")), QStringLiteral("  /  /    "));
    EXPECT_EQ(testoCampo(QStringLiteral("cntCapitale")), QStringLiteral("0,00"));
    EXPECT_EQ(testoCampo(QStringLiteral("cntRisultato2")), QStringLiteral("0,00"));
    // Result fields are output, so the user cannot type in them.
    EXPECT_TRUE(campo(QStringLiteral("cntRisultato0"))->Bloccato());
    // isHidden() tells whether the widget itself was hidden; isVisible() would also be false
    // because of a hidden parent.
    EXPECT_TRUE(figlio<QWidget>(QStringLiteral("frameDettaglio"))->isHidden());
    EXPECT_TRUE(etichetta(QStringLiteral("lblNonMaggiorDanno"))->isHidden());
    EXPECT_EQ(etichetta(QStringLiteral("lblNonMaggiorDanno"))->text(),
              QStringLiteral("* Maggior Danno incalcolabile, Indice non presente in archivio"));
    EXPECT_FALSE(finestra->risultatiValidi());
    EXPECT_EQ(finestra->tassoSelezionato(), 0);
    // The rate field stays disabled although an option for the rate is already chosen, because no
    // interest is asked for yet.
    EXPECT_FALSE(campo(QStringLiteral("cntTassoImposto"))->Abilitato());
    EXPECT_TRUE(figlio<QRadioButton>(QStringLiteral("optRivalutazioneInteresse0"))->isChecked());
    EXPECT_TRUE(figlio<QCheckBox>(QStringLiteral("chkTransazionePost2012"))->isHidden());
    schermata(QStringLiteral("avvio"));
}

// Codes and positions are compared separately, because they differ in some lists: in the length of
// the year, item 1 has code 365.
TEST_F(FinestraPrincipale, ListeConTestiCodiciEVocePredefinita)
{
    // testi and codici run in parallel, one entry per item. predefinita is a position in the list,
    // not a code.
    struct Attesa {
        const char* nome;
        QStringList testi;
        QList<int> codici;
        int predefinita;
    };
    const Attesa attese[] = {
        {"cmbIndiceRivalutazione", {QStringLiteral("Costo vita"), QStringLiteral("Scala mobile")}, {1, 2}, 0},
        {"cmbRivalutazioneInteresse",
         {QStringLiteral("Non calcolare l'interesse"), QStringLiteral("Sul capitale rivalutato mensilmente"),
          QStringLiteral("Sul capitale rivalutato annualmente"), QStringLiteral("Sul capitale rivalutato con indice medio"),
          QStringLiteral("Sul capitale totalmente rivalutato")},
         {1, 2, 3, 4, 5},
         0},
        {"cmbDurataAnno",
         {QStringLiteral("360 giorni - Anno Commerciale"), QStringLiteral("365 giorni - Anno Civile"),
          QStringLiteral("365/366 giorni - Anno Civile con bisestili")},
         {360, 365, 366},
         1},
        {"cmbAnatocismo",
         {QStringLiteral("Non Calcolato"), QStringLiteral("Capitalizzazione Trimestrale"),
          QStringLiteral("Capitalizzazione Semestrale"), QStringLiteral("Capitalizzazione Annuale")},
         {0, 1, 2, 3},
         0},
        {"cmbMaggiorDanno",
         {QStringLiteral("Non Calcolato"), QStringLiteral("Su indice Costo Vita"), QStringLiteral("Su indice Scala Mobile"),
          QStringLiteral("Rendimento titoli di Stato ≤ 12 mesi (Cass. S.U. 19499/2008)")},
         {0, 1, 2, 3},
         0},
    };
    for (const Attesa& a : attese) {
        const QComboBox* l = lista(QString::fromLatin1(a.nome));
        ASSERT_NE(l, nullptr);
        // These lists offer a fixed choice. The fixed rate is left out here, since a rate can also
        // be typed into it.
        EXPECT_FALSE(l->isEditable()) << a.nome;
        EXPECT_EQ(testiDi(l), a.testi) << a.nome;
        EXPECT_EQ(codiciDi(l), a.codici) << a.nome;
        EXPECT_EQ(l->currentIndex(), a.predefinita) << a.nome;
    }

    const QComboBox* parziale = lista(QStringLiteral("cmbCalcoloRivalutazioneParziale"));
    // From 0 to 100 % in steps of one, so the position is the percentage itself and the default 75
    // % is item 75.
    ASSERT_EQ(parziale->count(), 101);
    EXPECT_EQ(parziale->itemText(0), QStringLiteral(" 0 %"));
    EXPECT_EQ(parziale->itemText(100), QStringLiteral(" 100 %"));
    EXPECT_EQ(parziale->currentText(), QStringLiteral(" 75 %"));
    EXPECT_FALSE(parziale->isEnabled()) << "the box is unticked";

    const QComboBox* fisso = lista(QStringLiteral("cmbTassoInteresse"));
    // From 0 to 100 % in steps of 0,25: 100 / 0,25 = 400 steps, and one more item for zero.
    ASSERT_EQ(fisso->count(), 401);
    EXPECT_EQ(fisso->itemText(0), QStringLiteral(" 0,00%"));
    EXPECT_EQ(fisso->itemText(1), QStringLiteral(" 0,25%"));
    EXPECT_EQ(fisso->itemText(400), QStringLiteral(" 100,00%"));
    // The code is the rate in hundredths of a percent, so 100,00 % is 10000.
    EXPECT_EQ(fisso->itemData(400).toInt(), 10000);
    // Item 20 is 20 × 0,25 = 5,00 %, stored as 500.
    EXPECT_EQ(fisso->currentIndex(), 20);
    EXPECT_EQ(fisso->currentText(), QStringLiteral(" 5,00%"));
    EXPECT_EQ(fisso->currentData().toInt(), 500);
}

// Goes through the modes in one window and compares each frame with the table, so a frame left
// over from the mode before is found too.
TEST_F(FinestraPrincipale, OgniModoMostraISuoiFrameENascondeGliAltri)
{
    // The position in the array is the mode. The inverse calculation, mode 3, is the one without
    // the frame of the results: it has the frame of the final capital instead.
    const QStringList perModo[4] = {
        {QStringLiteral("frameIndiceRivalutazione"), QStringLiteral("frameRivalutazioneInteresse"),
         QStringLiteral("frameRivalutazioneParziale"), QStringLiteral("frameRisultato")},
        {QStringLiteral("frameDurataAnno"), QStringLiteral("frameAnatocismo"), QStringLiteral("frameMaggiorDanno"),
         QStringLiteral("frameRisultato")},
        {QStringLiteral("frameDurataAnno"), QStringLiteral("frameAnatocismo"), QStringLiteral("frameMaggiorDanno"),
         QStringLiteral("frameTassoInteresse"), QStringLiteral("frameRisultato")},
        {QStringLiteral("frameDurataAnno"), QStringLiteral("frameAnatocismo"), QStringLiteral("frameCapitaleFinale")},
    };
    // The window starts in mode 0, so that mode comes last: it is then checked as a mode returned
    // to, not as the state after loading.
    for (int modo : {1, 2, 3, 0}) {
        premiModo(modo);
        EXPECT_EQ(finestra->modo(), modo);
        // Starts below zero, so a first frame at the very top still passes.
        int yPrecedente = -1;
        for (const QString& nome : kTuttiIFrame) {
            QWidget* f = figlio<QWidget>(nome);
            const bool atteso = perModo[modo].contains(nome);
            // isVisible() is right here: a frame expected on screen also needs its parents to be
            // shown.
            EXPECT_EQ(f->isVisible(), atteso) << qPrintable(nome) << " mode " << modo;
            // The detail frame is the exception to the table: it is enabled in mode 0 although it
            // is still hidden, and disabled in the others.
            const bool abilitato = nome == QLatin1String("frameDettaglio") ? modo == 0 : atteso;
            EXPECT_EQ(f->isEnabled(), abilitato) << qPrintable(nome) << " mode " << modo;
            if (atteso) {
                // Only the shown frames are compared, each with the last one shown, so hidden
                // frames between them do not matter.
                EXPECT_GT(f->y(), yPrecedente) << qPrintable(nome) << " stands below the previous frame";
                yPrecedente = f->y();
            }
        }
        // The detail frame waits for a revaluation.
        EXPECT_TRUE(figlio<QWidget>(QStringLiteral("frameDettaglio"))->isHidden());
        schermata(QStringLiteral("modo%1_vuoto").arg(modo));
    }
}

// The panel works like an accordion. Buttons up to the chosen one stand at the top, the later ones
// at the bottom, and the icons fill the gap. In mode 1, buttons 0 and 1 are at the top, 2 and 3 at
// the bottom, with the icons below button 1.
TEST_F(FinestraPrincipale, IlPannelloLateraleTieneLeIconeSottoIlModoScelto)
{
    auto* pannello = figlio<PannelloModi>(QStringLiteral("pannelloModi"));
    for (int s : {0, 1, 2, 3}) {
        premiModo(s);
        for (int i = 0; i < 4; ++i) {
            QPushButton* b = pannello->cmdScelta(i);
            EXPECT_EQ(b->font().bold(), i == s) << "button " << i << " mode " << s;
            if (i > 0 && i <= s) {
                // bottom() of a QRect is its last row of pixels, top + height - 1. The next button
                // therefore starts one further on, with no gap and no overlap.
                EXPECT_EQ(b->y(), pannello->cmdScelta(i - 1)->geometry().bottom() + 1) << "stacked from the top";
            }
        }
        EXPECT_EQ(pannello->cmdScelta(0)->y(), 0);
        // Buttons after the selected one stack at the bottom edge.
        if (s < 3) {
            // Here too the last row of pixels is meant, so the button touches the lower edge of
            // the panel.
            EXPECT_EQ(pannello->cmdScelta(3)->geometry().bottom(), pannello->height() - 1);
        }
        // Each button is compared with the one after it, so the loop stops before the last, whose
        // place was checked above. In modes 2 and 3 there is no pair left to compare.
        for (int i = s + 1; i < 3; ++i) {
            EXPECT_EQ(pannello->cmdScelta(i)->geometry().bottom() + 1, pannello->cmdScelta(i + 1)->y());
        }
        // The icons follow right under the selected button, one under the other.
        const int sottoScelto = pannello->cmdScelta(s)->geometry().bottom();
        EXPECT_GT(pannello->pctOpzione(0)->y(), sottoScelto);
        // The first icon has to stay close to its button: a gap of 20 pixels or more fails.
        EXPECT_LT(pannello->pctOpzione(0)->y(), sottoScelto + 20);
        EXPECT_GT(pannello->pctOpzione(1)->y(), pannello->pctOpzione(0)->geometry().bottom());
        EXPECT_GT(pannello->pctOpzione(2)->y(), pannello->pctOpzione(1)->geometry().bottom());
        // In mode 3 no button follows the icons, so there is nothing they could run into.
        if (s < 3) {
            EXPECT_LT(pannello->pctOpzione(2)->geometry().bottom(), pannello->cmdScelta(s + 1)->y());
        }
    }
    // Tooltips and captions do not depend on the mode, so one look after the loop is enough.
    EXPECT_EQ(pannello->pctOpzione(0)->toolTip(), QStringLiteral("Calcola"));
    EXPECT_EQ(pannello->pctOpzione(1)->toolTip(), QStringLiteral("Stampa"));
    EXPECT_EQ(pannello->pctOpzione(2)->toolTip(), QStringLiteral("https://www.corvatto.it/"));
    EXPECT_EQ(pannello->pctOpzione(0)->cursor().shape(), Qt::PointingHandCursor);
    const QStringList captions = {QStringLiteral("Rivalutazione"), QStringLiteral("Interesse Legale"),
                                  QStringLiteral("Interesse Convenzionale"), QStringLiteral("Calcolo Inverso")};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pannello->cmdScelta(i)->text(), captions[i]);
}

// The captions follow the list that governs the second line: the interest in mode 0, the further
// damage in modes 1 and 2. Item 0 means not calculated, which disables the second line and
// shortens the caption of the total.
TEST_F(FinestraPrincipale, DidascalieDeiRisultatiESecondaRiga)
{
    // lista names the list to set and voce the item in it; secondaRiga tells whether the second
    // line of the results is enabled.
    struct Caso {
        int modo;
        const char* lista;
        int voce;
        QStringList didascalie;
        bool secondaRiga;
    };
    const Caso casi[] = {
        {0, "cmbRivalutazioneInteresse", 0,
         {QStringLiteral("Rivalutazione"), QStringLiteral("Interessi"), QStringLiteral("Capitale Rivalutato")}, false},
        {0, "cmbRivalutazioneInteresse", 2,
         {QStringLiteral("Rivalutazione"), QStringLiteral("Interessi"), QStringLiteral("Capitale Rivalutato + Interessi")}, true},
        {1, "cmbMaggiorDanno", 0,
         {QStringLiteral("Interessi"), QStringLiteral("Maggior Danno"), QStringLiteral("Capitale + Interessi")}, false},
        {2, "cmbMaggiorDanno", 1,
         {QStringLiteral("Interessi"), QStringLiteral("Maggior Danno"), QStringLiteral("Capitale+Interessi+Maggior Danno")}, true},
        {1, "cmbMaggiorDanno", 2,
         {QStringLiteral("Interessi"), QStringLiteral("Maggior Danno"), QStringLiteral("Capitale+Interessi+Maggior Danno")}, true},
    };
    for (const Caso& c : casi) {
        // The mode comes first, so the list is changed while the mode it belongs to is active.
        premiModo(c.modo);
        lista(QString::fromLatin1(c.lista))->setCurrentIndex(c.voce);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(etichetta(QStringLiteral("lblRisultato%1").arg(i))->text(), c.didascalie[i]) << c.modo << " " << c.voce;
        // Label, currency symbol and field of the line have to switch together. The symbols are
        // numbered differently: symbol 2 stands beside result 1.
        EXPECT_EQ(etichetta(QStringLiteral("lblRisultato1"))->isEnabled(), c.secondaRiga);
        EXPECT_EQ(etichetta(QStringLiteral("lblSimboloValuta2"))->isEnabled(), c.secondaRiga);
        EXPECT_EQ(campo(QStringLiteral("cntRisultato1"))->Abilitato(), c.secondaRiga);
    }
    // The inverse calculation keeps the captions and never enables the second line.
    premiModo(2);
    // Enables the second line in mode 2 on purpose, so that mode 3 has something to switch off.
    lista(QStringLiteral("cmbMaggiorDanno"))->setCurrentIndex(1);
    premiModo(3);
    // The long caption from mode 2 is still there, because mode 3 does not rewrite it.
    EXPECT_EQ(etichetta(QStringLiteral("lblRisultato2"))->text(), QStringLiteral("Capitale+Interessi+Maggior Danno"));
    EXPECT_FALSE(campo(QStringLiteral("cntRisultato1"))->Abilitato());
}

// The rate field needs two conditions at once: interest is calculated, and the fixed rate is
// chosen. Each is switched on and off here while the other stays as it is.
TEST_F(FinestraPrincipale, TassoImpostoSoloConInteresseEFisso)
{
    auto* legale = figlio<QRadioButton>(QStringLiteral("optRivalutazioneInteresse0"));
    auto* fisso = figlio<QRadioButton>(QStringLiteral("optRivalutazioneInteresse1"));
    Qel_TextBox* tasso = campo(QStringLiteral("cntTassoImposto"));
    EXPECT_FALSE(legale->isEnabled());
    EXPECT_FALSE(fisso->isEnabled());
    scegli(QStringLiteral("cmbRivalutazioneInteresse"), QStringLiteral("Sul capitale rivalutato mensilmente"));
    EXPECT_TRUE(legale->isEnabled());
    EXPECT_TRUE(fisso->isEnabled());
    // The interest is on, but the legal rate is still the chosen option.
    EXPECT_FALSE(tasso->Abilitato());
    // Clicks near the left edge at half height, where the round mark is. The default click goes to
    // the centre of the widget, which can lie beyond the text when the widget is wide, and a radio
    // button ignores it there.
    QTest::mouseClick(fisso, Qt::LeftButton, {}, QPoint(5, fisso->height() / 2));
    EXPECT_TRUE(fisso->isChecked());
    EXPECT_TRUE(tasso->Abilitato());
    QTest::mouseClick(legale, Qt::LeftButton, {}, QPoint(5, legale->height() / 2));
    EXPECT_FALSE(tasso->Abilitato());
    // The fixed rate is chosen again, so that switching the interest off is what disables the
    // field in the next step.
    QTest::mouseClick(fisso, Qt::LeftButton, {}, QPoint(5, fisso->height() / 2));
    scegli(QStringLiteral("cmbRivalutazioneInteresse"), QStringLiteral("Non calcolare l'interesse"));
    EXPECT_FALSE(tasso->Abilitato());
    EXPECT_FALSE(fisso->isEnabled());
}

// The box enables its list and disables it again, so both directions of the click are checked.
TEST_F(FinestraPrincipale, RivalutazioneParzialeAbilitaLaLista)
{
    auto* casella = figlio<QCheckBox>(QStringLiteral("chkCalcoloRivalutazioneParziale"));
    QComboBox* percentuale = lista(QStringLiteral("cmbCalcoloRivalutazioneParziale"));
    EXPECT_FALSE(percentuale->isEnabled());
    // Aimed at the box mark at the left edge, since a click beyond the caption would not toggle
    // it.
    QTest::mouseClick(casella, Qt::LeftButton, {}, QPoint(5, casella->height() / 2));
    EXPECT_TRUE(casella->isChecked());
    EXPECT_TRUE(percentuale->isEnabled());
    QTest::mouseClick(casella, Qt::LeftButton, {}, QPoint(5, casella->height() / 2));
    EXPECT_FALSE(percentuale->isEnabled());
}

// Entering mode 2 selects the fixed-rate type by itself. The list of fixed rates and the box for
// the later regime then follow the type: the first is shown for a fixed rate, the second for late
// payment.
TEST_F(FinestraPrincipale, ModoConvenzionalePreselezionaIlTassoFisso)
{
    premiModo(2);
    ctrlSelezionaTassoInteresse* selettore = finestra->selettoreTassi();
    EXPECT_EQ(selettore->TassoInteresse(), DescrizioniTassi::kFisso);
    // The window's own ID has to follow the selector, not just the text in the list.
    EXPECT_EQ(finestra->tassoSelezionato(), gStato().glIdTassoFisso);
    QComboBox* fisso = lista(QStringLiteral("cmbTassoInteresse"));
    EXPECT_TRUE(fisso->isVisible());
    EXPECT_EQ(fisso->currentText(), QStringLiteral(" 5,00%"));
    auto* dopo2012 = figlio<QCheckBox>(QStringLiteral("chkTransazionePost2012"));
    EXPECT_FALSE(dopo2012->isVisible());

    // A late-payment type shows and ticks the box and hides the fixed rates.
    QComboBox* tipi = selettore->cmbTassoInteresse();
    tipi->setCurrentIndex(tipi->findText(DescrizioniTassi::kMoratori));
    EXPECT_TRUE(dopo2012->isVisible());
    EXPECT_TRUE(dopo2012->isEnabled());
    // Ticked by the choice of the type, without a click.
    EXPECT_TRUE(dopo2012->isChecked());
    EXPECT_FALSE(fisso->isVisible());
    schermata(QStringLiteral("modo2_moratori"));

    // Every mode click unticks it.
    premiModo(1);
    premiModo(2);
    EXPECT_FALSE(dopo2012->isChecked());
}

// Converts two amounts to lire and back at 1936,27 lire per euro. The round trip has to give the
// typed amounts again, although lire have no decimals.
TEST_F(FinestraPrincipale, CambioValutaConverteAndataERitorno)
{
    digita(QStringLiteral("cntCapitale"), QStringLiteral("1000"));
    ASSERT_EQ(testoCampo(QStringLiteral("cntCapitale")), QStringLiteral("1.000,00"));
    // The final capital belongs to the inverse calculation, so its mode is opened before typing.
    // The conversion has to reach the first capital as well.
    premiModo(3);
    digita(QStringLiteral("cntCapitaleFinale"), QStringLiteral("50"));
    finestra->mnuLire()->trigger();
    EXPECT_FALSE(finestra->euro());
    EXPECT_TRUE(finestra->mnuLire()->isChecked());
    EXPECT_FALSE(finestra->mnuEuro()->isChecked());
    // 1000 × 1936,27 = 1.936.270, without a remainder.
    EXPECT_EQ(testoCampo(QStringLiteral("cntCapitale")), QStringLiteral("1.936.270"));
    // 50 × 1936,27 = 96.813,5, which is rounded up to whole lire.
    EXPECT_EQ(testoCampo(QStringLiteral("cntCapitaleFinale")), QStringLiteral("96.814"));
    EXPECT_EQ(testoCampo(QStringLiteral("cntRisultato0")), QStringLiteral("0"));
    EXPECT_EQ(gStato().giDecimali, 0);
    EXPECT_EQ(campo(QStringLiteral("cntCapitale"))->MaxDecimale(), 0);
    // Amounts in lire are longer, so the field takes 13 characters instead of the 11 it has in
    // euro.
    EXPECT_EQ(campo(QStringLiteral("cntCapitale"))->MaxLunghezza(), 13);
    EXPECT_EQ(campo(QStringLiteral("cntRisultato2"))->MaxLunghezza(), 14);
    EXPECT_EQ(etichetta(QStringLiteral("pnlValuta"))->text(), QStringLiteral("Valuta: LIRE"));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(etichetta(QStringLiteral("lblSimboloValuta%1").arg(i))->text(), QStringLiteral("L."));

    // Lire again changes nothing.
    finestra->mnuLire()->trigger();
    EXPECT_EQ(testoCampo(QStringLiteral("cntCapitale")), QStringLiteral("1.936.270"));

    finestra->mnuEuro()->trigger();
    EXPECT_TRUE(finestra->euro());
    EXPECT_EQ(testoCampo(QStringLiteral("cntCapitale")), QStringLiteral("1.000,00"));
    // 96.814 / 1936,27 = 50,0003, so the half lira added by the rounding disappears again at two
    // decimals.
    EXPECT_EQ(testoCampo(QStringLiteral("cntCapitaleFinale")), QStringLiteral("50,00"));
    EXPECT_EQ(testoCampo(QStringLiteral("cntRisultato0")), QStringLiteral("0,00"));
    EXPECT_EQ(campo(QStringLiteral("cntCapitale"))->MaxLunghezza(), 11);
    EXPECT_EQ(gStato().giDecimali, 2);
    EXPECT_EQ(etichetta(QStringLiteral("pnlValuta"))->text(), QStringLiteral("Valuta: EURO"));
    // The same guard in the other direction: a second division would turn 1.000,00 into 0,52.
    finestra->mnuEuro()->trigger();
    EXPECT_EQ(testoCampo(QStringLiteral("cntCapitale")), QStringLiteral("1.000,00"));
    EXPECT_TRUE(finestra->mnuEuro()->isChecked());
}

// Checks the entries with their state, the place of the separators, and how an entry that is
// disabled gets its action.
TEST_F(FinestraPrincipale, MenuConTutteLeVociEQuelleAltruiSpente)
{
    QStringList titoli;
    for (QAction* a : finestra->menuBar()->actions())
        titoli << a->text();
    // The extra parentheses keep the commas of the list from being read as separate arguments of
    // the macro.
    EXPECT_EQ(titoli, (QStringList{QStringLiteral("&File"), QStringLiteral("&Calcolo"), QStringLiteral("&Utilità"),
                                   QStringLiteral("&Tabelle"), QStringLiteral("?")}));
    // attiva is the state right after loading, before a handler is attached through collegaMenu().
    struct Voce {
        QAction* azione;
        const char* testo;
        bool attiva;
    };
    const Voce voci[] = {
        {finestra->mnuPratiche(), "  &Pratiche", false},
        {finestra->mnuImpostaStampante(), "  Imposta &Stampante", false},
        {finestra->mnuEsci(), "  &Esci", true},
        {finestra->mnuEuro(), "  &Euro", true},
        {finestra->mnuLire(), "  &Lire", true},
        {finestra->mnuAggiornamentoAutomatico(), "  &Automatico", false},
        {finestra->mnuAggiornamentoManuale(), "  &Manuale", false},
        {finestra->mnuIndiciCostoVita(), "  &Costo Vita", false},
        {finestra->mnuIndiciScalaMobile(), "  &Scala Mobile", false},
        {finestra->mnuRaccordoCostoVita(), "  &Costo Vita", false},
        {finestra->mnuRaccordoScalaMobile(), "  &Scala Mobile", false},
        {finestra->mnuTassoInteresse(), "  &Tasso Interesse", false},
        {finestra->mnuGuida(), "&Guida", false},
        {finestra->mnuInformazioni(), "&Informazioni su ....", true},
    };
    for (const Voce& v : voci) {
        ASSERT_NE(v.azione, nullptr) << v.testo;
        // The text is compared as stored, with the leading blanks and the ampersand that marks the
        // shortcut letter.
        EXPECT_EQ(v.azione->text(), QString::fromUtf8(v.testo));
        EXPECT_EQ(v.azione->isEnabled(), v.attiva) << v.testo;
    }
    for (QAction* a : {finestra->mnuImpostaStampante(), finestra->mnuEsci(), finestra->mnuGuida(), finestra->mnuInformazioni()})
        EXPECT_FALSE(a->icon().isNull()) << qPrintable(a->text());

    // The options of every calculation (currency, rounding) together; separators after them,
    // before "Calcoli ISTAT" and before "Tasso Interesse"; the updates (the rates file, the
    // ISTAT indices) side by side.
    const QList<QAction*> utilita = finestra->findChild<QMenu*>(QStringLiteral("mnuUtilita"))->actions();
    // Separators are actions too and count towards the seven. The positions read below depend on
    // this number, so a different one stops the test.
    ASSERT_EQ(utilita.size(), 7);
    // An entry that opens a submenu holds it in menu(), so the submenu is recognised by comparing
    // the pointers.
    EXPECT_EQ(utilita[1]->menu(), finestra->findChild<QMenu*>(QStringLiteral("mnuArrotondamento")));
    EXPECT_TRUE(utilita[2]->isSeparator());
    EXPECT_EQ(utilita[4]->objectName(), QStringLiteral("mnuAggiornamentoIndici"));
    EXPECT_TRUE(utilita[5]->isSeparator());
    EXPECT_EQ(utilita[6]->objectName(), QStringLiteral("mnuCalcoliIstat"));
    const QList<QAction*> tabelle = finestra->findChild<QMenu*>(QStringLiteral("mnuTabelle"))->actions();
    ASSERT_EQ(tabelle.size(), 4);
    EXPECT_TRUE(tabelle[2]->isSeparator());

    int chiamate = 0;
    // collegaMenu() does two things, both checked here: it enables the entry and connects the
    // handler. The window is not needed for it, only the action.
    frmMain::collegaMenu(finestra->mnuTassoInteresse(), [&chiamate] { ++chiamate; });
    EXPECT_TRUE(finestra->mnuTassoInteresse()->isEnabled());
    finestra->mnuTassoInteresse()->trigger();
    // Exactly one call per click; a handler connected twice would give two.
    EXPECT_EQ(chiamate, 1);
}

TEST_F(FinestraPrincipale, InformazioniApreLaFinestraModale)
{
    bool aperta = false;
    // Set before the menu is triggered, because the modal window keeps trigger() from returning.
    // The timer fires inside the event loop of that window, where it can look at the window and
    // close it.
    QTimer::singleShot(0, [&aperta] {
        auto* f = qobject_cast<frmAbout*>(QApplication::activeModalWidget());
        // The cast gives null for another window or for none, so the flag is true only for the
        // expected one.
        aperta = f != nullptr;
        if (f)
            f->accept();
    });
    finestra->mnuInformazioni()->trigger();
    EXPECT_TRUE(aperta);
}

// Takes both ways out: the menu entry with the answer no, then close() with the answer yes. The
// answers are queued beforehand, as the question comes up during the call.
TEST_F(FinestraPrincipale, UscitaChiedeConfermaENoLasciaAperto)
{
    presentatore->risposte.enqueue(vbNo);
    finestra->mnuEsci()->trigger();
    ASSERT_EQ(presentatore->messaggi.size(), 1);
    EXPECT_EQ(presentatore->messaggi[0].testo, QStringLiteral("Avviso !!!\nConfermi l'uscita ?"));
    EXPECT_EQ(presentatore->messaggi[0].stile, 36);
    EXPECT_TRUE(finestra->isVisible());

    presentatore->risposte.enqueue(vbYes);
    // close() returns true only if the window accepted the event, so the answer yes has gone
    // through.
    EXPECT_TRUE(finestra->close());
    EXPECT_FALSE(finestra->isVisible());
}

// Deciding whether to reload is left to a flag in the global state; the selector does not compare
// itself with the archive.
TEST_F(FinestraPrincipale, DopoLaManutenzioneTassiIlSelettoreSiRicaricaSoloSeServe)
{
    QComboBox* tipi = finestra->selettoreTassi()->cmbTassoInteresse();
    // Counted before the insertion, so the test does not depend on how many types the archive
    // holds.
    const int prima = tipi->count();
    // Written directly to the archive, so the selector has no way of knowing about the new type
    // yet.
    ASSERT_TRUE(archivio->esegui(QStringLiteral("INSERT INTO TassoInteresse (Descrizione) VALUES ('Accordo tra le parti')")));

    // Rate types unchanged: nothing is reloaded.
    gStato().gbRicaricaTassiInteresse = false;
    finestra->aggiornaSelettoreTassi();
    // The archive already has one more type, so an unchanged count proves that nothing was read.
    EXPECT_EQ(tipi->count(), prima);

    // Changed: the new type shows at once and the fixed-rate type is chosen again.
    gStato().gbRicaricaTassiInteresse = true;
    finestra->aggiornaSelettoreTassi();
    // One more, not twice as many: the list has to be emptied before it is filled again.
    EXPECT_EQ(tipi->count(), prima + 1);
    EXPECT_GE(tipi->findText(QStringLiteral("Accordo tra le parti")), 0);
    EXPECT_EQ(finestra->selettoreTassi()->TassoInteresse(), DescrizioniTassi::kFisso);
    // Filling the list again could leave the window with the ID of an earlier selection, so the ID
    // is checked along with the text.
    EXPECT_EQ(finestra->tassoSelezionato(), gStato().glIdTassoFisso);
}
