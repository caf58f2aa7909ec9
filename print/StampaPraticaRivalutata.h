#pragma once
// What the print of labour credits and of a debt of value adds to the print tables of a case
// file: the data of its nature, and its rows (periods of revaluation, amounts devalued to the
// fact, notes) with their indices and coefficients. "rptPraticaRivalutata.rpt" reads them.

#include <QString>

class IndiciPratica;
class QSqlQuery;
struct Pratica;
struct RigaPratica;

// "Dipendente pubblico: no", or the damage, its dates, the interest and the judgment.
QString gfDatiNaturaStampa(const Pratica& pratica);

// One row into the insert of Stampa_PraticaRiga (its 29 columns, in their order), the bases
// of its indices from `indici`; false when the insert failed.
bool gfInserisciRigaRivalutata(QSqlQuery& insert, int ordine, const RigaPratica& riga, IndiciPratica& indici);
