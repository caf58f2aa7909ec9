#include "CampoTesto.h"

#include "Qel_TextBox.h"
#include "SelezioneAlClic.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QRegularExpression>

namespace QelTextBox {

CampoTesto::CampoTesto(Qel_TextBox *campo)
    : QLineEdit(campo)
    , m_campo(campo)
{
    SelezioneAlClic::installa(this, [campo] {
        return !campo->Bloccato() && (eNumerica(campo->MascheraInput()) || eData(campo->MascheraInput()));
    });
}

void CampoTesto::keyPressEvent(QKeyEvent *evento)
{
    m_campo->tastoPremuto(evento);
}

void CampoTesto::keyReleaseEvent(QKeyEvent *evento)
{
    QLineEdit::keyReleaseEvent(evento);
    // A held key repeats its press without a release of its own, as the rules expect.
    if (!evento->isAutoRepeat())
        m_campo->tastoRilasciato(evento);
}

void CampoTesto::focusInEvent(QFocusEvent *evento)
{
    QLineEdit::focusInEvent(evento);
    m_campo->fuocoPreso(evento->reason());
}

void CampoTesto::focusOutEvent(QFocusEvent *evento)
{
    QLineEdit::focusOutEvent(evento);
    m_campo->fuocoPerso(evento->reason());
}

void CampoTesto::mouseReleaseEvent(QMouseEvent *evento)
{
    // The middle button pastes the X11 selection.
    if (evento->button() == Qt::MiddleButton && m_campo->regoleAttive()) {
        evento->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(evento);
    // An empty date starts at its first place wherever it was clicked: the slots are filled
    // from the left.
    if (evento->button() == Qt::LeftButton && !hasSelectedText() && eData(m_campo->MascheraInput())
        && !text().contains(QRegularExpression(QStringLiteral("\\d"))))
        setCursorPosition(0);
}

void CampoTesto::contextMenuEvent(QContextMenuEvent *evento)
{
    if (!m_campo->regoleAttive()) {
        QLineEdit::contextMenuEvent(evento);
        return;
    }
    // Only what leaves the text alone.
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    const auto azioni = menu->actions();
    for (QAction *azione : azioni) {
        const QString nome = azione->objectName();
        if (nome != QLatin1String("edit-copy") && nome != QLatin1String("select-all"))
            menu->removeAction(azione);
    }
    menu->exec(evento->globalPos());
}

void CampoTesto::dragEnterEvent(QDragEnterEvent *evento)
{
    if (m_campo->regoleAttive()) {
        evento->ignore();
        return;
    }
    QLineEdit::dragEnterEvent(evento);
}

void CampoTesto::inputMethodEvent(QInputMethodEvent *evento)
{
    if (m_campo->regoleAttive()) {
        evento->ignore();
        return;
    }
    QLineEdit::inputMethodEvent(evento);
}

} // namespace QelTextBox
