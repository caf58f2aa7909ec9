// The main window's menu bar and the commands that leave the window: currency, about,
// exit, printing, the browser and the rate-type selector after rate maintenance.

#include "ui/main/frmMain.h"

#include "comune/StatoProcesso.h"
#include "engine/BusinessRoulesManager.h"
#include "print/StampaCalcolo.h"
#include "update/AggiornamentoInternet.h"
#include "update/frmAggiornamentoIndici.h"
#include "ui/main/Disegni.h"
#include "ui/main/FormCalcoliIstat.h"
#include "ui/main/MenuArrotondamento.h"
#include "ui/main/ctrlSelezionaTassoInteresse.h"
#include "ui/main/frmAbout.h"

#include <QActionGroup>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QUrl>

namespace {

// The menu owns the action it creates, so the pointers kept by the window must not be deleted. The
// object name lets the entry be found without relying on its visible text.
QAction* voce(QMenu* menu, const QString& testo, const QString& nome)
{
    QAction* a = menu->addAction(testo);
    a->setObjectName(nome);
    return a;
}

// A command whose window belongs to another module: off until that module connects it.
QAction* voceDaCollegare(QMenu* menu, const QString& testo, const QString& nome)
{
    // The action has no command yet; collegaMenu both enables it and attaches one.
    QAction* a = voce(menu, testo, nome);
    a->setEnabled(false);
    return a;
}

}  // namespace

