/*
 * Opens the help on F1 by two routes: a search from the focused widget upwards, called from a
 * window's key handler, or a window shortcut with one fixed topic.
 */
#include "ui/tables/GuidaFinestra.h"

#include "comune/Helpers.h"

#include <QApplication>
#include <QKeyEvent>
#include <QShortcut>
#include <QWidget>

bool gfGuidaDaTasto(QWidget* finestra, const QKeyEvent* evento)
{
    if (evento->key() != Qt::Key_F1)
        return false;
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        const QVariant contesto = w->property("HelpContextID");
        // A missing or zero topic is passed over: a bare field inside a form with topic 850 opens
        // 850.
        if (contesto.isValid() && contesto.toInt() > 0) {
            gfMostraGuida(contesto.toInt());
            return true;
        }
        // Stops here so that topics of the window's own parents are not used.
        if (w == finestra)
            break;
    }
    // Also reached when no widget has the focus.
    gfMostraGuida(finestra->property("HelpContextID").toInt());
    return true;
}

void gfTastoGuida(QWidget* finestra, int contesto)
{
    auto* tasto = new QShortcut(QKeySequence(Qt::Key_F1), finestra);
    tasto->setContext(Qt::WindowShortcut);
    QObject::connect(tasto, &QShortcut::activated, finestra, [contesto] { gfMostraGuida(contesto); });
}
