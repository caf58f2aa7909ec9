#pragma once
// The result of a case file after the walk: its totals, refused beyond the largest amount,
// the rules applied and the rates used with their source, and what the user must know
// about a rate carried past its last period or days with no rate in force.

#include "engine/CalcoloPratica.h"
#include "engine/PercorsoPratica.h"
#include "engine/TassiPratica.h"

// Completes `esito` from what the walk left; false with the refusal when a total is beyond
// the largest amount.
bool gfChiudiPratica(const RichiestaPratica& r, const QDate& al, const SaldoPratica& saldo, TassiPratica& tassi,
                     RisultatoPratica& esito, EsitoElabora& rifiuto);
