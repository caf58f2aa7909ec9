#pragma once
// Values on a decimal grid as one machine integer: unita / 10^decimali. The period loops
// compute amounts, rates, indices and coefficients this way instead of as rationals, which
// cost an allocation and a gcd per step. Every step checks that it fits and says when it
// does not: the caller then goes back to the rationals, never on to a wrong figure.

#include "comune/Esatto.h"
#include "comune/RegolaArrotondamento.h"

#include <cstdint>

struct DecimaleIntero {
    int64_t unita = 0;
    int decimali = 0;   // 0-18
};

// The value as such a decimal (the fewest decimals that hold it); false for a value off the
// grid (a third) or too large for 64 bits.
bool gfDecimaleDaEsatto(const Esatto& valore, DecimaleIntero& decimale);
Esatto gfEsattoDaDecimale(const DecimaleIntero& decimale);
// The same double gfEsattoInDouble gives for the same value.
double gfDecimaleInDouble(const DecimaleIntero& decimale);

// The rounding steps of Esatto.h on the integers: a × b × per / diviso (diviso > 0) and
// a × b / c, rounded to `decimali` (0-18) by `regola`. False when a step does not fit in
// 128 bits or the result not in 64, or c is zero.
bool gfArrotondaProdottoIntero(const DecimaleIntero& a, const DecimaleIntero& b, int64_t per, int64_t diviso,
                               int decimali, RegolaArrotondamento regola, DecimaleIntero& risultato);
bool gfArrotondaRapportoIntero(const DecimaleIntero& a, const DecimaleIntero& b, const DecimaleIntero& c,
                               int decimali, RegolaArrotondamento regola, DecimaleIntero& risultato);
// a + b and a - b on the finer of the two grids; false on overflow.
bool gfSommaIntero(const DecimaleIntero& a, const DecimaleIntero& b, DecimaleIntero& risultato);
bool gfDifferenzaIntero(const DecimaleIntero& a, const DecimaleIntero& b, DecimaleIntero& risultato);
