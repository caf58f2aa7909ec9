#pragma once
// The detail of labour credits and of a debt of value as a table of typed cells: the
// revaluation of every period with its indices and coefficient, its rate and interest, the
// damage and the payments brought to the date of the fact, the notes of the rules applied;
// then the nature, the method with its legal basis, the totals. Screen, CSV and XLSX alike.

#include "print/TabellaEsportazione.h"

struct Pratica;
struct RisultatoPratica;

TabellaEsportazione gfTabellaPraticaRivalutata(const Pratica& pratica, const RisultatoPratica& risultato, int decimali = 2);
