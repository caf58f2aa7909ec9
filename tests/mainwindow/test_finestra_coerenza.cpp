// What the main window shows and prints is what was computed: every change after a
// calculation clears its figures, the print states the options of the figures, a run the
// user did not ask for asks nothing, a typed fixed rate is used as typed, the regime of a
// late-payment type is the one shown, and the period detail is on screen.

#include "FinestraDiProva.h"

#include "../print/SupportoStampa.h"
#include "comune/Helpers.h"
#include "comune/StatoProcesso.h"
#include "archive/DatiRiferimento.h"
#include "engine/BusinessRoulesManager.h"
#include "fieldctl/Qel_TextBox.h"
#include "print/FormPersonalizzazioneStampa.h"
#include "print/FormStampa.h"
#include "print/ctrlStampa.h"
#include "ui/main/TabellaDettaglio.h"
#include "ui/main/ctrlSelezionaTassoInteresse.h"
#include "support/QuandoAppare.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>

namespace {

// Fixture for the tests below. It adds to the base window fixture a calculation that has to
// succeed and a print whose text can be read back. The test framework builds a new fixture object
// for each test, so neither the window state nor the folder passes from one test to the next.
class Coerenza : public FinestraDiProva {
protected:
    // The base goes first, so whatever it stores in the global state cannot replace the report
    // folder set here.
    void SetUp() override
    {
        FinestraDiProva::SetUp();
        gStato().gsPathApplicazione = cartellaReport();
    }
    // The whole message list has to be empty after the press, so a message left from an earlier
    // step fails here too; callers that may have caused one clear the list first. A failed ASSERT
    // leaves this helper, not the test that called it.
    void calcola()
    {
        premiIcona(QStringLiteral("Calcola"));
        ASSERT_TRUE(presentatore->messaggi.isEmpty()) << qPrintable(ultimoMessaggio());
        ASSERT_TRUE(finestra->risultatiValidi());
    }
    // Prints the last calculation into a PDF and returns its text.
    QString stampaInPdf()
    {
        const QString pdf = cartella.filePath(QStringLiteral("calcolo.pdf"));
        // A PDF from an earlier print in the same test would otherwise be taken for the result of
        // this one.
        QFile::remove(pdf);
        // Both handlers are in place before the action that opens their window: the outer one
        // before the icon is pressed, the inner one before the options are confirmed. They run
        // later, so they hold the path by value.
        quandoAppare<FormPersonalizzazioneStampa>([pdf](FormPersonalizzazioneStampa& f) {
            quandoAppare<FormStampa>([pdf](FormStampa& s) {
                // The name is set before the print is started. With a name ending in .pdf,
                // QPrinter writes a PDF file instead of using a device.
                s.stampante().setOutputFileName(pdf);
                s.pannello()->opzioneStampante()->click();
                s.pannello()->pulsanteStampa()->click();
                s.pannello()->pulsanteAnnulla()->click();
            });
            f.pulsanteConferma()->click();
        });
        premiIcona(QStringLiteral("Stampa"));
        // Without a file the text is empty, so a caller that looks for a figure in it fails at its
        // own check.
        return QFile::exists(pdf) ? testoPdf(pdf) : QString();
    }
    // Removed with its contents when the fixture is destroyed.
    QTemporaryDir cartella;
};

// One row of the table of changes. prepara brings the window to the state the change starts from
// and runs before the calculation; cambia is the change itself and runs after it. nome goes into
// the trace, to tell which row failed.
struct Modifica {
    const char* nome;
    int modo;
    std::function<void()> prepara;
    std::function<void()> cambia;
};

}  // namespace

