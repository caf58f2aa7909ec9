/*
 * Builds the main window and keeps its inputs, options and figures consistent for four calculation
 * modes. All the frames are created once, and changing mode only shows or hides them. A change to
 * an input or option runs through pulisciRisultati, which discards the figures and the data for
 * printing. Rate flags and the number of decimals are shared with the rest of the program through
 * gStato(). The controls and status bar must exist before caricamento, which fills the lists, sets
 * the first mode and applies the currency.
 */
#include "ui/main/frmMain.h"

#include "comune/Helpers.h"
#include "comune/Messaggi.h"
#include "comune/Presentatore.h"
#include "comune/StatoProcesso.h"
#include "engine/BusinessRoulesManager.h"
#include "engine/OpzioniCalcolo.h"
#include "records/clsTassoInteresse.h"
#include "fieldctl/Qel_TextBox.h"
#include "fieldctl/SelezioneAlClic.h"
#include "ui/controls/formDatario.h"
#include "ui/main/ConversioneValuta.h"
#include "ui/main/Disegni.h"
#include "ui/main/PannelloModi.h"
#include "ui/main/TabellaDettaglio.h"
#include "ui/main/ctrlSelezionaTassoInteresse.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A rate typed in the fixed-rate list: up to 3 integer digits and 4 decimals. A typed "."
// is the decimal comma ("7.5" is 7,5), never dropped into 75.
class ValidatoreTasso : public QRegularExpressionValidator {
public:
    // The parts are optional, so an empty text is accepted as well as "7", "7,35" or "7,35 %".
    // "1234" is refused for its fourth integer digit and "7,12345" for its fifth decimal.
    explicit ValidatoreTasso(QObject* genitore)
        : QRegularExpressionValidator(QRegularExpression(QStringLiteral("^\\s*\\d{0,3}(,\\d{0,4})?\\s*%?$")), genitore)
    {
    }
    State validate(QString& testo, int& posizione) const override
    {
        // One character replaces another, so the length of the text and the cursor position stay
        // valid.
        testo.replace(QLatin1Char('.'), QLatin1Char(','));
        return QRegularExpressionValidator::validate(testo, posizione);
    }
};

// These two are both the minimum size of the window and the lower bound of its starting size.
constexpr int kLarghezzaFinestra = 960;
constexpr int kAltezzaFinestra = 600;
// Room for the period detail under the results when the screen has it.
constexpr int kAltezzaIniziale = 760;
constexpr int kLarghezzaPannello = 190;
constexpr int kLarghezzaDidascalia = 240;
constexpr int kAltezzaCampo = 24;

const QString kSimboloEuro = QStringLiteral("€");
const QString kSimboloLire = QStringLiteral("L.");

QLabel* nuovaEtichetta(const QString& testo, const QString& nome, QWidget* genitore)
{
    auto* l = new QLabel(testo, genitore);
    l->setObjectName(nome);
    return l;
}

// The caption on the left of a mode frame.
QLabel* didascaliaFrame(const QString& testo, QWidget* genitore)
{
    auto* l = new QLabel(testo, genitore);
    l->setFixedWidth(kLarghezzaDidascalia);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: #1f4e8c;"));
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

// A plain QWidget does not draw a style sheet border unless WA_StyledBackground is set. The rule
// names the frame's own object, so the line is not repeated on the controls inside it.
QWidget* nuovoFrame(const QString& nome, QWidget* genitore)
{
    auto* f = new QWidget(genitore);
    f->setObjectName(nome);
    f->setAttribute(Qt::WA_StyledBackground, true);
    f->setStyleSheet(QStringLiteral("#%1 { border-top: 1px solid #dcdcdc; }").arg(nome));
    return f;
}

// Creates an entry field with its mask, limits and fixed size. Numeric fields start at "0", so
// they hold a readable number from the beginning, while date fields start empty.
Qel_TextBox* nuovoCampo(const QString& nome, QelTextBox::Scelta maschera, int lunghezza, int decimali, int larghezza,
                        QWidget* genitore)
{
    auto* c = new Qel_TextBox(genitore);
    c->setObjectName(nome);
    c->setMascheraInput(maschera);
    c->setMaxDecimale(decimali);
    c->setMaxLunghezza(lunghezza);
    c->setFixedSize(larghezza, kAltezzaCampo);
    if (QelTextBox::eNumerica(maschera))
        c->setTesto(QStringLiteral("0"));
    return c;
}

QComboBox* nuovaLista(const QString& nome, int larghezza, QWidget* genitore)
{
    auto* l = new QComboBox(genitore);
    l->setObjectName(nome);
    l->setEditable(false);
    l->setFixedWidth(larghezza);
    l->setMaxVisibleItems(15);
    return l;
}

}  // namespace

frmMain::frmMain(const Impostazioni& impostazioni, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      impostazioni_(impostazioni)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Corvatto"));
    setWindowIcon(gfIconaProgramma());

    auto* centrale = new QWidget(this);
    auto* orizzontale = new QHBoxLayout(centrale);
    orizzontale->setContentsMargins(0, 0, 0, 0);
    orizzontale->setSpacing(0);
    pannello_ = new PannelloModi(impostazioni_.paginaHome, centrale);
    pannello_->setFixedWidth(kLarghezzaPannello);
    orizzontale->addWidget(pannello_);
    auto* area = new QWidget(centrale);
    area->setObjectName(QStringLiteral("pannelloDati"));
    orizzontale->addWidget(area, 1);
    setCentralWidget(centrale);

    // These run before caricamento, which reaches controls of the data area, writes to the status
    // bar when the currency changes and reads the state of the currency menu entry.
    costruisciPannelloDati(area);
    costruisciBarraStato();
    costruisciMenu();

    connect(pannello_, &PannelloModi::modoScelto, this, &frmMain::sceltaModo);
    connect(pannello_, &PannelloModi::opzioneScelta, this, [this](const QString& tag) {
        if (tag == QLatin1String("Calcola"))
            eseguiCalcolo(false);
        else if (tag == QLatin1String("Stampa"))
            stampaCalcolo();
        else if (tag == QLatin1String("Internet"))
            ApriInternet(impostazioni_.paginaHome);
        // Removes one override cursor after the action, whichever icon was clicked. Qt ignores the
        // call when none is set.
        QApplication::restoreOverrideCursor();
    });

    caricamento();
    // Typing starts in the first date; the window hands it the focus when it is activated.
    cntDecorrenza_->setFocus(Qt::OtherFocusReason);

    // The smallest size shows every control of every mode; the window grows for the detail.
    setMinimumSize(kLarghezzaFinestra, kAltezzaFinestra);
    resize(kLarghezzaFinestra, kAltezzaIniziale);
    if (const QScreen* schermo = QGuiApplication::primaryScreen()) {
        const QRect libero = schermo->availableGeometry();
        // The height is the free screen height less 60, held between 600 and 760. With 1040 free
        // it is 760, with 740 it is 680, and with 640 it stays 600 even though 580 was computed.
        // The resize comes before the move because centring uses the final rectangle.
        resize(kLarghezzaFinestra, std::clamp(libero.height() - 60, kAltezzaFinestra, kAltezzaIniziale));
        move(libero.center() - rect().center());
    }
    // Comes last, so that a saved position and size replace the computed ones.
    ripristinaGeometria();
}

