#pragma once
// The rounding of an exact quotient on machine integers, shared by the rationals' fast path
// (Esatto.cpp) and the decimals of the period loops (engine/DecimaleIntero.cpp).

#include "comune/RegolaArrotondamento.h"

#include <climits>

// n / d (d > 0) to the nearest integer, an exact half as the rule says: to the even
// neighbour, or away from zero.
inline __int128 gfQuozienteArrotondato(__int128 n, __int128 d, RegolaArrotondamento regola)
{
    __int128 parte, resto;
    if (n >= LLONG_MIN && n <= LLONG_MAX && d <= LLONG_MAX) {
        // One 64-bit division instead of a 128-bit one: the usual case.
        const auto a = static_cast<long long>(n), b = static_cast<long long>(d);
        parte = a / b;
        resto = a % b;
    } else {
        parte = n / d;
        resto = n % d;
    }
    if (resto < 0) {   // floor
        parte -= 1;
        resto += d;
    }
    // resto against d - resto rather than 2 × resto against d: nothing can overflow.
    const __int128 altro = d - resto;
    if (resto > altro || (resto == altro && (regola == RegolaArrotondamento::MetaPari ? (parte & 1) != 0 : parte >= 0)))
        parte += 1;
    return parte;
}
