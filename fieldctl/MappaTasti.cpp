/*
 * Turns a Qt key event into the plain numbers that the keystroke rules work with. The functions
 * keep no state and read only the event, so press and release of a key can be translated
 * separately. On a press, Qel_TextBox takes the key code and the modifier sum first, for the
 * key-down step, and then asks for a character; without one, the key-press step is skipped. On a
 * release it uses just the key code and the modifiers.
 */
#include "MappaTasti.h"

#include "CodiciTasto.h"

namespace QelTextBox::MappaTasti {

namespace {

// Kept apart from 0, which Qel_TextBox reads as a key the rules have swallowed.
constexpr int senzaNome = 255;

bool conTastierino(const QKeyEvent &evento)
{
    return evento.modifiers() & Qt::KeypadModifier;
}

} // namespace

int codiceVirtuale(const QKeyEvent &evento)
{
    const int tasto = evento.key();
    // Qt numbers the digits consecutively, so an offset is enough: 5 gives 53 on the main row and
    // 101 on the keypad.
    if (tasto >= Qt::Key_0 && tasto <= Qt::Key_9)
        return conTastierino(evento) ? 96 + (tasto - Qt::Key_0) : '0' + (tasto - Qt::Key_0);
    if (tasto >= Qt::Key_A && tasto <= Qt::Key_Z)
        return 'A' + (tasto - Qt::Key_A);
    if (tasto >= Qt::Key_F1 && tasto <= Qt::Key_F24)
        return 112 + (tasto - Qt::Key_F1);

    switch (tasto) {
    case Qt::Key_Backspace: return CodiciTasto::Backspace;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return CodiciTasto::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return CodiciTasto::Invio;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return CodiciTasto::Esc;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return CodiciTasto::Sinistra;
    case Qt::Key_Up: return CodiciTasto::Su;
    case Qt::Key_Right: return CodiciTasto::Destra;
    case Qt::Key_Down: return CodiciTasto::Giu;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return CodiciTasto::Canc;
    // Punctuation has keyboard codes of its own: the "." key is not Delete.
    case Qt::Key_Asterisk: return conTastierino(evento) ? 106 : senzaNome;
    case Qt::Key_Plus: return conTastierino(evento) ? 107 : 187;
    case Qt::Key_Minus: return conTastierino(evento) ? 109 : 189;
    case Qt::Key_Period: return conTastierino(evento) ? 110 : 190;
    // Same code as the keypad period, because the layout decides which of the two that key
    // reports.
    case Qt::Key_Comma: return conTastierino(evento) ? 110 : 188;
    case Qt::Key_Slash: return conTastierino(evento) ? 111 : 191;
    case Qt::Key_Semicolon: return 186;
    case Qt::Key_Equal: return 187;
    case Qt::Key_QuoteLeft: return 192;
    case Qt::Key_BracketLeft: return 219;
    case Qt::Key_Backslash: return 220;
    case Qt::Key_BracketRight: return 221;
    case Qt::Key_Apostrophe: return 222;
    // Shifted symbols such as "!" have Qt keys of their own and end here; their character still
    // comes from codiceCarattere.
    default: return senzaNome;
    }
}

std::optional<int> codiceCarattere(const QKeyEvent &evento)
{
    const Qt::KeyboardModifiers modificatori = evento.modifiers();
    const bool ctrl = modificatori & Qt::ControlModifier;
    const bool alt = modificatori & Qt::AltModifier;
    const int tasto = evento.key();

    // Alt alone types nothing: those keys belong to menus and shortcuts.
    if (alt && !ctrl)
        return std::nullopt;
    // Must precede the Ctrl branch and the text check: the first would drop Ctrl+Backspace, the
    // second discards control characters such as 8, 13 and 27.
    switch (tasto) {
    case Qt::Key_Backspace: return ctrl ? 127 : CodiciTasto::CarBackspace;
    case Qt::Key_Escape: return CodiciTasto::CarEsc;
    case Qt::Key_Return:
    case Qt::Key_Enter: return CodiciTasto::CarInvio;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return std::nullopt;
    default: break;
    }
    // Ctrl+Alt together is AltGr on some systems: that types text like no modifier.
    if (ctrl && !alt) {
        if (tasto >= Qt::Key_A && tasto <= Qt::Key_Z)
            return tasto - Qt::Key_A + 1;
        return std::nullopt;
    }
    const QString testo = evento.text();
    if (testo.isEmpty())
        return std::nullopt;
    // Going through UCS-4 joins a surrogate pair into one code point; anything after the first is
    // ignored.
    const char32_t codice = testo.toUcs4().value(0);
    // Delete can carry 127 as its text, yet it must not count as typing.
    if (codice < 32 || codice == 127)
        return std::nullopt;
    return int(codice);
}

// Shift with Ctrl gives 3; the keypad and Meta flags are left out.
int statoShift(const QKeyEvent &evento)
{
    const Qt::KeyboardModifiers modificatori = evento.modifiers();
    int stato = 0;
    if (modificatori & Qt::ShiftModifier)
        stato |= CodiciTasto::MaskShift;
    if (modificatori & Qt::ControlModifier)
        stato |= CodiciTasto::MaskCtrl;
    if (modificatori & Qt::AltModifier)
        stato |= CodiciTasto::MaskAlt;
    return stato;
}

} // namespace QelTextBox::MappaTasti