// Builds the bar and keeps pointers to the entries that are used later. Entries made by voce are
// connected here, while those made by voceDaCollegare stay grey until collegaMenu is called with
// the stored pointer.
void frmMain::costruisciMenu()
{
    QMenuBar* barra = menuBar();

    QMenu* file = barra->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    mnuPratiche_ = voceDaCollegare(file, QStringLiteral("  &Pratiche"), QStringLiteral("mnuPratiche"));
    mnuImpostaStampante_ = voceDaCollegare(file, QStringLiteral("  Imposta &Stampante"), QStringLiteral("mnuImpostaStampante"));
    mnuEsci_ = voce(file, QStringLiteral("  &Esci"), QStringLiteral("mnuEsci"));
    connect(mnuEsci_, &QAction::triggered, this, &QWidget::close);

    // The side panel's icons and mode buttons, for the keyboard.
    QMenu* calcolo = barra->addMenu(QStringLiteral("&Calcolo"));
    calcolo->setObjectName(QStringLiteral("mnuCalcolo"));
    QAction* calcola = voce(calcolo, QStringLiteral("  &Calcola"), QStringLiteral("mnuCalcola"));
    calcola->setShortcut(QKeySequence(Qt::Key_F9));
    // Passing false marks a run the user asked for: messages are shown and a failed check moves
    // the focus to the field to correct.
    connect(calcola, &QAction::triggered, this, [this] { eseguiCalcolo(false); });
    QAction* stampa = voce(calcolo, QStringLiteral("  &Stampa..."), QStringLiteral("mnuStampa"));
    stampa->setShortcut(QKeySequence::Print);
    stampa->setIcon(gfIconaStampa());
    connect(stampa, &QAction::triggered, this, [this] { stampaCalcolo(); });
    calcolo->addSeparator();
    // The position in this array is the mode number: it is compared with modo_ and handed to
    // sceltaModo. Reordering the texts without the mode constants would make an entry open another
    // mode.
    const QString modi[] = {QStringLiteral("  &Rivalutazione"), QStringLiteral("  Interesse &Legale"),
                            QStringLiteral("  Interesse C&onvenzionale"), QStringLiteral("  Calcolo &Inverso")};
    // An action group is exclusive by default, so ticking one mode clears the others.
    auto* gruppoModi = new QActionGroup(this);
    for (int i = 0; i < 4; ++i) {
        QAction* a = voce(calcolo, modi[i], QStringLiteral("mnuModo%1").arg(i));
        // Qt's digit keys are consecutive, so i from 0 to 3 gives Ctrl+1 to Ctrl+4.
        a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + i)));
        a->setCheckable(true);
        // setChecked does not emit triggered, so marking the current mode while the menu is being
        // built does not call sceltaModo.
        a->setChecked(i == modo_);
        gruppoModi->addAction(a);
        connect(a, &QAction::triggered, this, [this, i] { sceltaModo(i); });
        mnuModo_[static_cast<size_t>(i)] = a;
    }

    QMenu* utilita = barra->addMenu(QStringLiteral("&Utilità"));
    utilita->setObjectName(QStringLiteral("mnuUtilita"));
    QMenu* valuta = utilita->addMenu(QStringLiteral("  &Valuta"));
    valuta->setObjectName(QStringLiteral("mnuValuta"));
    mnuEuro_ = voce(valuta, QStringLiteral("  &Euro"), QStringLiteral("mnuEuro"));
    mnuLire_ = voce(valuta, QStringLiteral("  &Lire"), QStringLiteral("mnuLire"));
    auto* gruppoValuta = new QActionGroup(this);
    gruppoValuta->setExclusive(true);
    for (QAction* a : {mnuEuro_, mnuLire_}) {
        a->setCheckable(true);
        gruppoValuta->addAction(a);
    }
    // Sets the tick alone: impostaValuta is connected to triggered, which this call does not emit.
    mnuEuro_->setChecked(true);
    connect(mnuEuro_, &QAction::triggered, this, [this] { impostaValuta(true); });
    connect(mnuLire_, &QAction::triggered, this, [this] { impostaValuta(false); });
    // The figures on screen came from the other rule: cleared, as after any change of option.
    gfMenuArrotondamento(utilita, impostazioni_.fileIni, [this] { pulisciRisultati(false); });
    utilita->addSeparator();
    QMenu* aggiornamento = utilita->addMenu(QStringLiteral("  &Aggiornamento Internet"));
    aggiornamento->setObjectName(QStringLiteral("mnuAggiornamentoInternet"));
    mnuAggiornamentoAutomatico_ =
        voceDaCollegare(aggiornamento, QStringLiteral("  &Automatico"), QStringLiteral("mnuAggiornamentoAutomatico"));
    mnuAggiornamentoManuale_ =
        voceDaCollegare(aggiornamento, QStringLiteral("  &Manuale"), QStringLiteral("mnuAggiornamentoManuale"));
    QAction* indiciIstat = voce(utilita, QStringLiteral("  Aggiornamento indici &ISTAT"), QStringLiteral("mnuAggiornamentoIndici"));
    connect(indiciIstat, &QAction::triggered, this, [this] {
        ApriAggiornamentoIndici(this, impostazioni_);
        // Refreshes the status bar panel once the call returns, without relying on the window
        // being activated again.
        aggiornaStatoIndici();
    });

    utilita->addSeparator();
    QAction* calcoliIstat = voce(utilita, QStringLiteral("  &Calcoli ISTAT (TFR, canoni, assegni)..."), QStringLiteral("mnuCalcoliIstat"));
    connect(calcoliIstat, &QAction::triggered, this, [this] {
        // The dialog lives on the stack and exec blocks until it is closed, so each opening starts
        // from a fresh window and nothing is left attached to the parent.
        FormCalcoliIstat finestra(this);
        finestra.exec();
    });

    QMenu* tabelle = barra->addMenu(QStringLiteral("&Tabelle"));
    tabelle->setObjectName(QStringLiteral("mnuTabelle"));
    QMenu* indici = tabelle->addMenu(QStringLiteral("  Indici &ISTAT"));
    indici->setObjectName(QStringLiteral("mnuIndiciIstat"));
    mnuIndiciCostoVita_ = voceDaCollegare(indici, QStringLiteral("  &Costo Vita"), QStringLiteral("mnuIndiciCostoVita"));
    mnuIndiciScalaMobile_ = voceDaCollegare(indici, QStringLiteral("  &Scala Mobile"), QStringLiteral("mnuIndiciScalaMobile"));
    QMenu* raccordo = tabelle->addMenu(QStringLiteral("  Coefficiente &Raccordo"));
    raccordo->setObjectName(QStringLiteral("mnuCoefficienteRaccordo"));
    mnuRaccordoCostoVita_ = voceDaCollegare(raccordo, QStringLiteral("  &Costo Vita"), QStringLiteral("mnuRaccordoCostoVita"));
    mnuRaccordoScalaMobile_ =
        voceDaCollegare(raccordo, QStringLiteral("  &Scala Mobile"), QStringLiteral("mnuRaccordoScalaMobile"));
    tabelle->addSeparator();
    mnuTassoInteresse_ = voceDaCollegare(tabelle, QStringLiteral("  &Tasso Interesse"), QStringLiteral("mnuTassoInteresse"));

    QMenu* guida = barra->addMenu(QStringLiteral("?"));
    guida->setObjectName(QStringLiteral("mnuPunto"));
    mnuGuida_ = voceDaCollegare(guida, QStringLiteral("&Guida"), QStringLiteral("mnuGuida"));
    mnuInformazioni_ = voce(guida, QStringLiteral("&Informazioni su ...."), QStringLiteral("mnuInformazioni"));
    connect(mnuInformazioni_, &QAction::triggered, this, [this] {
        frmAbout finestra(this);
        finestra.exec();
    });

    // The pictures of the window's menu image list, in its order.
    mnuImpostaStampante_->setIcon(gfIconaMenu(1));
    mnuEsci_->setIcon(gfIconaMenu(2));
    mnuGuida_->setIcon(gfIconaMenu(3));
    mnuInformazioni_->setIcon(gfIconaMenu(4));
}

