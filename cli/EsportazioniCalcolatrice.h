#pragma once
// --pdf, --csv and --xlsx: the calculation just made written to files, the report as the
// print window makes it and the detail as the preview exports it.

#include <QString>

struct OpzioniCalcolatrice;
class BusinessRoulesManager;

// True when there is nothing to write or every file was written; otherwise false with the
// Italian reason in `errore` (a file written before the failure stays).
bool gfEsportaCalcolo(const OpzioniCalcolatrice& o, BusinessRoulesManager& motore, const QString& descrizioneTasso,
                      QString& errore);