#pragma once
// The project's reference data files (data/*.csv) loaded into memory, as the ready archive
// holds them: every index month on the cost-of-living series, from January 1957 also on the
// Scala Mobile series; every linking coefficient on both; the legal rates.

#include "engine/FonteDatiMemoria.h"

// Fills `fonte`; false (with a gtest failure) when a file cannot be read.
bool gfCaricaDatiReali(FonteDatiMemoria& fonte);
