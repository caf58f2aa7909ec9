#include "LineEditBox.h"

#include <QApplication>
#include <QLineEdit>

namespace QelTextBox {

namespace {
// QLineEdit has no "unlimited": its own default limit stands for it.
constexpr int senzaLimite = 32767;
} // namespace

EditBox::~EditBox() = default;

LineEditBox::LineEditBox(QLineEdit *casella)
    : m_casella(casella)
{
}

QString LineEditBox::text() const
{
    return m_casella->text();
}

void LineEditBox::setText(const QString &testo)
{
    const int cursore = selStart();
    // QLineEdit cuts a text longer than its limit; a value must never be cut.
    if (testo.size() > m_casella->maxLength())
        m_casella->setMaxLength(int(testo.size()));
    m_casella->setText(testo);
    m_casella->setCursorPosition(std::min(cursore, int(testo.size())));
}

int LineEditBox::selStart() const
{
    return m_casella->hasSelectedText() ? m_casella->selectionStart() : m_casella->cursorPosition();
}

void LineEditBox::setSelStart(int posizione)
{
    m_casella->setCursorPosition(std::clamp(posizione, 0, int(m_casella->text().size())));
}

int LineEditBox::selLength() const
{
    return int(m_casella->selectedText().size());
}

void LineEditBox::setSelLength(int lunghezza)
{
    const int inizio = selStart();
    const int massimo = int(m_casella->text().size()) - inizio;
    m_casella->setSelection(inizio, std::clamp(lunghezza, 0, massimo));
}

int LineEditBox::maxLength() const
{
    const int massimo = m_casella->maxLength();
    return massimo >= senzaLimite ? 0 : massimo;
}

void LineEditBox::setMaxLength(int lunghezza)
{
    const int nuovo = lunghezza <= 0 ? senzaLimite : std::max(lunghezza, int(m_casella->text().size()));
    if (nuovo == m_casella->maxLength())
        return;
    // QLineEdit puts the caret at the end when its limit changes; the rules rely on it staying.
    const int inizio = selStart();
    const int selezione = selLength();
    m_casella->setMaxLength(nuovo);
    m_casella->setCursorPosition(inizio);
    if (selezione > 0)
        m_casella->setSelection(inizio, selezione);
}

void LineEditBox::focusBack()
{
    if (allaRipresaFuoco)
        allaRipresaFuoco();
}

void LineEditBox::beep()
{
    if (allBeep)
        allBeep();
    else
        QApplication::beep();
}

} // namespace QelTextBox
