#pragma once
// A sample of the engine reaching into the archive and into the layer that reads it for it.
#include "archive/DBConnectionMaster.h"
#include "dati/FonteDatiArchivio.h"