// Gives a command to an entry that was created disabled. A null action is ignored, so a caller may
// pass a pointer that was never filled. Connections add up: a second call on the same entry makes
// both commands run at each click.
void frmMain::collegaMenu(QAction* voce, std::function<void()> comando)
{
    if (!voce)
        return;
    voce->setEnabled(true);
    // The action is also the context object, so the connection and the command stored in it
    // disappear with the action.
    QObject::connect(voce, &QAction::triggered, voce, [comando = std::move(comando)] {
        // Calling an empty std::function would throw; an entry connected with one is enabled but
        // does nothing.
        if (comando)
            comando();
    });
}

// The options as they stood when the figures were computed: the print states these, never
// what the lists show now.
void frmMain::fotografaOpzioni()
{
    DatiStampaCalcolo& dati = datiStampa_;
    dati.risultatiValidi = true;
    dati.durataAnno = cmbDurataAnno_->currentText();
    dati.anatocismo = cmbAnatocismo_->currentText();
    dati.maggiorDanno = cmbMaggiorDanno_->currentText();
    dati.indice = cmbIndiceRivalutazione_->currentText();
    dati.rivalutazioneInteresse = cmbRivalutazioneInteresse_->currentText();
    dati.meseIndiceDecorrenza = tagIndiceDecorrenza_;
    dati.meseIndiceScadenza = tagIndiceScadenza_;
    dati.notaIndiceMinimo = notaIndiceMinimo_;
    dati.notaIndiceMassimo = notaIndiceMassimo_;
    dati.descrizioneTasso = descrizioneTassoApplicato();
    dati.dicitura = lblNonMaggiorDanno_->text();
}

void frmMain::stampaCalcolo()
{
    // Works on a copy, so the snapshot stays as the run left it. Validity is read from the window
    // at this moment, because the figures may have been cleared since the snapshot set its own
    // flag to true.
    DatiStampaCalcolo dati = datiStampa_;
    dati.risultatiValidi = risultatiValidi_;
    // Printing can be asked for before any calculation, and gfStampaCalcolo takes the engine by
    // reference, so one must exist.
    if (!motore_)
        motore_ = std::make_unique<BusinessRoulesManager>();
    const EsitoStampaCalcolo esito = gfStampaCalcolo(*motore_, dati, this);
    // The print call is made even without valid results, but its outcome is then ignored: footer
    // data and report title keep their earlier values.
    if (!risultatiValidi_)
        return;
    datiPieDiPagina_ = esito.datiPieDiPagina;
    // The title follows the report window: if none was opened, the previous title stays.
    if (esito.finestraAperta)
        titoloReport_ = esito.titolo;
}

void frmMain::ApriInternet(const QString& varIndirizzoWEB)
{
    // The configured home page goes along as a second address beside the requested one.
    ApriBrowser(this, QUrl(varIndirizzoWEB), QUrl(impostazioni_.paginaHome));
}

void frmMain::aggiornaSelettoreTassi()
{
    // Without a reload request the method leaves both the selector and the figures on screen
    // untouched, so it can be called after any visit to rate maintenance.
    if (!gStato().gbRicaricaTassiInteresse)
        return;
    // The type of the figures on show may have been changed or deleted.
    pulisciRisultati(false);
    // The list is reloaded before the id is selected, so the choice is made among the current rate
    // types and not the old ones.
    ctrlSelezionaTassoInteresse_->RefreshView(true);
    ctrlSelezionaTassoInteresse_->setID_TassoInteresse(static_cast<int32_t>(gStato().glIdTassoFisso));
}
