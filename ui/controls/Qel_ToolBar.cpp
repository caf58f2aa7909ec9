/*
 * Draws a row of command buttons and turns a click into an operation code. The code goes to the
 * attached GestoreOperazioni if there is one, otherwise to the toolbar's own
 * ControlloTipoOperazione, which emits the matching signal. A style number decides which buttons
 * are present and closes the gaps left by the others. Whether a button is enabled also decides
 * whether its operation may run, so layout, locking and dispatch all depend on the same button
 * state. AbilitaBottoni locks the whole bar and later restores each button from segno_.
 */
#include "ui/controls/Qel_ToolBar.h"

#include "comune/Messaggi.h"
#include "comune/Presentatore.h"
#include "ui/controls/CodiciOperazione.h"
#include "ui/controls/GestoreOperazioni.h"
#include "ui/controls/UnitaTwip.h"
#include "ui/main/Disegni.h"

#include <QKeyEvent>
#include <QStyle>
#include <QToolButton>

namespace {

// One row per button. The ampersand in the caption marks its Alt key, and a null suggerimento
// means that no tooltip is set.
struct DescrizioneBottone {
    const char* didascalia;
    int16_t codice;
    const char* suggerimento;
    QStyle::StandardPixmap icona;   // SP_CustomBase: the program's own printer
};

// Index order is fixed: it is the key of every table below and of the hosts' calls.
const std::array<DescrizioneBottone, Qel_ToolBar::kNumeroBottoni> kBottoni{{
    {"&Nuovo", CodiceOperazione::Nuovo, nullptr, QStyle::SP_FileIcon},
    {"&Modifica", CodiceOperazione::Modifica, nullptr, QStyle::SP_FileDialogDetailedView},
    {"&Cancella", CodiceOperazione::Elimina, nullptr, QStyle::SP_TrashIcon},
    {"&Trova", CodiceOperazione::Trova, nullptr, QStyle::SP_FileDialogContentsView},
    {"&Seleziona", CodiceOperazione::Seleziona, nullptr, QStyle::SP_DialogApplyButton},
    {"Stam&pa", CodiceOperazione::Stampa, "Stampa", QStyle::SP_CustomBase},
    {"&Esci (F4)", CodiceOperazione::Esci, "Esci", QStyle::SP_DialogCloseButton},
    {"Guida (F1)", CodiceOperazione::HelpF1, "Guida", QStyle::SP_DialogHelpButton},
    {"&Genera", CodiceOperazione::Genera, "Genera una copia del Tasso selezionato", QStyle::SP_FileDialogNewFolder},
}};

// Button size in twips, converted to pixels where it is used.
constexpr int kLarghezzaBottone = 920;
constexpr int kAltezzaBottone = 550;

// Buttons hidden by each style besides Trova, which no style shows.
QVector<int> nascostiPerStile(int32_t stile)
{
    using B = Qel_ToolBar::Bottone;
    // Numbers not listed, among them the default style 1, give an empty list and so show
    // everything but Trova.
    switch (stile) {
    case 2: return {B::BtnModifica, B::BtnSeleziona, B::BtnGenera};
    case 3: return {B::BtnNuovo, B::BtnModifica, B::BtnElimina, B::BtnSeleziona, B::BtnGenera};
    case 4: return {B::BtnSeleziona, B::BtnStampa, B::BtnEsci, B::BtnHelp, B::BtnGenera};
    case 5: return {B::BtnSeleziona};
    case 6: return {B::BtnHelp, B::BtnGenera};
    case 7: return {B::BtnSeleziona, B::BtnGenera};
    default: return {};
    }
}

}  // namespace

