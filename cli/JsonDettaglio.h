#pragma once
// The period rows of a run as a JSON array, written straight into the output: a monthly
// run since 1947 has about a thousand rows of fourteen fields, and building them as
// QJsonObject costs more than the calculation itself.

#include <QByteArray>

class DettaglioInteresse;

// Each row an object with the layout's fields in key order (as QJsonObject writes them):
// dates as "dd/mm/yyyy", amounts rounded to `decimali`, the other numbers as they are.
// Indented: one row per line, as a value of a top-level object written with indentation.
void gfAccodaJsonDettaglio(QByteArray& uscita, const DettaglioInteresse& dettaglio, int decimali, bool rientrato);
