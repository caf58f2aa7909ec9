#pragma once
// The periods of the further damage on the yield of government bonds, as one table for every
// output: the report prints it, the text output and the exports carry it, so that the figure
// is recomputed by hand from the page.

#include "print/TabellaEsportazione.h"

struct RisultatoCalcolo;

// Dal, Al, Giorni, Rendimento %, Tasso legale %, Differenza %, Maggior danno; empty (no
// rows) when the criterion was not applied.
TabellaEsportazione gfTabellaMaggiorDannoTitoli(const RisultatoCalcolo& x, int decimali);
// The table as HTML for the report templates, with the total; every text escaped.
QString gfHtmlMaggiorDannoTitoli(const TabellaEsportazione& t, const RisultatoCalcolo& x, int decimali);
