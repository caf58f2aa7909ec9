#pragma once
// The reference tables as their print prepared them (indices, linking coefficients, the
// periods of a rate type, read from the print tables the record classes filled), for the
// CSV and XLSX export of the print preview. Each returns false when the archive cannot be
// read; the preview then prints without the export.

#include "print/TabellaEsportazione.h"

// One row per month: year, month, index; the base changes with their coefficients as notes.
bool gfTabellaIndiciDaStampa(const QString& titolo, TabellaEsportazione& tabella);
// One row per base change: its first day and the coefficient to the base before.
bool gfTabellaRaccordiDaStampa(const QString& titolo, TabellaEsportazione& tabella);
// One row per period of the rate type: the day it starts and the yearly rate.
bool gfTabellaTassiDaStampa(TabellaEsportazione& tabella);
