#pragma once
// What an exact half becomes when a value is rounded: the even neighbour (the default), or
// the one away from zero ("metà per eccesso", as the euro conversion and most desk
// calculators do). One rule for the whole run, chosen in the settings or on the command line
// before any calculation; gfArrotondaEsatto and the rounding steps of Esatto.h follow it.

#include "comune/Esatto.h"

#include <QString>
#include <optional>

enum class RegolaArrotondamento { MetaPari, MetaPerEccesso };

void gfImpostaRegolaArrotondamento(RegolaArrotondamento regola);
RegolaArrotondamento gfRegolaArrotondamento();
// "pari" or "eccesso" (settings, command line); nothing for any other text.
std::optional<RegolaArrotondamento> gfLeggiRegolaArrotondamento(const QString& testo);
// How the reports state the rule: "le metà esatte all'intero pari" or "le metà esatte per eccesso".
QString gfDescrizioneRegolaArrotondamento(RegolaArrotondamento regola = gfRegolaArrotondamento());
// Rounds by the rule given, whatever the run's.
Esatto gfArrotondaEsatto(const Esatto& valore, int decimali, RegolaArrotondamento regola);
