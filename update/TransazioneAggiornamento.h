#pragma once
// The writing step of every update: one archive transaction, committed only when the whole
// step succeeded, rolled back before the caller tells the user anything. The write lock is
// taken at once, so an archive held by another program is told as such, before any change.

#include "update/ErroreAggiornamento.h"

#include <functional>

// Runs `scrivi` inside the transaction. False with the reason in `errore`; it stays empty
// when `scrivi` failed in a record operation whose own error state and trace tell why.
// `iniziata` tells whether the transaction could begin at all.
bool gfScriviInTransazione(const std::function<bool(ErroreAggiornamento&)>& scrivi, ErroreAggiornamento& errore,
                           bool* iniziata = nullptr);

// The reason of a read of the archive that failed: an archive that another program holds
// locked is told as such (the lock is tried and let go at once), anything else as `testo`.
ErroreAggiornamento gfErroreLetturaArchivio(const QString& testo);