// Each row calculates, changes one thing and then looks in three places: the window's validity
// flag, the print data and the figure on screen. Pressing print afterwards has to give a message
// and no file.
TEST_F(Coerenza, OgniModificaDopoIlCalcoloAzzeraIRisultatiELaStampaNonLiContraddice)
{
    // A lambda that does nothing, not an empty std::function: the loop calls prepara without
    // asking, and calling an empty one throws.
    const auto nulla = [] {};
    const Modifica modifiche[] = {
        {"anatocismo", 1, nulla, [this] { scegli(QStringLiteral("cmbAnatocismo"), QStringLiteral("Capitalizzazione Annuale")); }},
        {"durata anno", 1, nulla, [this] { scegli(QStringLiteral("cmbDurataAnno"), QStringLiteral("360 giorni - Anno Commerciale")); }},
        {"maggior danno", 1, nulla, [this] { lista(QStringLiteral("cmbMaggiorDanno"))->setCurrentIndex(1); }},
        {"tasso fisso dall'elenco", 2, nulla, [this] { scegli(QStringLiteral("cmbTassoInteresse"), QStringLiteral(" 2,25%")); }},
        {"tasso fisso scritto", 2, nulla,
         [this] {
             QLineEdit* riga = lista(QStringLiteral("cmbTassoInteresse"))->lineEdit();
             // With the whole text selected the first key replaces it; otherwise the digits would
             // be inserted into the rate already there.
             riga->selectAll();
             QTest::keyClicks(riga, QStringLiteral("7,35"));
         }},
        {"tipo di tasso", 2, nulla,
         [this] {
             QComboBox* tipi = finestra->selettoreTassi()->cmbTassoInteresse();
             tipi->setCurrentIndex(tipi->findText(DescrizioniTassi::kBce));
         }},
        {"regime dopo il 2012", 2,
         [this] {
             // The box of the regime comes with the late-payment types, so such a type has to be
             // chosen before the box can be clicked.
             QComboBox* tipi = finestra->selettoreTassi()->cmbTassoInteresse();
             tipi->setCurrentIndex(tipi->findText(DescrizioniTassi::kMoratori));
         },
         [this] { figlio<QCheckBox>(QStringLiteral("chkTransazionePost2012"))->click(); }},
        {"montante", 3, [this] { digita(QStringLiteral("cntCapitaleFinale"), QStringLiteral("1200")); },
         [this] { digita(QStringLiteral("cntCapitaleFinale"), QStringLiteral("1300")); }},
        {"interesse fisso nella rivalutazione", 0,
         [this] { lista(QStringLiteral("cmbRivalutazioneInteresse"))->setCurrentIndex(1); },
         [this] { figlio<QRadioButton>(QStringLiteral("optRivalutazioneInteresse1"))->click(); }},
        {"percentuale della rivalutazione parziale", 0,
         [this] {
             // The rows share one window and the row before this chose item 1, so the interest is
             // set back to none here.
             lista(QStringLiteral("cmbRivalutazioneInteresse"))->setCurrentIndex(0);
             // The click enables the percentage list, which starts at 75 %. Choosing item 0
             // afterwards is therefore a real change, from 75 % to 0 %.
             figlio<QCheckBox>(QStringLiteral("chkCalcoloRivalutazioneParziale"))->click();
         },
         [this] { lista(QStringLiteral("cmbCalcoloRivalutazioneParziale"))->setCurrentIndex(0); }},
        {"valuta", 1, nulla, [this] { finestra->mnuLire()->trigger(); }},
        // Last: the type is gone for good.
        {"tipo di tasso in uso cancellato nelle tabelle", 2,
         [this] {
             QComboBox* tipi = finestra->selettoreTassi()->cmbTassoInteresse();
             tipi->setCurrentIndex(tipi->findText(DescrizioniTassi::kBce));
         },
         [this] {
             // The type is looked up by description inside the statement. The detail rows have to
             // go first: once the type is deleted, this subquery finds no ID and would leave them
             // behind.
             const QString tipo = QStringLiteral("(SELECT ID_TassoInteresse FROM TassoInteresse WHERE Descrizione = '%1')")
                                      .arg(DescrizioniTassi::kBce);
             ASSERT_TRUE(archivio->esegui(QStringLiteral("DELETE FROM TassoDettaglio WHERE ID_TassoInteresse = ") + tipo));
             ASSERT_TRUE(archivio->esegui(QStringLiteral("DELETE FROM TassoInteresse WHERE Descrizione = '%1'")
                                              .arg(DescrizioniTassi::kBce)));
             // Without the flag aggiornaSelettoreTassi() leaves the list as it is, and the deleted
             // type would still be selected.
             gStato().gbRicaricaTassiInteresse = true;
             finestra->aggiornaSelettoreTassi();
         }},
    };
    for (const Modifica& m : modifiche) {
        SCOPED_TRACE(m.nome);
        // The row that switches the currency leaves the window in lire; the next one has to type
        // its 1000 in euro again.
        finestra->mnuEuro()->trigger();
        // Goes through another mode first, so the wanted mode is entered anew even when the row
        // before used it: mode 2 is reached by 0 then 2, mode 0 by 1 then 0.
        premiModo(m.modo == 0 ? 1 : 0);
        premiModo(m.modo);
        m.prepara();
        digita(QStringLiteral("cntDecorrenza"), QStringLiteral("01012014"));
        digita(QStringLiteral("cntScadenza"), QStringLiteral("01012018"));
        digita(QStringLiteral("cntCapitale"), QStringLiteral("1000"));
        presentatore->messaggi.clear();
        calcola();
        // Both flags are known to be true before the change, so the change is what turns them
        // false.
        ASSERT_TRUE(finestra->datiStampa().risultatiValidi);

        m.cambia();
        EXPECT_FALSE(finestra->risultatiValidi());
        EXPECT_FALSE(finestra->datiStampa().risultatiValidi);
        // Testo() gives a plain 0 whatever the currency, while the screen shows 0,00 in euro and 0
        // in lire. The check therefore also holds for the row that switches to lire.
        EXPECT_EQ(finestra->findChild<Qel_TextBox*>(QStringLiteral("cntRisultato0"))->Testo(), QStringLiteral("0"));
        // Nothing to print: no print window may open (a handler left waiting for one would
        // act on the next test's print).
        const QString pdf = cartella.filePath(QStringLiteral("calcolo.pdf"));
        QFile::remove(pdf);
        premiIcona(QStringLiteral("Stampa"));
        EXPECT_FALSE(QFile::exists(pdf));
        // The list was empty when the calculation ended, so the count also covers the change: a
        // message raised by cambia() would make it two.
        ASSERT_EQ(presentatore->messaggi.size(), 1);
        EXPECT_EQ(presentatore->messaggi[0].testo, QStringLiteral("Nessun Record da Stampare.\n"));
        presentatore->messaggi.clear();
    }
}

