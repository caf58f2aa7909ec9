#pragma once
// The web engine's renderer sandbox cannot start for the superuser, and without it switched
// off the engine ends the whole program at the first page. Called once, before the
// application object exists.

#include <sys/types.h>

// Switches the sandbox off (and says so in the trace) when `utenteEffettivo` is root; true
// when the engine will run without it, by this call or by the user's own settings.
bool gfPreparaMotoreWeb(uid_t utenteEffettivo);
