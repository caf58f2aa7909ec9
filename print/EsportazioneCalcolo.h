#pragma once
// A calculation as a table to export: its period rows (or, without rows, its results), with
// the results and the method and sources as notes.

#include "print/MetodoEFonti.h"
#include "print/TabellaEsportazione.h"

class BusinessRoulesManager;

TabellaEsportazione gfTabellaCalcolo(const BusinessRoulesManager& r, const QVector<VoceMetodo>& metodo);
