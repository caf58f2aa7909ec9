/*
 * Keeps windows usable on small screens by capping their size to the free screen area and by
 * wrapping their content in a scroll area.
 */
#include "ui/controls/AdattaSchermo.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QWidget>

namespace {
// The window manager's title bar and borders, which availableGeometry does not leave out.
constexpr int kCornice = 40;
}  // namespace

void gfDimensionaNelloSchermo(QWidget* finestra, QSize preferita)
{
    const QScreen* schermo = finestra->screen() ? finestra->screen() : QGuiApplication::primaryScreen();
    if (!schermo) {
        finestra->resize(preferita);
        return;
    }
    const QRect libero = schermo->availableGeometry();
    // With 1024x728 free, the window gets at most 1014x688: 10 pixels go to the side borders, 40
    // to the title bar.
    finestra->resize(std::min(preferita.width(), libero.width() - kCornice / 4),
                     std::min(preferita.height(), libero.height() - kCornice));
}

QScrollArea* gfAreaScorrevole(QWidget* contenuto, QLayout* layout)
{
    auto* area = new QScrollArea;
    area->setObjectName(QStringLiteral("areaScorrevole"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    // The scroll area takes ownership of the content.
    area->setWidget(contenuto);
    layout->addWidget(area);
    return area;
}
