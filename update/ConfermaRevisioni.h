#pragma once
// A value the source has revised replaces the archive's only when the user says so: a
// silent change would move results already given. One question lists them all; it goes
// through the presenter (a box in the program, --si in the calculator, a script in tests).

#include "update/EsitoAggiornamentoSerie.h"

#include <functional>

// True when the user lets the revised values replace the archive's.
bool gfConfermaRevisioni(const QString& cosa, const QVector<ValoreRivisto>& rivisti, int decimali);

// Moves beyond what a plausible value does (ValoriPlausibili) are written only when the
// user confirms them after reading them; otherwise `errore` says why nothing was written.
bool gfConfermaSalti(const QStringList& salti, ErroreAggiornamento& errore);

// The end of every update from a data service: the user is asked about esito.rivisti (if
// any), then `scrivi` writes the new values, and the revisions when confirmed, in one
// transaction; nothing is begun when there is nothing to write. Sets esito.riuscito, or
// esito.errore with the reason.
void gfConfermaEScrivi(EsitoAggiornamentoSerie& esito, const QString& cosaRivista, int decimali,
                       const std::function<bool(bool conRevisioni, ErroreAggiornamento&)>& scrivi);
