#pragma once
// The shortest text of a double, as std::to_chars writes it (the shortest digits that read
// back as the same double, in fixed or exponent form, whichever is shorter, fixed on a tie),
// without its general search for the values of the rows: amounts on the currency's grid,
// indices, rates and coefficients of a few decimals.

#include <cstddef>

// Writes the text into `testo` (32 bytes at least) and gives its length; 0, writing nothing,
// when `v` is not the double nearest to a decimal of at most `decimali` (0-8) decimals and
// 15 significant digits: the caller then asks std::to_chars.
size_t gfNumeroBreveDecimale(double v, int decimali, char* testo);
