#pragma once

#include <QLineEdit>

class Qel_TextBox;

namespace QelTextBox {

// The inner edit box of a Qel_TextBox: every key and focus change goes to the field first,
// and the ways of editing that would slip past the keystroke rules (pasting by mouse or
// menu, dropping, input-method composition) are closed on masks that have rules.
class CampoTesto final : public QLineEdit
{
public:
    explicit CampoTesto(Qel_TextBox *campo);

    // What the box does with a key the rules let through.
    void applicaTasto(QKeyEvent *evento) { QLineEdit::keyPressEvent(evento); }
    // Enter moves on as Tab does.
    void campoSuccessivo() { focusNextPrevChild(true); }

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    void keyReleaseEvent(QKeyEvent *evento) override;
    void focusInEvent(QFocusEvent *evento) override;
    void focusOutEvent(QFocusEvent *evento) override;
    void mouseReleaseEvent(QMouseEvent *evento) override;
    void contextMenuEvent(QContextMenuEvent *evento) override;
    void dragEnterEvent(QDragEnterEvent *evento) override;
    void inputMethodEvent(QInputMethodEvent *evento) override;

private:
    Qel_TextBox *m_campo;
};

} // namespace QelTextBox
