/*
 * Turns the left click that brings the focus to a line edit into a selection of its whole text.
 * The focus event arms the filter when it came from the mouse, the next left press spends that
 * state and selects, and the moves and release of that press are then held back from the box.
 * Losing the focus clears both states.
 */
#include "SelezioneAlClic.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace QelTextBox {

SelezioneAlClic::SelezioneAlClic(QLineEdit *casella, std::function<bool()> attiva)
    : QObject(casella)
    , m_casella(casella)
    , m_attiva(std::move(attiva))
{
}

SelezioneAlClic *SelezioneAlClic::installa(QLineEdit *casella, std::function<bool()> attiva)
{
    auto *filtro = new SelezioneAlClic(casella, std::move(attiva));
    casella->installEventFilter(filtro);
    // The box of an editable combo hears of the focus from the combo, bypassing filters.
    if (QWidget *proxy = casella->focusProxy())
        proxy->installEventFilter(filtro);
    return filtro;
}

bool SelezioneAlClic::eventFilter(QObject *oggetto, QEvent *evento)
{
    const bool dallaCasella = oggetto == m_casella;
    if (!dallaCasella && oggetto != m_casella->focusProxy())
        return false;
    // From the proxy just the focus events count; a press on it must not use up the wait meant for
    // the box.
    if (!dallaCasella && evento->type() != QEvent::FocusIn && evento->type() != QEvent::FocusOut)
        return false;
    switch (evento->type()) {
    case QEvent::FocusIn:
        // Qt gives the focus before it delivers the press that caused it.
        m_inAttesa = static_cast<QFocusEvent *>(evento)->reason() == Qt::MouseFocusReason && !m_casella->isReadOnly()
                     && (!m_attiva || m_attiva());
        return false;
    case QEvent::FocusOut:
        m_inAttesa = false;
        m_inCorso = false;
        return false;
    case QEvent::MouseButtonPress:
        if (m_inAttesa && static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton) {
            m_inAttesa = false;
            m_inCorso = true;
            m_casella->selectAll();
            // Returning true keeps the press from the QLineEdit, which would place its caret and
            // drop the selection just made. The release is held back likewise, so the box never
            // gets half a click.
            return true;
        }
        m_inAttesa = false;
        return false;
    case QEvent::MouseMove:
        return m_inCorso;
    case QEvent::MouseButtonRelease:
        if (m_inCorso && static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton) {
            m_inCorso = false;
            return true;
        }
        return false;
    default:
        return false;
    }
}

} // namespace QelTextBox