// Creates all the buttons once; a change of style later only moves, enables and hides them. The
// fixed height is computed first because every button takes it, and the style is applied last
// because it needs the whole array filled.
Qel_ToolBar::Qel_ToolBar(QWidget* parent) : QWidget(parent)
{
    altezzaFissa_ = gfTwipInPixel(kAltezzaBottone);
    for (int i = 0; i < kNumeroBottoni; ++i) {
        const DescrizioneBottone& d = kBottoni[static_cast<size_t>(i)];
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("cmdAction_%1").arg(i));
        b->setText(QString::fromUtf8(d.didascalia));
        // The style has no printer: its floppy disk would say "save".
        b->setIcon(d.icona == QStyle::SP_CustomBase ? QIcon(gfIconaStampa()) : style()->standardIcon(d.icona, nullptr, b));
        b->setIconSize(QSize(16, 16));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setFixedSize(gfTwipInPixel(kLarghezzaBottone), altezzaFissa_);
        b->setAutoRaise(false);
        b->setFocusPolicy(Qt::StrongFocus);
        if (d.suggerimento)
            b->setToolTip(QString::fromUtf8(d.suggerimento));
        b->installEventFilter(this);
        // The index is captured by value, so each button keeps its own.
        connect(b, &QToolButton::clicked, this, [this, i] { premuto(i); });
        bottoni_[static_cast<size_t>(i)] = b;
    }
    // Every placed toolbar starts with the layout of its default style.
    setCommandStyle(1);
}

// A plain isEnabled() would answer false whenever a parent window is disabled. AbilitaBottoni
// would then record buttons as off that were on, and they would stay off after unlocking.
bool Qel_ToolBar::abilitato(int indice) const
{
    // Enabled as far as the toolbar is concerned, whatever its host's state.
    return bottoni_[static_cast<size_t>(indice)]->isEnabledTo(const_cast<Qel_ToolBar*>(this));
}

// Leaves segno_ alone, so a change made while the bar is locked gives way to the recorded state
// when AbilitaBottoni(true) runs.
void Qel_ToolBar::abilita(int indice, bool valore)
{
    bottoni_[static_cast<size_t>(indice)]->setEnabled(valore);
}

// Starts again from a full row with everything enabled, so earlier calls to abilita are forgotten,
// then takes the hidden buttons out one at a time. In style 7 Trova, Seleziona and Genera go:
// Stampa, at index 5, moves from 5 button widths to 3, and the total loses three widths.
void Qel_ToolBar::setCommandStyle(int32_t stile)
{
    stile_ = stile;
    const int larghezza = gfTwipInPixel(kLarghezzaBottone);
    std::array<bool, kNumeroBottoni> daNascondere{};
    for (int i = 0; i < kNumeroBottoni; ++i) {
        const auto k = static_cast<size_t>(i);
        presente_[k] = true;
        bottoni_[k]->setEnabled(true);
        segno_[k] = QStringLiteral("1");
        bottoni_[k]->move(i * larghezza, 0);
    }
    larghezzaTotale_ = kNumeroBottoni * larghezza;
    daNascondere[BtnTrova] = true;
    for (int i : nascostiPerStile(stile))
        daNascondere[static_cast<size_t>(i)] = true;

    for (int i = 0; i < kNumeroBottoni; ++i) {
        const auto k = static_cast<size_t>(i);
        if (!daNascondere[k])
            continue;
        presente_[k] = false;
        // Disabling as well as hiding is what blocks the operation: in style 4, which has no Esci,
        // F4 on a focused button emits nothing.
        bottoni_[k]->setEnabled(false);
        segno_[k].clear();
        // Moves each later button one width left, including those still to be removed, so
        // positions stay right whatever the combination.
        for (int j = i + 1; j < kNumeroBottoni; ++j) {
            QToolButton* b = bottoni_[static_cast<size_t>(j)];
            b->move(b->x() - larghezza, 0);
        }
        larghezzaTotale_ -= larghezza;
    }
    for (int i = 0; i < kNumeroBottoni; ++i)
        bottoni_[static_cast<size_t>(i)]->setVisible(presente_[static_cast<size_t>(i)]);

    setFixedHeight(altezzaFissa_);
    // The width is only a minimum, so a layout may stretch the bar, while the height is fixed.
    setMinimumWidth(larghezzaTotale_);
    resize(larghezzaTotale_, altezzaFissa_);
    // Tells a surrounding layout that sizeHint now gives another width.
    updateGeometry();
}

QSize Qel_ToolBar::sizeHint() const
{
    return QSize(larghezzaTotale_, altezzaFissa_);
}

void Qel_ToolBar::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    if (height() != altezzaFissa_)
        setFixedHeight(altezzaFissa_);
}