// The same capital and dates are calculated twice with a different capitalisation, and each print
// has to carry the option and the interest of its own run.
TEST_F(Coerenza, LaStampaRiportaLeOpzioniConCuiSonoStatiCalcolatiIValori)
{
    premiModo(1);

    digita(QStringLiteral("cntDecorrenza"), QStringLiteral("01012014"));
    digita(QStringLiteral("cntScadenza"), QStringLiteral("01012018"));
    digita(QStringLiteral("cntCapitale"), QStringLiteral("10000"));
    scegli(QStringLiteral("cmbAnatocismo"), QStringLiteral("Capitalizzazione Annuale"));
    calcola();
    // Taken from the screen rather than written as an amount, so the test does not depend on the
    // legal rates in the archive.
    const QString interessi = testoCampo(QStringLiteral("cntRisultato0"));
    QString testo = stampaInPdf();
    // The page names the option as a reader says it, not as the list's caption.
    EXPECT_TRUE(testo.contains(QStringLiteral("Capitalizzazione annuale"))) << qPrintable(testo);
    EXPECT_TRUE(testo.contains(interessi)) << qPrintable(interessi);

    scegli(QStringLiteral("cmbAnatocismo"), QStringLiteral("Non Calcolato"));
    calcola();
    const QString semplici = testoCampo(QStringLiteral("cntRisultato0"));
    // If the two amounts were equal, finding the second one on the page would not prove that the
    // page is new.
    ASSERT_NE(semplici, interessi);
    testo = stampaInPdf();
    // This would also pass on an empty text; the two checks after it fail in that case.
    EXPECT_FALSE(testo.contains(QStringLiteral("Capitalizzazione annuale"))) << qPrintable(testo);
    EXPECT_TRUE(testo.contains(QStringLiteral("Nessuna capitalizzazione"))) << qPrintable(testo);
    EXPECT_TRUE(testo.contains(semplici)) << qPrintable(semplici);
}

