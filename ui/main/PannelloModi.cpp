/*
 * Lays out a side panel of four mode buttons with three clickable icons between them, placing
 * everything by hand. Clicks only emit signals: the panel changes mode when its owner calls
 * disponi, which stores the mode, moves the widgets and marks the chosen button. A resize runs the
 * same routine again with the stored mode.
 */
#include "ui/main/PannelloModi.h"

#include "ui/main/Disegni.h"

#include <QMouseEvent>
#include <QPushButton>

namespace {
constexpr int kAltezzaPulsante = 34;
constexpr int kAltezzaIcona = 46;
constexpr int kSpazioIcone = 6;
// Indexed by mode number, the same number that modoScelto carries and disponi takes.
const char* const kCaptions[4] = {"Rivalutazione", "Interesse Legale", "Interesse Convenzionale", "Calcolo Inverso"};
}  // namespace

IconaCliccabile::IconaCliccabile(const QPixmap& immagine, const QString& tag, const QString& suggerimento, QWidget* parent)
    : QLabel(parent), tag_(tag)
{
    setPixmap(immagine);
    setAlignment(Qt::AlignCenter);
    setToolTip(suggerimento);
    setCursor(Qt::PointingHandCursor);
    setObjectName(QStringLiteral("pctOpzione") + tag);
}

void IconaCliccabile::mouseReleaseEvent(QMouseEvent* evento)
{
    QLabel::mouseReleaseEvent(evento);
    // The release must fall inside the icon, so pressing and then dragging away cancels the click.
    if (evento->button() == Qt::LeftButton && rect().contains(evento->position().toPoint()) && isEnabled())
        emit cliccata(tag_);
}

PannelloModi::PannelloModi(const QString& indirizzoWeb, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pannelloModi"));
    // A QWidget subclass needs this attribute to paint a background set by style sheet.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral(
        "#pannelloModi { background: #3c3c3c; }"
        "QPushButton { background: #5a5a5a; color: white; border: 1px solid #2a2a2a; border-radius: 0px;"
        " text-align: left; padding-left: 10px; }"
        "QPushButton:hover { background: #6c6c6c; }"
        "QPushButton:checked { background: #1f4e8c; }"
        // Reached with Tab, a mode button must say so: the style's own focus frame is gone.
        "QPushButton:focus { border: 2px solid #ffd24d; }"
        "QLabel:hover { background: #4c4c4c; }"));
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(kCaptions[i]), this);
        b->setObjectName(QStringLiteral("cmdScelta%1").arg(i));
        b->setCheckable(true);
        b->setFocusPolicy(Qt::TabFocus);
        // Qt toggles a checkable button before clicked arrives, so the toggle is undone here. With
        // mode 0, a click on button 2 unchecks it again and emits 2; it becomes checked only if
        // disponi(2) follows.
        connect(b, &QPushButton::clicked, this, [this, i] {
            // The button always reflects the selected mode; the window decides the rest.
            cmdScelta_[static_cast<size_t>(i)]->setChecked(i == modo_);
            emit modoScelto(i);
        });
        cmdScelta_[static_cast<size_t>(i)] = b;
    }
    pctOpzione_[0] = new IconaCliccabile(gfIconaCalcola(), QStringLiteral("Calcola"), QStringLiteral("Calcola"), this);
    pctOpzione_[1] = new IconaCliccabile(gfIconaStampa(), QStringLiteral("Stampa"), QStringLiteral("Stampa"), this);
    pctOpzione_[2] = new IconaCliccabile(gfIconaInternet(), QStringLiteral("Internet"), indirizzoWeb, this);
    for (IconaCliccabile* icona : pctOpzione_)
        connect(icona, &IconaCliccabile::cliccata, this, &PannelloModi::opzioneScelta);
    setMinimumWidth(150);
    // Must come after the buttons and icons exist, because disponi dereferences all of them.
    disponi(0);
}

// Buttons up to the chosen one stack from the top, the icons follow, and the rest sit at the
// bottom. With mode 1 and height 400, buttons 0 and 1 are at 0 and 34, the icons at 74, 126 and
// 178, button 2 at 332 and button 3 at 366.
void PannelloModi::disponi(int modoSelezionato)
{
    modo_ = modoSelezionato;
    const int larghezza = width();
    int y = 0;
    for (int i = 0; i <= modo_ && i < 4; ++i) {
        QPushButton* b = cmdScelta_[static_cast<size_t>(i)];
        b->setGeometry(0, y, larghezza, kAltezzaPulsante);
        y += kAltezzaPulsante;
    }
    y += kSpazioIcone;
    for (IconaCliccabile* icona : pctOpzione_) {
        // A disabled icon takes no slot and the next one moves up, so disponi has to run again
        // after an icon is enabled or disabled.
        if (!icona->isEnabled())
            continue;
        icona->setGeometry(0, y, larghezza, kAltezzaIcona);
        y += kAltezzaIcona + kSpazioIcone;
    }
    int fondo = height();
    // Runs from the last button upwards, so the lower group keeps its numeric order and ends flush
    // with the bottom edge.
    for (int i = 3; i > modo_; --i) {
        fondo -= kAltezzaPulsante;
        cmdScelta_[static_cast<size_t>(i)]->setGeometry(0, fondo, larghezza, kAltezzaPulsante);
    }
    for (int i = 0; i < 4; ++i) {
        QPushButton* b = cmdScelta_[static_cast<size_t>(i)];
        QFont f = b->font();
        f.setBold(i == modo_);
        b->setFont(f);
        b->setChecked(i == modo_);
    }
}

void PannelloModi::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    // No layout manager holds these widgets, so without this call they would keep their old width
    // and the lower group its old height.
    disponi(modo_);
}
