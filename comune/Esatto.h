#pragma once
// Exact values for money, rates, indices and coefficients: rationals, so that a rounding
// rule is applied to the true value and never to a binary neighbour of it.

#include <QString>
#include <gmpxx.h>

using Esatto = mpq_class;

// The shortest decimal that prints the double (107.1 is 1071/10): how values stored as
// REAL in the archive, or typed and held as doubles at the edges, are meant.
Esatto gfEsattoDaDouble(double valore);
// A decimal text: "1.234,56", "1234,56" (the program's own) or "1234.56", "1e-3" (machine
// forms); false when the text is no number.
bool gfLeggiEsatto(const QString& testo, Esatto& valore);
// A machine decimal only: "1.274" is one and 274 thousandths (files, JSON, SQL text).
bool gfLeggiDecimale(const QString& testo, Esatto& valore);
// Rounds to `decimali` decimals, exact halves to the even neighbour.
Esatto gfArrotondaEsatto(const Esatto& valore, int decimali);
// a × b × per / diviso and a × b / c, rounded as above. The same value as rounding the
// product, computed on the integers multiplied out with no reduction in between: the steps
// a long month-by-month run takes thousands of times. `diviso` > 0, c ≠ 0.
Esatto gfArrotondaProdotto(const Esatto& a, const Esatto& b, long per, long diviso, int decimali);
Esatto gfArrotondaRapporto(const Esatto& a, const Esatto& b, const Esatto& c, int decimali);
// The nearest double, for display and storage only.
double gfEsattoInDouble(const Esatto& valore);
// Number text of the program ("1.234,56"), rounded first by the rule above.
QString gfFormattaEsatto(const Esatto& valore, int decimali, bool raggruppa = true);
// numeratore / denominatore in lowest terms (GMP computes only on those).
Esatto gfFrazione(long numeratore, long denominatore);
// 10^esponente (esponente >= 0).
Esatto gfPotenzaDieci(int esponente);
