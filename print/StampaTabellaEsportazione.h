#pragma once
// A table of typed cells into the print table Stampa_Tabella, which rptTabella.rpt prints:
// the header (Tipo 0), the rows (Tipo 1) and the notes (Tipo 2, label and text), each cell
// as the window shows it. Archives made before the table existed get it on first use.

#include "print/TabellaEsportazione.h"

struct ReportCalcolo;

#include <QString>

// Up to this many columns are printed.
constexpr int kColonneStampaTabella = 11;

// Replaces the content of the print table in one transaction; false with an Italian message
// when the archive refused it (its previous content is then left as it was).
bool gfRiempiStampaTabella(const TabellaEsportazione& tabella, QString& errore);

// The print table filled and the report that prints it chosen, with the table's title as
// the window gives it: what the calculator needs to write the same print to a file.
bool gfPreparaStampaTabella(const TabellaEsportazione& tabella, ReportCalcolo& report, QString& errore);
