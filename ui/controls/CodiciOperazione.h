#pragma once
// Operation codes shared by the toolbar and the list grid: a button press and the matching
// key in the grid carry the same code (the accelerator letter, or the function key code).

#include <cstdint>

namespace CodiceOperazione {
constexpr int16_t Nuovo = 78;        // N
constexpr int16_t Modifica = 77;     // M
constexpr int16_t Elimina = 67;      // C
constexpr int16_t Trova = 84;        // T
constexpr int16_t Seleziona = 83;    // S
constexpr int16_t Stampa = 80;       // P
constexpr int16_t Esci = 69;         // E
constexpr int16_t EsciF4 = 115;      // F4
constexpr int16_t Help = 72;         // H
constexpr int16_t HelpF1 = 112;      // F1
constexpr int16_t Genera = 71;       // G
constexpr int16_t Visualizza = 86;   // V
constexpr int16_t Posizione = 500;   // the grid's current row changed
}  // namespace CodiceOperazione
