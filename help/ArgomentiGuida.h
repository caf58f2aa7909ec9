#pragma once
// The help pages: one HTML page in Italian for each help topic number the windows use,
// kept in the "help" folder beside the program.

#include <QString>
#include <span>

struct ArgomentoGuida {
    int contesto;
    const char* file;
    const char* titolo;
};

namespace ContestiGuida {
inline constexpr int kIndice = 1;
inline constexpr int kFinestraPrincipale = 100;
inline constexpr int kBrowser = 550;
inline constexpr int kTassiInteresse = 600;
inline constexpr int kCoefficientiRaccordo = 700;
inline constexpr int kIndiciIstat = 800;
inline constexpr int kNuovoIndiceIstat = 850;
inline constexpr int kPersonalizzazioneStampa = 1100;
inline constexpr int kPratiche = 1200;
inline constexpr int kCalcoliIstat = 1300;
inline constexpr int kAggiornamentoIstat = 1400;
}  // namespace ContestiGuida

// Every topic, the index first.
std::span<const ArgomentoGuida> gfArgomentiGuida();

// The page of a topic number; the index page for a number without a page of its own.
QString gfFileGuida(int contesto);

// The folder of the pages: "help" beside the program.
QString gfCartellaGuida();
