#pragma once

#include <QKeyEvent>

#include <optional>

// Qt's key events named the way the keystroke rules expect: a virtual key code for the
// key-down step and, for keys that type something, a character code for the key-press step.
namespace QelTextBox::MappaTasti {

// Virtual key code of the key; 255 for a key the rules have no name for.
int codiceVirtuale(const QKeyEvent &evento);

// The key-press character, or nothing for a key that types no character (arrows, Delete,
// function keys, Alt combinations). Ctrl with a letter types its control character (Ctrl+V
// is 22), Ctrl+Backspace types 127.
std::optional<int> codiceCarattere(const QKeyEvent &evento);

// Shift 1, Ctrl 2, Alt 4, added up.
int statoShift(const QKeyEvent &evento);

} // namespace QelTextBox::MappaTasti