TEST_F(Coerenza, UnTassoFissoScrittoVieneUsatoComeScritto)
{
    premiModo(2);
    digita(QStringLiteral("cntDecorrenza"), QStringLiteral("01012021"));
    digita(QStringLiteral("cntScadenza"), QStringLiteral("01012022"));
    digita(QStringLiteral("cntCapitale"), QStringLiteral("1000"));
    QLineEdit* riga = lista(QStringLiteral("cmbTassoInteresse"))->lineEdit();
    ASSERT_NE(riga, nullptr);
    riga->selectAll();
    QTest::keyClicks(riga, QStringLiteral("7,35"));
    calcola();
    // The list goes in steps of 0,25, so a rate snapped to an entry would come out as 7,25 or
    // 7,50.
    EXPECT_DOUBLE_EQ(finestra->motore()->ValoreTassoFisso(), 7.35);
    // One civil year at 7,35 % on 1.000,00.
    EXPECT_EQ(testoCampo(QStringLiteral("cntRisultato0")), QStringLiteral("73,50"));
    // Letters are not a rate.
    riga->selectAll();
    // The text is selected, so an accepted letter would have replaced the rate and be the whole
    // content.
    QTest::keyClicks(riga, QStringLiteral("x"));
    EXPECT_FALSE(riga->text().contains(QLatin1Char('x')));
}

// Leaving the capital field starts a calculation by itself. Where the button would raise a
// question, this quiet run has to give up: no message, no figures, no focus pulled back, just a
// hint in the status bar.
TEST_F(Coerenza, UnCalcoloNonRichiestoNonChiedeNullaENonSpostaIlFuoco)
{
    struct Caso {
        const char* nome;
        QString decorrenza, scadenza;
    };
    // A month past the last index, and dates the wrong way round: both would ask.
    const Caso casi[] = {{"indice mancante", "15/03/2020", "15/12/2030"}, {"date invertite", "01/01/2020", "01/01/2010"}};
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        campo(QStringLiteral("cntDecorrenza"))->setTesto(caso.decorrenza);
        campo(QStringLiteral("cntScadenza"))->setTesto(caso.scadenza);
        digita(QStringLiteral("cntCapitale"), QStringLiteral("1000"));
        presentatore->messaggi.clear();
        esci(QStringLiteral("cntCapitale"));
        // Runs the event loop for a moment, so a message or a focus change queued by the run has
        // happened before the checks.
        QTest::qWait(30);
        EXPECT_TRUE(presentatore->messaggi.isEmpty()) << qPrintable(ultimoMessaggio());
        EXPECT_FALSE(finestra->risultatiValidi());
        EXPECT_NE(nomeFuoco(), QStringLiteral("cntCapitale"));
        EXPECT_EQ(etichetta(QStringLiteral("pnlStato"))->text(), QStringLiteral("Premere Calcola per eseguire il calcolo"));
    }
    // Asked for, the same calculation asks.
    presentatore->risposte.enqueue(vbNo);
    premiIcona(QStringLiteral("Calcola"));
    ASSERT_EQ(presentatore->messaggi.size(), 1);
    EXPECT_EQ(presentatore->messaggi[0].stile, vbYesNoQuestion);

    // With nothing to ask the quiet run shows its figures, as before.
    campo(QStringLiteral("cntScadenza"))->setTesto(QStringLiteral("01/01/2024"));
    digita(QStringLiteral("cntCapitale"), QStringLiteral("1000"));
    presentatore->messaggi.clear();
    esci(QStringLiteral("cntCapitale"));
    EXPECT_TRUE(presentatore->messaggi.isEmpty()) << qPrintable(ultimoMessaggio());
    // There is no wait before this check: the quiet run has to be finished when esci() returns.
    EXPECT_TRUE(finestra->risultatiValidi());
}

// With the interest switched off, inverted dates lead to a yes/no question, as the test above
// shows. With interest on the capital the press has to end in one error instead, without the
// question coming first.
TEST_F(Coerenza, DateInvertiteConInteressiNonChiedonoUnaDevalutazioneImpossibile)
{
    lista(QStringLiteral("cmbRivalutazioneInteresse"))->setCurrentIndex(1);
    digita(QStringLiteral("cntDecorrenza"), QStringLiteral("01012020"));
    digita(QStringLiteral("cntScadenza"), QStringLiteral("01012010"));
    campo(QStringLiteral("cntCapitale"))->setTesto(QStringLiteral("1000"));
    presentatore->messaggi.clear();
    premiIcona(QStringLiteral("Calcola"));
    // One message in all: a question followed by the error would make two. No answer is queued.
    ASSERT_EQ(presentatore->messaggi.size(), 1);
    EXPECT_EQ(presentatore->messaggi[0].stile, vbCritical);
    EXPECT_FALSE(finestra->risultatiValidi());
}

