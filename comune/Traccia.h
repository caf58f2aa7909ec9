#pragma once
// The diagnostic trace. Silent unless CORVATTO_TRACCIA=1 is set in the environment, in
// which case it writes to standard error. Callers never pass it a secret.

#include <QString>
#include <functional>

enum TipoTraccia { TracciaErrore = 1, TracciaIngresso = 3 };

void gfTraccia(int tipo, const QString& testo, const QString& modulo);

// Receives every trace line whatever the environment says (tests). Empty to remove.
void gfImpostaRicevitoreTraccia(std::function<void(int, const QString&, const QString&)> ricevitore);
