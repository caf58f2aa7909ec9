#pragma once
// Euro and lire: 1936,27 lire for one euro. The conversion works on exact four-decimal
// fixed point, so that 1.000,00 euro gives 1.936.270 lire and back 1.000,00 euro.

// Lire to euro rounded to 2 decimals, or euro to lire rounded to 0; exact halves to the
// even neighbour.
double gfConvertiValuta(double valore, bool versoEuro);