// The box decides which of two descriptions applies, while the item selected in the list stays the
// same. The label and the print data have to follow the box, not the list.
TEST_F(Coerenza, IlRegimeDelTassoMoratorioEQuelloMostratoEStampato)
{
    premiModo(2);
    QComboBox* tipi = finestra->selettoreTassi()->cmbTassoInteresse();
    tipi->setCurrentIndex(tipi->findText(DescrizioniTassi::kMoratori));
    auto* dopo2012 = figlio<QCheckBox>(QStringLiteral("chkTransazionePost2012"));
    QLabel* regime = etichetta(QStringLiteral("lblRegimeTasso"));
    // Choosing the type ticks the box. This has to hold here, because the click further down is
    // meant to untick it.
    ASSERT_TRUE(dopo2012->isChecked());
    EXPECT_FALSE(regime->isHidden());
    EXPECT_EQ(regime->text(), QStringLiteral("Tasso applicato: ") + DescrizioniTassi::kMoratoriNascosto);
    digita(QStringLiteral("cntDecorrenza"), QStringLiteral("01012014"));
    digita(QStringLiteral("cntScadenza"), QStringLiteral("01012015"));
    digita(QStringLiteral("cntCapitale"), QStringLiteral("1000"));
    calcola();
    EXPECT_EQ(finestra->datiStampa().descrizioneTasso, DescrizioniTassi::kMoratoriNascosto);
    schermata(QStringLiteral("modo2_regime"));

    dopo2012->click();
    EXPECT_EQ(regime->text(), QStringLiteral("Tasso applicato: ") + DescrizioniTassi::kMoratori);
    // The click on the box cleared the figures, so a new run is needed before the print data can
    // name the other regime.
    calcola();
    EXPECT_EQ(finestra->datiStampa().descrizioneTasso, DescrizioniTassi::kMoratori);

    tipi->setCurrentIndex(tipi->findText(DescrizioniTassi::kBce));
    EXPECT_TRUE(regime->isHidden());
}

