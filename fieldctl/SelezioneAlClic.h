#pragma once

#include "QelTextBoxExport.h"

#include <QObject>

#include <functional>

class QLineEdit;

namespace QelTextBox {

// A value field entered by a click behaves as one entered by Tab: the click that brings the
// focus selects the whole value, so what is typed next replaces it instead of mixing digits
// into it; the next click places the caret for a correction. For any QLineEdit that holds an
// amount, a rate or a date.
class QELTEXTBOX_EXPORT SelezioneAlClic final : public QObject
{
public:
    // Owned by the box. `attiva`, when given, is asked at each entry (a field that has
    // become read-only, or a text field, keeps the ordinary click).
    static SelezioneAlClic *installa(QLineEdit *casella, std::function<bool()> attiva = {});

protected:
    bool eventFilter(QObject *oggetto, QEvent *evento) override;

private:
    SelezioneAlClic(QLineEdit *casella, std::function<bool()> attiva);

    QLineEdit *m_casella;
    std::function<bool()> m_attiva;
    bool m_inAttesa = false;   // the focus came by a click whose press has not arrived yet
    bool m_inCorso = false;    // that press is down: its move and release are not a drag
};

} // namespace QelTextBox
