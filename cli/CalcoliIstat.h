#pragma once
// Runs one of the everyday ISTAT calculations on the open archive and writes its result as
// aligned text or as one JSON object.

#include "cli/OpzioniCalcoliIstat.h"

#include <QByteArray>

class FonteDati;

// False with the reason (an Italian message for standard error) when the calculation is refused.
bool gfEseguiCalcoloIstat(const OpzioniCalcoloIstat& opzioni, FonteDati& fonte, QByteArray& uscita, QString& errore);