// Follows the period rows from the engine to the table, through sorting and copying, until a
// change hides them.
TEST_F(Coerenza, IlDettaglioDeiPeriodiEASchermoOrdinabileECopiabile)
{
    premiModo(1);
    digita(QStringLiteral("cntDecorrenza"), QStringLiteral("01012010"));
    digita(QStringLiteral("cntScadenza"), QStringLiteral("31122020"));
    digita(QStringLiteral("cntCapitale"), QStringLiteral("10000"));
    calcola();
    auto* tabella = figlio<TabellaDettaglio>(QStringLiteral("tblDettaglio"));
    ASSERT_FALSE(tabella->isHidden());
    const int righe = finestra->motore()->rstInteresse().RecordCount();
    // With only a few rows the sorting below would prove little.
    ASSERT_GT(righe, 3);
    ASSERT_EQ(tabella->model()->rowCount(), righe);
    schermata(QStringLiteral("modo1_dettaglio"));

    // Sorted by rate, highest first: dates and numbers sort by value, not as text.
    int colonnaTasso = -1;
    for (int c = 0; c < tabella->model()->columnCount(); ++c)
        if (tabella->model()->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Tasso %"))
            colonnaTasso = c;
    ASSERT_GE(colonnaTasso, 0);
    tabella->sortByColumn(colonnaTasso, Qt::DescendingOrder);
    // Higher than any rate, so the first row passes.
    double precedente = 1e9;
    for (int r = 0; r < righe; ++r) {
        double tasso = 0;
        // Reads the text as shown. Sorted as text in descending order, 2,50 would stand above
        // 10,00, because 2 comes after 1; read as numbers, that order fails the check below. Equal
        // rates in neighbouring rows are allowed.
        ASSERT_TRUE(gfLeggiNumero(tabella->model()->index(r, colonnaTasso).data().toString(), tasso));
        EXPECT_LE(tasso, precedente);
        precedente = tasso;
    }

    // A line break at the end gives an empty part, which is dropped; what remains is one heading
    // line and one line per period.
    const QStringList linee = tabella->testoDaCopiare().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(linee.size(), righe + 1);
    EXPECT_TRUE(linee[0].startsWith(QStringLiteral("Decorrenza\tScadenza\t"))) << qPrintable(linee[0]);

    // Any change takes the rows away with the figures.
    digita(QStringLiteral("cntCapitale"), QStringLiteral("5000"));
    EXPECT_TRUE(tabella->isHidden());
}

TEST_F(Coerenza, LaFinestraSiAllargaERicordaDimensioniEPosizione)
{
    // A window of fixed size has equal minimum and maximum sizes.
    EXPECT_LT(finestra->minimumWidth(), finestra->maximumWidth());
    EXPECT_LT(finestra->minimumHeight(), finestra->maximumHeight());
    EXPECT_TRUE(finestra->windowFlags() & Qt::WindowMaximizeButtonHint);

    const QString ini = cartella.filePath(QStringLiteral("corvatto.ini"));
    Impostazioni impostazioni;
    impostazioni.fileIni = ini;
    {
        // The inner block destroys the first window before the second one is built, so the size
        // can reach the second only through the settings file.
        frmMain prima(impostazioni);
        prima.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&prima));
        prima.resize(1100, 820);
        // Lets the resize be delivered before closing stores the geometry.
        QApplication::processEvents();
        // Closing asks for confirmation; the queued yes lets the window close.
        presentatore->risposte.enqueue(vbYes);
        EXPECT_TRUE(prima.close());
    }
    // Tells a size that was not saved from one that was saved but not restored.
    EXPECT_TRUE(QSettings(ini, QSettings::IniFormat).contains(QStringLiteral("Finestra/Geometria")));
    frmMain dopo(impostazioni);
    dopo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dopo));
    EXPECT_EQ(dopo.size(), QSize(1100, 820));
}

// The warnings do not stop the calculation: the figures are valid and the label under them lists
// what the engine reported, one warning per line, until the next change.
TEST_F(Coerenza, GliAvvertimentiDelCalcoloStannoSottoIRisultatiFinoAllaModificaSuccessiva)
{
    // Legal interest from before the first legal rate (21/04/1942): the engine warns.
    premiModo(1);
    digita(QStringLiteral("cntDecorrenza"), QStringLiteral("01011940"));
    // The period ends after the first rate came into force, so a part of it does bear interest and
    // there is a result to show beside the warning.
    digita(QStringLiteral("cntScadenza"), QStringLiteral("31121943"));
    digita(QStringLiteral("cntCapitale"), QStringLiteral("1000"));
    presentatore->messaggi.clear();
    premiIcona(QStringLiteral("Calcola"));
    ASSERT_TRUE(finestra->risultatiValidi()) << qPrintable(ultimoMessaggio());
    // A copy of the list, to compare the label with.
    const QStringList avvisi = finestra->motore()->Risultato().avvisi;
    ASSERT_FALSE(avvisi.isEmpty());
    QLabel* avvertimenti = etichetta(QStringLiteral("lblAvvertimenti"));
    EXPECT_FALSE(avvertimenti->isHidden());
    EXPECT_EQ(avvertimenti->text(), avvisi.join(QLatin1Char('\n')));
    schermata(QStringLiteral("modo1_avvertimenti"));

    scegli(QStringLiteral("cmbAnatocismo"), QStringLiteral("Capitalizzazione Annuale"));
    EXPECT_TRUE(avvertimenti->isHidden());
}

