#pragma once

#include "QelTextBoxExport.h"

#include <QString>

namespace QelTextBox {

// What the keystroke rules need of a single-line edit box. The widget adapts its
// QLineEdit to it; tests drive the rules through an in-memory box.
//
// Positions are counted in characters; the caret is the number of characters before it.
class QELTEXTBOX_EXPORT EditBox
{
public:
    virtual ~EditBox();

    virtual QString text() const = 0;
    // Replaces the whole text. The selection is dropped and the caret keeps its place,
    // clamped to the new length. Never truncates: a limit too small for the new text
    // grows to hold it, so a value is never cut.
    virtual void setText(const QString &testo) = 0;

    // Start of the selection, or the caret when nothing is selected.
    virtual int selStart() const = 0;
    // Moves the caret, clamped to the text, and drops the selection.
    virtual void setSelStart(int posizione) = 0;
    virtual int selLength() const = 0;
    // Selects this many characters from selStart(), clamped to the text.
    virtual void setSelLength(int lunghezza) = 0;

    // 0 means no limit. A limit below the length of the current text is raised to it:
    // the text is never cut.
    virtual int maxLength() const = 0;
    virtual void setMaxLength(int lunghezza) = 0;

    // Takes the focus back after the user tried to leave an invalid field.
    virtual void focusBack() = 0;
    virtual void beep() = 0;

    QString selText() const { return text().mid(selStart(), selLength()); }
};

} // namespace QelTextBox
