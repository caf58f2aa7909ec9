#pragma once

#include "EditBox.h"

#include <functional>

class QLineEdit;

namespace QelTextBox {

// A QLineEdit seen through the EditBox interface of the keystroke rules.
class LineEditBox final : public EditBox
{
public:
    explicit LineEditBox(QLineEdit *casella);

    QString text() const override;
    void setText(const QString &testo) override;
    int selStart() const override;
    void setSelStart(int posizione) override;
    int selLength() const override;
    void setSelLength(int lunghezza) override;
    int maxLength() const override;
    void setMaxLength(int lunghezza) override;
    void focusBack() override;
    void beep() override;

    // What the owner does on a beep and on a request to take the focus back.
    std::function<void()> allBeep;
    std::function<void()> allaRipresaFuoco;

private:
    QLineEdit *m_casella;
};

} // namespace QelTextBox