// A complete but impossible date is neither erased nor reported in a message window: the focus
// goes back to the field and the status bar names the reason.
TEST_F(Coerenza, UnaDataSbagliataRestaScrittaELaBarraDiStatoDiceCosaNonVa)
{
    Qel_TextBox* decorrenza = campo(QStringLiteral("cntDecorrenza"));
    digita(QStringLiteral("cntDecorrenza"), QStringLiteral("29022021"));
    esci(QStringLiteral("cntDecorrenza"));
    // The focus may come back only after the field has been left, so the event loop gets time to
    // run.
    QTest::qWait(30);
    EXPECT_EQ(nomeFuoco(), QStringLiteral("cntDecorrenza"));
    EXPECT_EQ(testoCampo(QStringLiteral("cntDecorrenza")), QStringLiteral("29/02/2021"));
    EXPECT_EQ(etichetta(QStringLiteral("pnlStato"))->text(),
              QStringLiteral("Il giorno 29 non esiste: febbraio 2021 ha 28 giorni."));
    EXPECT_TRUE(presentatore->messaggi.isEmpty());
    schermata(QStringLiteral("data_non_valida"));

    // Typed again over the selection it comes back with, then left: the bar is clear.
    QTest::keyClicks(decorrenza->txtCampo(), QStringLiteral("1/3/21"));
    esci(QStringLiteral("cntDecorrenza"));
    QTest::qWait(30);
    EXPECT_EQ(testoCampo(QStringLiteral("cntDecorrenza")), QStringLiteral("01/03/2021"));
    EXPECT_NE(nomeFuoco(), QStringLiteral("cntDecorrenza"));
    EXPECT_EQ(etichetta(QStringLiteral("pnlStato"))->text(), QStringLiteral("Pronto"));
}

// Checks that a reader can redo each row with a calculator: days × capital × rate / 100 / divisor,
// using only what the table shows.
TEST_F(Coerenza, OgniRigaDelDettaglioSiRicalcolaDalloSchermoConIlDivisore)
{
    premiModo(1);
    scegli(QStringLiteral("cmbDurataAnno"), QStringLiteral("365/366 giorni - Anno Civile con bisestili"));
    // From 31/12/2022 to 31/12/2023 there are 365 days, and 366 from there to 31/12/2024. The
    // divisor changes with the year, so the table has two rows.
    digita(QStringLiteral("cntDecorrenza"), QStringLiteral("31122022"));
    digita(QStringLiteral("cntScadenza"), QStringLiteral("31122024"));
    digita(QStringLiteral("cntCapitale"), QStringLiteral("10000"));
    calcola();
    auto* tabella = figlio<TabellaDettaglio>(QStringLiteral("tblDettaglio"));
    ASSERT_FALSE(tabella->isHidden());
    QMap<QString, int> colonna;
    for (int c = 0; c < tabella->model()->columnCount(); ++c)
        colonna[tabella->model()->headerData(c, Qt::Horizontal).toString()] = c;
    // Checked before use, because QMap's operator[] adds a missing heading with value 0, and the
    // first column would be read without notice.
    for (const char* titolo : {"Divisore", "Giorni", "Tasso %", "Capitale", "Interesse", "Scadenza"})
        ASSERT_TRUE(colonna.contains(QString::fromUtf8(titolo))) << titolo;
    const auto testo = [&](int r, const char* titolo) {
        return tabella->model()->index(r, colonna[QString::fromUtf8(titolo)]).data().toString();
    };
    // Uses EXPECT because the lambda returns a value, and ASSERT works only in functions that
    // return nothing.
    const auto numero = [&](int r, const char* titolo) {
        double v = 0;
        EXPECT_TRUE(gfLeggiNumero(testo(r, titolo), v)) << qPrintable(testo(r, titolo));
        return v;
    };
    ASSERT_EQ(tabella->model()->rowCount(), 2);
    EXPECT_EQ(testo(0, "Divisore"), QStringLiteral("365"));
    EXPECT_EQ(testo(1, "Divisore"), QStringLiteral("366"));
    for (int r = 0; r < 2; ++r) {
        SCOPED_TRACE(r);
        const double atteso =
            numero(r, "Giorni") * numero(r, "Capitale") * numero(r, "Tasso %") / 100 / numero(r, "Divisore");
        // The table shows cents, so the expected value is rounded to cents as well. The tolerance
        // covers only binary rounding noise, far below one cent.
        EXPECT_NEAR(numero(r, "Interesse"), std::round(atteso * 100) / 100, 1e-9);
    }
    // With 366 days over 366 the days cancel out: 10000 × 2,5 / 100 = 250.
    EXPECT_EQ(testo(1, "Interesse"), QStringLiteral("250,00"));
}