// With null, clicks go back to the toolbar's own dispatch. The help context is copied at this
// moment, so a later change in the manager shows on the buttons only after another call.
void Qel_ToolBar::setObjManager(GestoreOperazioni* gestore)
{
    gestore_ = gestore;
    if (!gestore_)
        return;
    for (QToolButton* b : bottoni_)
        b->setProperty("HelpContextID", gestore_->GetHelp_Context());
}

// A repeated call with the same value must do nothing: a second lock would find every button
// already off, record "0" for all of them, and unlocking would enable none.
void Qel_ToolBar::AbilitaBottoni(bool abilita)
{
    if (abilita == ultimaAbilitazione_)
        return;
    ultimaAbilitazione_ = abilita;
    for (int i = 0; i < kNumeroBottoni; ++i) {
        const auto k = static_cast<size_t>(i);
        if (!presente_[k])
            continue;
        // Locking records each present button's state before turning it off. One that was already
        // off gets "0" and stays off after unlocking.
        if (!abilita) {
            segno_[k] = abilitato(i) ? QStringLiteral("1") : QStringLiteral("0");
            bottoni_[k]->setEnabled(false);
        } else {
            bottoni_[k]->setEnabled(segno_[k] == QLatin1String("1"));
        }
    }
}

// With a manager attached the toolbar emits none of its own signals for a click. The value left in
// tasto is not used, as there is no key to swallow.
void Qel_ToolBar::premuto(int indice)
{
    int16_t tasto = 0;
    const int16_t codice = kBottoni[static_cast<size_t>(indice)].codice;
    if (gestore_)
        gestore_->ControlloTipoOperazione(codice, tasto);
    else
        ControlloTipoOperazione(codice, tasto);
}

// Runs an operation only if its button is enabled, then sets codiceTasto to 0. For a disabled
// button or an unknown code, codiceTasto keeps the value it came with.
void Qel_ToolBar::ControlloTipoOperazione(int16_t codice, int16_t& codiceTasto)
{
    namespace Op = CodiceOperazione;
    auto esegui = [&](int bottone, auto azione) {
        if (!abilitato(bottone))
            return;
        azione();
        codiceTasto = 0;
    };
    auto messaggio = [](const char* testo) {
        gPresentatore().mostraMessaggio(gfTestoRisorsa(1000), QString::fromUtf8(testo), vbOKOnly);
    };
    switch (codice) {
    case Op::Nuovo: esegui(BtnNuovo, [this] { emit Nuovo(); }); break;
    case Op::Modifica: esegui(BtnModifica, [this] { emit Modifica(); }); break;
    case Op::Elimina: esegui(BtnElimina, [this] { emit Elimina(); }); break;
    case Op::Stampa: esegui(BtnStampa, [this] { emit Stampa(); }); break;
    case Op::Esci:
    case Op::EsciF4: esegui(BtnEsci, [this] { emit Esci(); }); break;
    case Op::Help:
    case Op::HelpF1: esegui(BtnHelp, [this] { emit Help(); }); break;
    case Op::Genera: esegui(BtnGenera, [this] { emit Genera(); }); break;
    // Seleziona and Trova have no signal in this dispatch: with the button enabled they show a
    // message instead.
    case Op::Seleziona:
        esegui(BtnSeleziona, [&] { messaggio("Manca Attivazione gSeleziona. Codice non esistente."); });
        break;
    case Op::Trova:
        esegui(BtnTrova, [&] { messaggio("Manca Attivazione gTrova. Codice non esistente."); });
        break;
    default: break;
    }
}

bool Qel_ToolBar::eventFilter(QObject* oggetto, QEvent* evento)
{
    // F1 and F4 on a focused button always reach the toolbar's own dispatch, and the key
    // goes on to its normal handling.
    if (evento->type() == QEvent::KeyPress) {
        // These two keys bypass an attached manager, unlike clicks. scarto is only there to
        // satisfy the call, since the event is passed on whatever the dispatch did.
        const int tasto = static_cast<QKeyEvent*>(evento)->key();
        int16_t scarto = 0;
        if (tasto == Qt::Key_F1)
            ControlloTipoOperazione(CodiceOperazione::HelpF1, scarto);
        else if (tasto == Qt::Key_F4)
            ControlloTipoOperazione(CodiceOperazione::Esci, scarto);
    }
    return QWidget::eventFilter(oggetto, evento);
}
