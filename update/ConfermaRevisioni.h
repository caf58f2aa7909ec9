#pragma once
// A value the source has revised replaces the archive's only when the user says so: a
// silent change would move results already given. One question lists them all; it goes
// through the presenter (a box in the program, --si in the calculator, a script in tests).

#include "update/EsitoAggiornamentoSerie.h"

// True when the user lets the revised values replace the archive's.
bool gfConfermaRevisioni(const QString& cosa, const QVector<ValoreRivisto>& rivisti, int decimali);
