#pragma once
// The detail of a case file's calculation as a table of typed cells: one line per interest
// segment and per movement with the "residuo" it leaves, then the totals, the rules and the
// rates as notes. The CSV export (and any other export of the same table) writes it.

#include "print/TabellaEsportazione.h"

struct Pratica;
struct RisultatoPratica;

TabellaEsportazione gfTabellaPratica(const Pratica& pratica, const RisultatoPratica& risultato, int decimali = 2);
