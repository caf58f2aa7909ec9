#pragma once
// A debt of value (a damage): the amount, in the money of "Valori al", is devalued to the
// date of the fact, then revalued year by year (or month by month) with compensatory
// interest on the capital revalued progressively (Cass. S.U. 1712/1995), as "rivalutazione
// con interessi annuali/mensili" gives it. A payment on account is devalued to the fact and
// subtracted there: interest on the whole capital until the payment, on the residue after
// it (Cass. 9950/2017). From the day after the judgment ("Sentenza al") the total is a money
// debt with legal interest (art. 1282 c.c.), no longer revalued.

#include "engine/CalcoloPratica.h"

RisultatoPratica gfCalcolaDebitoValore(const RichiestaPratica& richiesta);
