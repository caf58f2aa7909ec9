#pragma once
// The checks of start-up, before any window: a second running copy, the archive path and
// password from the settings, the connection string, the structure check. A failure shows
// its message and ends the process through the presenter.

#include "comune/Impostazioni.h"

class IstanzaUnica;

void gfAvvioControlli(const Impostazioni& impostazioni, const QString& cartellaProgramma, IstanzaUnica& istanza);

// Points the process state at the archive of the settings: the SQLite file `percorsoFile`
// or the PostgreSQL database of [Archivio]. False, with the message shown, when the
// settings name an unknown kind of archive.
bool gfImpostaArchivio(const Impostazioni& impostazioni, const QString& percorsoFile);

// Opens the archive named by the process state. When it cannot be opened, shows why
// (1045 / 1046, or that another program holds it) and returns false: the caller ends.
bool gfApriArchivio();
// SQLite's own check of the archive file, at the window's start: false, with the file named
// as damaged, when the check finds anything.
bool gfArchivioIntegroOAvvisa();
// An archive of an earlier version gets the tables and columns of this one, as at the
// program's start; false (archive unchanged) when the check or the upgrade failed.
bool gfStrutturaAggiornata();
// Tells the user why the upgrade failed: an archive whose rights refuse writing (a read-only
// file or user) is named with what it lacks and what to do; anything else is 1001/1051.
void gfAvvisoStrutturaNonAggiornata();

// On a shared archive every desk may change indices and rates: before each calculation the
// caches (indices, linking coefficients, rates, rate types) are marked to be read again,
// so that a calculation sees what the other desks saved before it. The SQLite file beside
// the program changes only here, and keeps its caches until a change of its own.
void gfRileggiArchivioCondiviso();

// Process-wide state that start-up fills after the splash: month names, rate-type flags,
// the two linking-coefficient caches and the reload flags.
void gfAvvioStatoProcesso();
