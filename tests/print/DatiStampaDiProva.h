#pragma once
// Print tables filled like a revaluation fills them, shared by the print tests and the
// print benchmark. Each returns false when the print tables refused a row.

#include <QString>

// One revaluation row of Stampa_Dettaglio (mode 0) with the values the tests look for.
bool gfRiempiDettaglioRivalutazioneDiProva(int decimali, const QString& note);
// `mesi` monthly periods from January 1947 in Stampa_Interessi, like a revaluation with
// monthly interest writes them.
bool gfRiempiPeriodiMensiliDiProva(int mesi);
// The holder's data in Stampa_Intestatario.
bool gfRiempiIntestatarioDiProva();
