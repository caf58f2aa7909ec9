#pragma once
// Helpers for driving the maintenance windows in tests: toolbar presses, rows of a list,
// the texts of the messages shown.

#include "fieldctl/Qel_TextBox.h"
#include "support/PresentatoreScript.h"
#include "ui/controls/Qel_Griglia.h"
#include "ui/controls/Qel_ToolBar.h"

#include <QApplication>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QTableView>
#include <QToolButton>

inline void premi(Qel_ToolBar* barra, Qel_ToolBar::Bottone bottone)
{
    barra->cmdAction(bottone)->click();
}

// The first field (query order) of every row of a list, as shown.
inline QStringList colonna(Qel_Griglia* lista, int campo)
{
    QStringList r;
    auto* m = lista->GrigliaDati()->model();
    for (int i = 0; i < m->rowCount(); ++i)
        r << m->data(m->index(i, campo)).toString();
    return r;
}

// The second line of each message (the first is the heading).
inline QStringList testi(const PresentatoreScript& p)
{
    QStringList r;
    for (const MessaggioMostrato& m : p.messaggi)
        r << m.testo.section(QLatin1Char('\n'), 1);
    return r;
}

inline bool riga(Qel_Griglia* lista, int campo, const QVariant& valore)
{
    auto* m = lista->GrigliaDati()->model();
    for (int i = 0; i < m->rowCount(); ++i)
        if (m->data(m->index(i, campo), Qt::UserRole) == valore) {
            lista->impostaRigaCorrente(i);
            return true;
        }
    return false;
}

// Types into a formatted field as a user would: its window shown and active, the field
// entered (which places the caret as on a real entry), then the keys.
inline void scrivi(Qel_TextBox* campo, const QString& testo)
{
    QWidget* finestra = campo->window();
    if (!finestra->isVisible())
        finestra->show();
    QApplication::setActiveWindow(finestra);
    if (!QTest::qWaitForWindowActive(finestra))
        return;
    campo->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::keyClicks(QApplication::focusWidget(), testo);
}
