#pragma once
// Runs one of the everyday ISTAT calculations on the open archive and writes its result as
// aligned text or as one JSON object, and to the files asked for.

#include "cli/OpzioniCalcoliIstat.h"

#include "print/TabellaEsportazione.h"

#include <QByteArray>

class FonteDati;

// False with the reason (an Italian message for standard error) when the calculation is
// refused. `tabella` is the result as the window shows it, for the files to write.
bool gfEseguiCalcoloIstat(const OpzioniCalcoloIstat& opzioni, FonteDati& fonte, QByteArray& uscita,
                          TabellaEsportazione& tabella, QString& errore);
// --pdf, --csv, --xlsx: the table written as the window prints and exports it; true when
// none was asked for or all were written, otherwise false with the reason in `errore`.
bool gfEsportaCalcoloIstat(const OpzioniCalcoloIstat& opzioni, const TabellaEsportazione& tabella, QString& errore);
