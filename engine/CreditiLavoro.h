#pragma once
// Labour credits (art. 429 c.3 c.p.c.): each credit revalued from its due date and bearing
// legal interest on the capital revalued month by month, as "rivalutazione con interessi
// mensili" gives it; for public employees, credits due after 31/12/1994 get the greater of
// the two only. Payments go to the interest, then the revaluation, then the capital, of the
// oldest credits first; what remains of a credit, revalued to the payment, is its capital
// from then on.

#include "engine/CalcoloPratica.h"

RisultatoPratica gfCalcolaCreditiLavoro(const RichiestaPratica& richiesta);
