#pragma once
// The source a calculation reads when its request names none. The engine knows no archive:
// the layer that owns it installs, at the start of a program, how to open such a source;
// each engine instance opens its own (it keeps its statements and the months it read).

#include "engine/FonteDati.h"

#include <memory>

using CreaFonteDati = std::unique_ptr<FonteDati> (*)();

// Installs the maker of the default source; nullptr removes it.
void gfInstallaFontePredefinita(CreaFonteDati crea);
// A new default source; with none installed, one whose every read fails saying so, so that
// a calculation is refused with its reason instead of running on no data.
std::unique_ptr<FonteDati> gfNuovaFontePredefinita();
