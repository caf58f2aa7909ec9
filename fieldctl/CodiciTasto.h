#pragma once

// Key codes the keystroke rules understand. On key down a key is named by its virtual key
// code, on key press by its character code (the character's code point: for every
// character the rules name it equals its Windows-1252 code, e.g. 176 for "°").
namespace QelTextBox::CodiciTasto {

// key down
constexpr int Backspace = 8;
constexpr int Tab = 9;
constexpr int Invio = 13;
constexpr int Esc = 27;
constexpr int Sinistra = 37;
constexpr int Su = 38;
constexpr int Destra = 39;
constexpr int Giu = 40;
constexpr int Canc = 46;

// key press
constexpr int CarBackspace = 8;
constexpr int CarInvio = 13;
constexpr int CarEsc = 27;
constexpr int CarVirgola = 44;
constexpr int CarMeno = 45;
constexpr int CarPunto = 46;

// Shift argument of KeyDown/KeyUp
constexpr int MaskShift = 1;
constexpr int MaskCtrl = 2;
constexpr int MaskAlt = 4;

} // namespace QelTextBox::CodiciTasto