frmMain::~frmMain() = default;

// Creates the controls from top to bottom and connects their signals at the end. The handlers
// touch the result fields, the warnings, the notes and the detail table, so connecting them
// earlier could run them on controls not yet created.
void frmMain::costruisciPannelloDati(QWidget* area)
{
    auto* colonna = new QVBoxLayout(area);
    colonna->setContentsMargins(14, 10, 14, 8);
    colonna->setSpacing(0);

    // Top row: the two dates and the capital.
    auto* riga = new QHBoxLayout;
    riga->setSpacing(4);
    cntDecorrenza_ = nuovoCampo(QStringLiteral("cntDecorrenza"), QelTextBox::Data, 10, 0, 92, area);
    cntScadenza_ = nuovoCampo(QStringLiteral("cntScadenza"), QelTextBox::Data, 10, 0, 92, area);
    cntCapitale_ = nuovoCampo(QStringLiteral("cntCapitale"), QelTextBox::Valuta, 15, 2, 140, area);
    for (int i = 0; i < 2; ++i) {
        auto* b = new QToolButton(area);
        b->setObjectName(QStringLiteral("cmdDatario%1").arg(i));
        b->setIcon(gfIconaCalendario());
        b->setToolTip(QStringLiteral("Calendario"));
        b->setFixedSize(kAltezzaCampo, kAltezzaCampo);
        // Clicking the calendar button leaves the keyboard focus where it was, and Tab goes from
        // one date to the next without stopping here.
        b->setFocusPolicy(Qt::NoFocus);
        // The index is captured by value because the loop variable is gone when the click arrives.
        // Index 0 opens the calendar for the start date, 1 for the end date.
        connect(b, &QToolButton::clicked, this, [this, i] { apriCalendario(i); });
        cmdDatario_[static_cast<size_t>(i)] = b;
    }
    // Symbol 0 belongs to the capital, 1 to 3 to the first three results and 4 to the final
    // capital. They start in lire, matching the value caricamento gives to euro_. All but the
    // first are moved into their frames below, so that they hide together with them.
    for (int i = 0; i < 5; ++i)
        lblSimboloValuta_[static_cast<size_t>(i)] = nuovaEtichetta(kSimboloLire, QStringLiteral("lblSimboloValuta%1").arg(i), area);
    auto* lblDecorrenza = nuovaEtichetta(QStringLiteral("Decorrenza:"), QStringLiteral("lblDecorrenza"), area);
    auto* lblScadenza = nuovaEtichetta(QStringLiteral("Scadenza:"), QStringLiteral("lblScadenza"), area);
    auto* lblCapitale = nuovaEtichetta(QStringLiteral("Capitale:"), QStringLiteral("lblCapitale"), area);
    for (QLabel* l : {lblDecorrenza, lblScadenza, lblCapitale}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    riga->addWidget(lblDecorrenza);
    riga->addWidget(cntDecorrenza_);
    riga->addWidget(cmdDatario_[0]);
    riga->addSpacing(14);
    riga->addWidget(lblScadenza);
    riga->addWidget(cntScadenza_);
    riga->addWidget(cmdDatario_[1]);
    riga->addSpacing(14);
    riga->addWidget(lblCapitale);
    riga->addWidget(lblSimboloValuta_[0]);
    riga->addWidget(cntCapitale_);
    riga->addStretch(1);
    colonna->addLayout(riga);
    colonna->addSpacing(10);

    // Mode frames: a caption on the left, the controls on the right.
    auto frameConDidascalia = [&](QWidget* frame, const QString& didascalia) {
        // Lays out one mode frame, appends it to the column and returns the layout on its right
        // for the caller to fill. Frames appear on screen in the order of these calls.
        auto* h = new QHBoxLayout(frame);
        h->setContentsMargins(0, 7, 0, 7);
        h->setSpacing(8);
        h->addWidget(didascaliaFrame(didascalia, frame));
        auto* destra = new QVBoxLayout;
        destra->setSpacing(5);
        h->addLayout(destra, 1);
        colonna->addWidget(frame);
        return destra;
    };
    // A frame whose only control is one option list.
    auto frameConLista = [&](const QString& nomeFrame, const QString& didascalia, const QString& nomeLista, int larghezza,
                             QWidget*& frame, QComboBox*& lista) {
        // The new frame and list are handed back through the reference parameters, which are the
        // window's own members.
        frame = nuovoFrame(nomeFrame, area);
        lista = nuovaLista(nomeLista, larghezza, frame);
        frameConDidascalia(frame, didascalia)->addWidget(lista, 0, Qt::AlignLeft);
    };

    frameConLista(QStringLiteral("frameIndiceRivalutazione"), QStringLiteral("Indice ISTAT della Rivalutazione"), QStringLiteral("cmbIndiceRivalutazione"), 180,
                  frameIndiceRivalutazione_, cmbIndiceRivalutazione_);

    frameRivalutazioneInteresse_ = nuovoFrame(QStringLiteral("frameRivalutazioneInteresse"), area);
    {
        auto* destra = frameConDidascalia(frameRivalutazioneInteresse_, QStringLiteral("Rivalutazione + Interesse"));
        cmbRivalutazioneInteresse_ = nuovaLista(QStringLiteral("cmbRivalutazioneInteresse"), 300, frameRivalutazioneInteresse_);
        destra->addWidget(cmbRivalutazioneInteresse_, 0, Qt::AlignLeft);
        auto* opzioni = new QHBoxLayout;
        opzioni->setSpacing(12);
        // Index 0 is the legal rate and 1 the fixed one. The buttons exclude each other because
        // they have the same parent, so another radio button added to this frame would join the
        // group.
        optRivalutazioneInteresse_[0] = new QRadioButton(QStringLiteral("Legale"), frameRivalutazioneInteresse_);
        optRivalutazioneInteresse_[1] = new QRadioButton(QStringLiteral("Fisso"), frameRivalutazioneInteresse_);
        optRivalutazioneInteresse_[0]->setObjectName(QStringLiteral("optRivalutazioneInteresse0"));
        optRivalutazioneInteresse_[1]->setObjectName(QStringLiteral("optRivalutazioneInteresse1"));
        optRivalutazioneInteresse_[0]->setChecked(true);
        cntTassoImposto_ = nuovoCampo(QStringLiteral("cntTassoImposto"), QelTextBox::Percentuale, 5, 2, 64,
                                      frameRivalutazioneInteresse_);
        cntTassoImposto_->setAbilitato(false);
        opzioni->addWidget(optRivalutazioneInteresse_[0]);
        opzioni->addWidget(optRivalutazioneInteresse_[1]);
        opzioni->addWidget(cntTassoImposto_);
        opzioni->addWidget(new QLabel(QStringLiteral("%"), frameRivalutazioneInteresse_));
        opzioni->addStretch(1);
        destra->addLayout(opzioni);
    }

    frameRivalutazioneParziale_ = nuovoFrame(QStringLiteral("frameRivalutazioneParziale"), area);
    {
        auto* destra = frameConDidascalia(frameRivalutazioneParziale_, QStringLiteral("Rivalutazione Parziale"));
        auto* h = new QHBoxLayout;
        chkCalcoloRivalutazioneParziale_ = new QCheckBox(QStringLiteral("Calcolo della rivalutazione dell'indice ISTAT al"),
                                                         frameRivalutazioneParziale_);
        chkCalcoloRivalutazioneParziale_->setObjectName(QStringLiteral("chkCalcoloRivalutazioneParziale"));
        cmbCalcoloRivalutazioneParziale_ = nuovaLista(QStringLiteral("cmbCalcoloRivalutazioneParziale"), 80,
                                                      frameRivalutazioneParziale_);
        h->addWidget(chkCalcoloRivalutazioneParziale_);
        h->addWidget(cmbCalcoloRivalutazioneParziale_);
        h->addStretch(1);
        destra->addLayout(h);
    }

    frameConLista(QStringLiteral("frameDurataAnno"), QStringLiteral("Durata Anno"), QStringLiteral("cmbDurataAnno"), 260,
                  frameDurataAnno_, cmbDurataAnno_);

    frameConLista(QStringLiteral("frameAnatocismo"), QStringLiteral("Anatocismo"), QStringLiteral("cmbAnatocismo"), 260,
                  frameAnatocismo_, cmbAnatocismo_);

    // Wide enough for the criterion of the government bonds' yields, read whole when closed.
    frameConLista(QStringLiteral("frameMaggiorDanno"), QStringLiteral("Maggior Danno"), QStringLiteral("cmbMaggiorDanno"), 400,
                  frameMaggiorDanno_, cmbMaggiorDanno_);

    frameTassoInteresse_ = nuovoFrame(QStringLiteral("frameTassoInteresse"), area);
    {
        auto* destra = frameConDidascalia(frameTassoInteresse_, QStringLiteral("Tipologia Interesse"));
        auto* h = new QHBoxLayout;
        ctrlSelezionaTassoInteresse_ = new ctrlSelezionaTassoInteresse(frameTassoInteresse_);
        ctrlSelezionaTassoInteresse_->setFixedWidth(380);
        cmbTassoInteresse_ = nuovaLista(QStringLiteral("cmbTassoInteresse"), 90, frameTassoInteresse_);
        // The list offers steps of 0,25; any rate can be typed ("7,35").
        cmbTassoInteresse_->setEditable(true);
        // A typed rate stays in the editor and does not become a new entry, so pressing Enter does
        // not lengthen the list.
        cmbTassoInteresse_->setInsertPolicy(QComboBox::NoInsert);
        cmbTassoInteresse_->setValidator(new ValidatoreTasso(cmbTassoInteresse_));
        QelTextBox::SelezioneAlClic::installa(cmbTassoInteresse_->lineEdit());
        cmbTassoInteresse_->setToolTip(QStringLiteral("Scegliere un tasso dall'elenco o scriverlo (es. 7,35)"));
        h->addWidget(ctrlSelezionaTassoInteresse_);
        h->addWidget(cmbTassoInteresse_);
        h->addStretch(1);
        destra->addLayout(h);
        chkTransazionePost2012_ = new QCheckBox(QStringLiteral("trans. conclusa dopo 31/12/2012"), frameTassoInteresse_);
        chkTransazionePost2012_->setObjectName(QStringLiteral("chkTransazionePost2012"));
        // Stays hidden and disabled until regolaTipoTasso finds a late-payment type selected.
        chkTransazionePost2012_->setVisible(false);
        chkTransazionePost2012_->setEnabled(false);
        destra->addWidget(chkTransazionePost2012_, 0, Qt::AlignLeft);
        lblRegimeTasso_ = nuovaEtichetta(QString(), QStringLiteral("lblRegimeTasso"), frameTassoInteresse_);
        lblRegimeTasso_->setStyleSheet(QStringLiteral("color: #1f4e8c;"));
        lblRegimeTasso_->setVisible(false);
        destra->addWidget(lblRegimeTasso_, 0, Qt::AlignLeft);
    }

    frameCapitaleFinale_ = nuovoFrame(QStringLiteral("frameCapitaleFinale"), area);
    {
        auto* griglia = new QGridLayout(frameCapitaleFinale_);
        griglia->setContentsMargins(0, 7, 0, 7);
        griglia->setHorizontalSpacing(8);
        griglia->setVerticalSpacing(6);
        cntCapitaleFinale_ = nuovoCampo(QStringLiteral("cntCapitaleFinale"), QelTextBox::Valuta, 15, 2, 150, frameCapitaleFinale_);
        // The result fields are spread over three frames: 0 to 2 are the main amounts, 3 to 6 the
        // indices and coefficients, and 7 the average rate here. Loops over the whole array
        // therefore reach fields of modes that are not on screen.
        cntRisultato_[7] = nuovoCampo(QStringLiteral("cntRisultato7"), QelTextBox::Valuta, 6, 3, 90, frameCapitaleFinale_);
        griglia->addWidget(didascaliaFrame(QStringLiteral("Montante"), frameCapitaleFinale_), 0, 0);
        lblSimboloValuta_[4]->setParent(frameCapitaleFinale_);
        griglia->addWidget(lblSimboloValuta_[4], 0, 1);
        griglia->addWidget(cntCapitaleFinale_, 0, 2);
        griglia->addWidget(didascaliaFrame(QStringLiteral("Tasso di interesse medio"), frameCapitaleFinale_), 1, 0);
        griglia->addWidget(cntRisultato_[7], 1, 2);
        griglia->setColumnStretch(3, 1);
        colonna->addWidget(frameCapitaleFinale_);
    }

    frameRisultato_ = nuovoFrame(QStringLiteral("frameRisultato"), area);
    {
        auto* griglia = new QGridLayout(frameRisultato_);
        griglia->setContentsMargins(0, 9, 0, 7);
        griglia->setHorizontalSpacing(8);
        griglia->setVerticalSpacing(6);
        for (int i = 0; i < 3; ++i) {
            // The captions stay empty here because they depend on the mode and on the options;
            // impostaDidascalieRisultati writes them.
            lblRisultato_[static_cast<size_t>(i)] = nuovaEtichetta(QString(), QStringLiteral("lblRisultato%1").arg(i), frameRisultato_);
            lblRisultato_[static_cast<size_t>(i)]->setFixedWidth(kLarghezzaDidascalia + 40);
            QFont f = lblRisultato_[static_cast<size_t>(i)]->font();
            f.setBold(true);
            lblRisultato_[static_cast<size_t>(i)]->setFont(f);
            cntRisultato_[static_cast<size_t>(i)] =
                nuovoCampo(QStringLiteral("cntRisultato%1").arg(i), QelTextBox::Valuta, 15, 2, 170, frameRisultato_);
            // Symbol 0 is already used by the capital, so result i takes symbol i + 1.
            QLabel* simbolo = lblSimboloValuta_[static_cast<size_t>(i) + 1];
            simbolo->setParent(frameRisultato_);
            griglia->addWidget(lblRisultato_[static_cast<size_t>(i)], i, 0);
            griglia->addWidget(simbolo, i, 1);
            griglia->addWidget(cntRisultato_[static_cast<size_t>(i)], i, 2);
        }
        lblNonMaggiorDanno_ = nuovaEtichetta(QStringLiteral("* Maggior Danno incalcolabile, Indice non presente in archivio"),
                                             QStringLiteral("lblNonMaggiorDanno"), frameRisultato_);
        lblNonMaggiorDanno_->setStyleSheet(QStringLiteral("color: #8b0000;"));
        lblNonMaggiorDanno_->setWordWrap(true);
        lblNonMaggiorDanno_->setVisible(false);
        griglia->addWidget(lblNonMaggiorDanno_, 3, 0, 1, 4);
        lblAvvertimenti_ = nuovaEtichetta(QString(), QStringLiteral("lblAvvertimenti"), frameRisultato_);
        lblAvvertimenti_->setStyleSheet(QStringLiteral("color: #8b0000;"));
        lblAvvertimenti_->setWordWrap(true);
        lblAvvertimenti_->setVisible(false);
        griglia->addWidget(lblAvvertimenti_, 4, 0, 1, 4);
        griglia->setColumnStretch(3, 1);
        colonna->addWidget(frameRisultato_);
    }

    colonna->addSpacing(8);

    frameDettaglio_ = nuovoFrame(QStringLiteral("frameDettaglio"), area);
    {
        auto* griglia = new QGridLayout(frameDettaglio_);
        griglia->setContentsMargins(0, 9, 0, 4);
        griglia->setHorizontalSpacing(8);
        griglia->setVerticalSpacing(6);
        const QString didascalie[4] = {QStringLiteral("Indice Decorrenza"), QStringLiteral("Indice Scadenza"),
                                       QStringLiteral("Coefficiente di raccordo:"),
                                       QStringLiteral("Coefficiente di rivalutazione:")};
        for (int i = 3; i <= 6; ++i) {
            const auto k = static_cast<size_t>(i);
            lblRisultato_[k] = nuovaEtichetta(didascalie[i - 3], QStringLiteral("lblRisultato%1").arg(i), frameDettaglio_);
            const bool coefficiente = i >= 5;
            // Each coefficient with the decimals the calculation gives it, as printed: 8 for
            // the linking coefficient, 3 for the revaluation coefficient (rounded to 3).
            const bool raccordo = i == 5;
            cntRisultato_[k] = nuovoCampo(QStringLiteral("cntRisultato%1").arg(i), QelTextBox::Valuta, coefficiente ? 7 : 5,
                                          raccordo ? 8 : coefficiente ? 3 : 2, raccordo ? 120 : 90, frameDettaglio_);
            // Places four captioned fields two by two, with the caption in an even column and its
            // field to the right. Index 4 gives row 0, column 2; index 5 gives row 1, column 0;
            // index 6 gives row 1, column 2.
            const int r = (i - 3) / 2;
            const int c = ((i - 3) % 2) * 2;
            griglia->addWidget(lblRisultato_[k], r, c);
            griglia->addWidget(cntRisultato_[k], r, c + 1);
        }
        lblNote_ = nuovaEtichetta(QString(), QStringLiteral("lblNote"), frameDettaglio_);
        lblNote_->setWordWrap(true);
        // Keeps room for two lines even when the note is empty, so a short note does not move what
        // lies below.
        lblNote_->setMinimumHeight(2 * lblNote_->fontMetrics().lineSpacing() + 4);
        lblNote_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        griglia->addWidget(lblNote_, 2, 0, 1, 4);
        griglia->setColumnStretch(0, 1);
        griglia->setColumnStretch(2, 1);
        colonna->addWidget(frameDettaglio_);
    }
    tblDettaglio_ = new TabellaDettaglio(area);
    tblDettaglio_->setMinimumHeight(90);
    // The table takes the spare height of the window, being the one item in the column with a
    // stretch factor above zero.
    colonna->addWidget(tblDettaglio_, 1);
    colonna->addStretch(0);

    // Results are for reading only. The focus is refused both by the field and by the editor
    // inside it, since the inner widget could otherwise still be reached with Tab. The window
    // colour sets them apart from the white inputs.
    for (int i = 0; i < 8; ++i) {
        Qel_TextBox* r = cntRisultato_[static_cast<size_t>(i)];
        r->setBloccato(true);
        r->setFocusPolicy(Qt::NoFocus);
        r->txtCampo()->setFocusPolicy(Qt::NoFocus);
        r->setBackColor(QApplication::palette().color(QPalette::Window));
    }

    // Reactions to the user: any change of an input or an option clears the figures, so
    // that what is shown (and printed) is always what was computed.
    for (QComboBox* lista : {cmbIndiceRivalutazione_, cmbDurataAnno_, cmbAnatocismo_, cmbCalcoloRivalutazioneParziale_,
                             cmbTassoInteresse_})
        connect(lista, &QComboBox::currentIndexChanged, this, [this] { pulisciRisultati(false); });
    // A typed rate can change the text without changing the selected index, so the index signal
    // alone would leave old figures beside a new rate.
    connect(cmbTassoInteresse_, &QComboBox::editTextChanged, this, [this] { pulisciRisultati(false); });
    for (Qel_TextBox* campo : {cntDecorrenza_, cntScadenza_, cntCapitale_, cntTassoImposto_, cntCapitaleFinale_})
        connect(campo, &Qel_TextBox::Change, this, [this] { pulisciRisultati(false); });
    // Why a date cannot be left stays in the status bar until the date is put right.
    for (Qel_TextBox* campo : {cntDecorrenza_, cntScadenza_}) {
        connect(campo, &Qel_TextBox::Rifiuto, this, &frmMain::mostraStato);
        connect(campo, &Qel_TextBox::editingFinished, this, [this] { mostraStato({}); });
    }
    // The box also changes through code, in disponiModo and regolaTipoTasso, and those changes
    // pass through here as well.
    connect(chkTransazionePost2012_, &QCheckBox::toggled, this, [this] {
        mostraRegimeTasso();
        pulisciRisultati(false);
    });
    connect(cmbMaggiorDanno_, &QComboBox::currentIndexChanged, this, [this] {
        impostaDidascalieRisultati();
        pulisciRisultati(false);
    });
    // This choice decides whether interest is added at all, so it affects the captions, the second
    // result row and the fixed-rate controls together.
    connect(cmbRivalutazioneInteresse_, &QComboBox::currentIndexChanged, this, [this] {
        impostaDidascalieRisultati();
        pulisciRisultati(false);
        regolaTassoImposto();
    });
    for (QRadioButton* opzione : optRivalutazioneInteresse_)
        connect(opzione, &QRadioButton::toggled, this, [this] {
            // Moving from one button to the other emits toggled from both, so this runs twice.
            // That does no harm: the state is read afresh and a second clearing finds nothing to
            // do.
            regolaTassoImposto();
            pulisciRisultati(false);
        });
    connect(chkCalcoloRivalutazioneParziale_, &QCheckBox::toggled, this, [this] {
        regolaRivalutazioneParziale();
        pulisciRisultati(false);
    });
    connect(ctrlSelezionaTassoInteresse_, &ctrlSelezionaTassoInteresse::GetIDSelezionato, this, &frmMain::tassoScelto);
    connect(cntCapitale_, &Qel_TextBox::LostFocus, this, &frmMain::quietoSuCapitale);
    connect(cntCapitaleFinale_, &Qel_TextBox::LostFocus, this, &frmMain::quietoSuCapitaleFinale);
}

void frmMain::costruisciBarraStato()
{
    QStatusBar* barra = statusBar();
    barra->setObjectName(QStringLiteral("StatusBarMain"));
    barra->setSizeGripEnabled(false);
    // Adds one sunken panel to the status bar. Panels on the right are permanent, so temporary
    // messages do not cover them. On the left, a width above 200 also gives the panel the spare
    // space, which here applies to the 300 of pnlStato and not to the 50 of its title.
    auto pannello = [barra](const QString& testo, const QString& nome, int larghezza, bool destra) {
        auto* l = new QLabel(testo, barra);
        l->setObjectName(nome);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setMinimumWidth(larghezza);
        l->setContentsMargins(4, 0, 4, 0);
        if (destra)
            barra->addPermanentWidget(l);
        else
            barra->addWidget(l, larghezza > 200 ? 1 : 0);
        return l;
    };
    pannello(QStringLiteral("Stato:"), QStringLiteral("pnlStatoTitolo"), 50, false);
    pnlStato_ = pannello(QStringLiteral("Pronto"), QStringLiteral("pnlStato"), 300, false);
    pnlIndici_ = pannello(QString(), QStringLiteral("pnlIndici"), 170, true);
    aggiornaStatoIndici();
    pnlValuta_ = pannello(QString(), QStringLiteral("pnlValuta"), 110, true);
    pnlValuta_->setToolTip(QStringLiteral("Identifica la valuta impostata"));
    pnlData_ = pannello(QString(), QStringLiteral("pnlData"), 90, true);
    pnlOra_ = pannello(QString(), QStringLiteral("pnlOra"), 60, true);
    // Called once by hand, otherwise date and time would stay blank until the first tick.
    aggiornaOrologio();
    auto* orologio = new QTimer(this);
    connect(orologio, &QTimer::timeout, this, &frmMain::aggiornaOrologio);
    orologio->start(1000);
}

// Minutes are shown but the timer ticks each second, so a new minute, or a new date at midnight,
// appears within about a second.
void frmMain::aggiornaOrologio()
{
    const QDateTime adesso = QDateTime::currentDateTime();
    pnlData_->setText(adesso.date().toString(QStringLiteral("dd/MM/yyyy")));
    pnlOra_->setText(adesso.time().toString(QStringLiteral("HH:mm")));
}

void frmMain::riempiLista(QComboBox* lista, const ListaOpzioni& opzioni)
{
    // Each entry carries its code; selecting the default raises the list's own reaction.
    lista->clear();
    for (const VoceOpzione& voce : opzioni.voci)
        lista->addItem(voce.testo, voce.codice);
    // A list that is not editable selects its first entry by itself while it is being filled. If
    // the default were entry 0, choosing it again would change nothing and emit no signal. Passing
    // through -1 makes the choice of the default a real change.
    lista->setCurrentIndex(-1);
    lista->setCurrentIndex(opzioni.predefinita);
}

// Brings the controls to their starting state. The order matters: the lists are filled before
// their choices are read, and the mode is set before the frames and captions that depend on it.
void frmMain::caricamento()
{
    sfondoBianco();

    // Lire is the starting point, as the symbols already show. If the euro entry is checked,
    // impostaValuta below sees a difference and performs the full switch.
    euro_ = false;
    riempiLista(cmbIndiceRivalutazione_, gfOpzioniIndiceRivalutazione());
    riempiLista(cmbRivalutazioneInteresse_, gfOpzioniRivalutazioneInteresse());
    riempiLista(cmbCalcoloRivalutazioneParziale_, gfOpzioniRivalutazioneParziale());
    regolaRivalutazioneParziale();
    riempiLista(cmbDurataAnno_, gfOpzioniDurataAnno());
    riempiLista(cmbAnatocismo_, gfOpzioniAnatocismo());
    riempiLista(cmbMaggiorDanno_, gfOpzioniMaggiorDanno());
    riempiLista(cmbTassoInteresse_, gfOpzioniTassoFisso());
    regolaTipoTasso();

    ctrlSelezionaTassoInteresse_->RefreshView(true);

    modo_ = kSchedaRivalutazione;
    disponiModo();

    impostaValuta(mnuEuro_->isChecked());

    idTassoSelezionato_ = 0;

    // Forced, because at start there are no valid figures and an unforced call could return
    // without resetting the fields.
    pulisciRisultati(true);
    pannello_->disponi(modo_);
    impostaDidascalieRisultati();
    // Taken after the lists are filled, so that all the modes begin with the default duration,
    // capitalisation and greater-damage choices.
    opzioniModo_.fill(opzioniCondivise());

    setProperty("helpContext", 100);
}

void frmMain::sfondoBianco()
{
    QWidget* area = centralWidget()->findChild<QWidget*>(QStringLiteral("pannelloDati"));
    // Both the style sheet and the palette are set: the first paints the area itself, while the
    // palette is what child widgets inherit for their own backgrounds.
    area->setAttribute(Qt::WA_StyledBackground, true);
    area->setStyleSheet(QStringLiteral("#pannelloDati { background: white; }"));
    QPalette bianco = area->palette();
    bianco.setColor(QPalette::Window, Qt::white);
    area->setPalette(bianco);
    area->setAutoFillBackground(true);
    // Just the fields the user can fill turn white; the results keep the window colour given when
    // they were built.
    for (Qel_TextBox* campo : {cntDecorrenza_, cntScadenza_, cntCapitale_, cntTassoImposto_, cntCapitaleFinale_})
        campo->setBackColor(Qt::white);
}

// Shows the frames of the current mode and hides the others. It sets neither the captions nor the
// figures, so both callers follow it with impostaDidascalieRisultati and a forced
// pulisciRisultati, which also hides the detail frame listed here for the revaluation mode.
void frmMain::disponiModo()
{
    chkTransazionePost2012_->setChecked(false);
    const std::array<QWidget*, 10> frames = {frameIndiceRivalutazione_, frameRivalutazioneInteresse_,
                                             frameRivalutazioneParziale_, frameDurataAnno_,
                                             frameAnatocismo_,            frameMaggiorDanno_,
                                             frameTassoInteresse_,        frameCapitaleFinale_,
                                             frameRisultato_,             frameDettaglio_};
    QList<QWidget*> mostrati;
    switch (modo_) {
    case kSchedaRivalutazione:
        mostrati = {frameIndiceRivalutazione_, frameRivalutazioneInteresse_, frameRivalutazioneParziale_,
                    frameRisultato_, frameDettaglio_};
        break;
    case kSchedaInteresseLegale:
        mostrati = {frameDurataAnno_, frameAnatocismo_, frameMaggiorDanno_, frameRisultato_};
        break;
    case kSchedaInteresseConvenzionale:
        mostrati = {frameDurataAnno_, frameAnatocismo_, frameMaggiorDanno_, frameTassoInteresse_, frameRisultato_};
        break;
    // The inverse calculation has the final capital frame in place of the results frame, because
    // its figures are in that frame.
    default:
        mostrati = {frameDurataAnno_, frameAnatocismo_, frameCapitaleFinale_};
        break;
    }
    for (QWidget* frame : frames) {
        const bool visibile = mostrati.contains(frame);
        frame->setVisible(visibile);
        // Hidden frames are disabled too, so their controls cannot be used from the keyboard.
        frame->setEnabled(visibile);
    }
    // Entering the conventional mode selects the type whose ID is held in glIdTassoFisso. If the
    // selection changes, the control publishes its flags and tassoScelto adjusts the fixed-rate
    // list and the check box.
    if (modo_ == kSchedaInteresseConvenzionale)
        ctrlSelezionaTassoInteresse_->setID_TassoInteresse(static_cast<int32_t>(gStato().glIdTassoFisso));
}

void frmMain::sceltaModo(int modo)
{
    // The mode is used as an array index below, so values outside the four modes stop here.
    if (modo < kSchedaRivalutazione || modo > kSchedaCalcoloInverso)
        return;
    pannello_->disponi(modo);
    // The lists shown in several modes hold each mode's own choice: a capitalisation chosen
    // for the inverse calculation must not reach a legal interest calculation.
    opzioniModo_[static_cast<size_t>(modo_)] = opzioniCondivise();
    // Changed between saving and restoring: the old mode's choices must already be stored under
    // its index, and the signals raised by the restored lists must see the new mode.
    modo_ = modo;
    // Keeps the menu in line with the panel when the mode was chosen from the panel.
    mnuModo_[static_cast<size_t>(modo)]->setChecked(true);
    const auto liste = listeCondivise();
    const auto& scelte = opzioniModo_[static_cast<size_t>(modo)];
    // If entry 2 of the capitalisation was chosen in one mode and entry 0 in another, returning to
    // the first mode selects entry 2 again.
    for (size_t i = 0; i < liste.size(); ++i)
        liste[i]->setCurrentIndex(scelte[i]);
    disponiModo();
    impostaDidascalieRisultati();
    pulisciRisultati(true);
}

// The order of this array is the order of the saved indexes. Both saving and restoring go through
// it, so a position always refers to the same list.
std::array<QComboBox*, 3> frmMain::listeCondivise() const
{
    return {cmbDurataAnno_, cmbAnatocismo_, cmbMaggiorDanno_};
}

std::array<int, 3> frmMain::opzioniCondivise() const
{
    std::array<int, 3> scelte{};
    const auto liste = listeCondivise();
    for (size_t i = 0; i < liste.size(); ++i)
        scelte[i] = liste[i]->currentIndex();
    return scelte;
}

// Writes the captions of the three main results from the mode and the options. The second row is
// used for interest or greater damage and is greyed when the chosen option does not compute it.
// With greater damage code 0, for example, the total reads "Capitale + Interessi" and the second
// row is disabled. In the inverse mode the texts are left as they are, because their frame is
// hidden.
void frmMain::impostaDidascalieRisultati()
{
    bool secondaRiga = false;
    if (modo_ == kSchedaRivalutazione) {
        // Compares the code stored with the entry and not its position, so reordering that list
        // does not affect this test.
        const bool senzaInteresse = cmbRivalutazioneInteresse_->currentData().toInt() == kInteresseNonCalcolato;
        lblRisultato_[0]->setText(QStringLiteral("Rivalutazione"));
        lblRisultato_[1]->setText(QStringLiteral("Interessi"));
        lblRisultato_[2]->setText(senzaInteresse ? QStringLiteral("Capitale Rivalutato")
                                                 : QStringLiteral("Capitale Rivalutato + Interessi"));
        secondaRiga = !senzaInteresse;
    } else if (modo_ == kSchedaInteresseLegale || modo_ == kSchedaInteresseConvenzionale) {
        const bool conDanno = cmbMaggiorDanno_->currentData().toInt() != 0;
        lblRisultato_[0]->setText(QStringLiteral("Interessi"));
        lblRisultato_[1]->setText(QStringLiteral("Maggior Danno"));
        lblRisultato_[2]->setText(conDanno ? QStringLiteral("Capitale+Interessi+Maggior Danno")
                                           : QStringLiteral("Capitale + Interessi"));
        secondaRiga = conDanno;
    }
    lblRisultato_[1]->setEnabled(secondaRiga);
    // Symbol 2 stands beside result 1, so the caption, symbol and field of the second row change
    // together.
    lblSimboloValuta_[2]->setEnabled(secondaRiga);
    cntRisultato_[1]->setAbilitato(secondaRiga);
}

// Discards the figures together with what was derived from them: notes, warnings, period rows and
// print data. Without force it returns at once when nothing is shown, so typing several characters
// does not rewrite the fields each time. Changing mode forces it, because the frames have just
// been shown again.
void frmMain::pulisciRisultati(bool forza)
{
    // isHidden() tells whether the frame itself was hidden. isVisible() would also be false while
    // the window is not yet on screen.
    if (!forza && !risultatiValidi_ && frameDettaglio_->isHidden())
        return;
    frameDettaglio_->setVisible(false);
    lblRisultato_[3]->setText(QStringLiteral("Indice Decorrenza"));
    lblRisultato_[4]->setText(QStringLiteral("Indice Scadenza"));
    lblNote_->clear();
    risultatiValidi_ = false;
    for (Qel_TextBox* r : cntRisultato_)
        r->setTesto(QStringLiteral("0"));
    lblNonMaggiorDanno_->setVisible(false);
    mostraAvvertimenti({});
    tblDettaglio_->svuota();
    // Replaced with an empty structure, so that figures no longer displayed do not remain
    // available for printing.
    datiStampa_ = DatiStampaCalcolo{};
    gStato().gbIndiceNonPresente = false;
}

void frmMain::mostraAvvertimenti(const QStringList& avvertimenti)
{
    lblAvvertimenti_->setText(avvertimenti.join(QLatin1Char('\n')));
    // A hidden label takes no room in the grid, so without warnings the frame closes up.
    lblAvvertimenti_->setVisible(!avvertimenti.isEmpty());
}

void frmMain::mostraStato(const QString& testo)
{
    // An empty text means there is nothing to report and restores "Pronto", which is how the date
    // fields clear a refusal.
    pnlStato_->setText(testo.isEmpty() ? QStringLiteral("Pronto") : testo);
}

void frmMain::regolaRivalutazioneParziale()
{
    cmbCalcoloRivalutazioneParziale_->setEnabled(chkCalcoloRivalutazioneParziale_->isChecked());
}

// Entry 0 of the list has to be the one without interest, because this test goes by position. From
// entry 1 on both buttons are enabled, and the rate field is enabled as well when "Fisso" is
// checked.
void frmMain::regolaTassoImposto()
{
    const bool conInteresse = cmbRivalutazioneInteresse_->currentIndex() > 0;
    optRivalutazioneInteresse_[0]->setEnabled(conInteresse);
    optRivalutazioneInteresse_[1]->setEnabled(conInteresse);
    cntTassoImposto_->setAbilitato(conInteresse && optRivalutazioneInteresse_[1]->isChecked());
}

// Adapts the controls to the flags of the chosen rate type, so it must run after those flags are
// published. A fixed type shows the rate list and a late-payment type shows the check box, which
// is ticked to begin with.
void frmMain::regolaTipoTasso()
{
    const StatoProcesso& stato = gStato();
    cmbTassoInteresse_->setEnabled(stato.gbTassoFisso);
    cmbTassoInteresse_->setVisible(stato.gbTassoFisso);
    chkTransazionePost2012_->setEnabled(stato.gbTassoMoratori);
    chkTransazionePost2012_->setVisible(stato.gbTassoMoratori);
    chkTransazionePost2012_->setChecked(stato.gbTassoMoratori);
    // Called directly because setChecked emits nothing when the box already has that state, and
    // the label would then keep an older description.
    mostraRegimeTasso();
}

// Gives the name of the rate the calculation applies. Normally that is the selected description.
// With a late-payment type and the box ticked, it is the description of the type held in
// glIdTassoNascosto. If that record cannot be read or has no description, the selected name is
// used with the condition added, so the text is never left without the regime.
QString frmMain::descrizioneTassoApplicato() const
{
    const StatoProcesso& stato = gStato();
    const bool dopo2012 = stato.gbTassoMoratori && chkTransazionePost2012_->isChecked();
    if (!dopo2012)
        return ctrlSelezionaTassoInteresse_->TassoInteresse();
    clsTassoInteresse tipo;
    tipo.setID_TassoInteresse(static_cast<int32_t>(stato.glIdTassoNascosto));
    if (!tipo.LetturaPerID_TassoInteresse() || tipo.Descrizione().isEmpty())
        return ctrlSelezionaTassoInteresse_->TassoInteresse() + QStringLiteral(" (trans. conclusa dopo 31/12/2012)");
    return tipo.Descrizione();
}

// The list names the late-payment type of transactions up to 2012 while the box may pick
// the regime after it: the label says which one the calculation uses.
void frmMain::mostraRegimeTasso()
{
    const bool moratori = gStato().gbTassoMoratori;
    lblRegimeTasso_->setVisible(moratori);
    if (moratori)
        lblRegimeTasso_->setText(QStringLiteral("Tasso applicato: ") + descrizioneTassoApplicato());
}

// Reads the typed text first, without the percent sign: "7,35 %" gives 7.35. If the text is not a
// number, the code of the selected entry is used, which is in hundredths of a point, so 725 gives
// 7.25.
double frmMain::tassoFissoScelto() const
{
    QString testo = cmbTassoInteresse_->currentText();
    testo.remove(QLatin1Char('%'));
    double valore = 0;
    if (gfLeggiNumero(testo.trimmed(), valore))
        return valore;
    return cmbTassoInteresse_->currentData().toInt() / 100.0;
}

// Without a settings file nothing is stored, and ripristinaGeometria follows the same rule when
// reading. The settings object writes its values to disk at the latest when it is destroyed at the
// end of the function.
void frmMain::ricordaGeometria() const
{
    if (impostazioni_.fileIni.isEmpty())
        return;
    // Installed, the settings folder may not exist before the first close.
    QDir().mkpath(QFileInfo(impostazioni_.fileIni).absolutePath());
    QSettings ini(impostazioni_.fileIni, QSettings::IniFormat);
    ini.setValue(QStringLiteral("Finestra/Geometria"), saveGeometry());
}

void frmMain::ripristinaGeometria()
{
    if (impostazioni_.fileIni.isEmpty())
        return;
    const QSettings ini(impostazioni_.fileIni, QSettings::IniFormat);
    const QByteArray geometria = ini.value(QStringLiteral("Finestra/Geometria")).toByteArray();
    // With nothing saved yet, the size and position computed by the constructor remain.
    if (!geometria.isEmpty())
        restoreGeometry(geometria);
}

// The control updates the shared flags before emitting its signal, so regolaTipoTasso already
// reads those of the new type.
void frmMain::tassoScelto(int32_t id)
{
    idTassoSelezionato_ = id;
    regolaTipoTasso();
    pulisciRisultati(false);
}

void frmMain::apriCalendario(int indice)
{
    Qel_TextBox* campo = indice == 0 ? cntDecorrenza_ : cntScadenza_;
    const QDate scelta = formDatario::scegliData(campo->Testo(), this);
    // An invalid date means that none was chosen; the field and the figures stay as they are.
    if (!scelta.isValid())
        return;
    campo->setTesto(gfFormattaData(scelta));
    // A date picked from the calendar changes the input just as typing it would.
    pulisciRisultati(false);
}

void frmMain::impostaValuta(bool euro)
{
    // Stops a repeated choice of the current currency, which would otherwise convert the amounts a
    // second time.
    if (euro == euro_)
        return;
    mnuEuro_->setChecked(euro);
    mnuLire_->setChecked(!euro);
    // The amounts are read before the fields are resized: going to lire removes the decimals, and
    // a value read afterwards could already have lost them.
    const double capitale = gfConvertiValuta(valoreCampo(cntCapitale_), euro);
    const double capitaleFinale = gfConvertiValuta(valoreCampo(cntCapitaleFinale_), euro);
    std::array<double, 3> risultati{};
    for (size_t i = 0; i < 3; ++i)
        risultati[i] = gfConvertiValuta(valoreCampo(cntRisultato_[i]), euro);

    pnlValuta_->setText(euro ? QStringLiteral("Valuta: EURO") : QStringLiteral("Valuta: LIRE"));
    const int decimali = euro ? 2 : 0;
    // The number of decimals is shared through the process state, so it changes along with the
    // fields.
    gStato().giDecimali = decimali;
    for (QLabel* simbolo : lblSimboloValuta_)
        simbolo->setText(euro ? kSimboloEuro : kSimboloLire);

    auto ridimensiona = [decimali](Qel_TextBox* campo, int lunghezza, double valore) {
        campo->setMaxDecimale(decimali);
        // The decimals are taken from the total length. A capital field with 13 gets a limit of 11
        // in euro, beside its 2 decimals, and of 13 in lire, which have none. The value is written
        // last, when the new limits are in force.
        campo->setMaxLunghezza(lunghezza - decimali);
        campo->Refresh();
        scriviValore(campo, valore);
    };
    ridimensiona(cntCapitale_, 13, capitale);
    ridimensiona(cntCapitaleFinale_, 13, capitaleFinale);
    for (size_t i = 0; i < 3; ++i)
        ridimensiona(cntRisultato_[i], 14, risultati[i]);
    euro_ = euro;
    // The request keeps the figures in the old currency: a print now would contradict the
    // screen. The converted inputs stay; the results wait for a new calculation.
    pulisciRisultati(false);
}

// Finds a list by the object name given when it was built, so renaming a list there also affects
// callers of this method. A name that is not found gives an empty text.
QString frmMain::testoLista(const QString& nomeLista) const
{
    const auto* lista = findChild<QComboBox*>(nomeLista);
    return lista ? lista->currentText() : QString();
}

QString frmMain::testoNonMaggiorDanno() const
{
    return lblNonMaggiorDanno_->text();
}

void frmMain::closeEvent(QCloseEvent* evento)
{
    // Closing needs an explicit yes. The geometry is saved while the window is still open, and any
    // other answer ignores the event, which keeps the window open and stores nothing.
    if (gfDisplayMessage(1003, 1017, vbYesNoQuestion) == vbYes) {
        ricordaGeometria();
        evento->accept();
    } else {
        evento->ignore();
    }
}
