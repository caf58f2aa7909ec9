#pragma once
// A sample of the common ground reaching up into the engine.
#include "engine/BusinessRoulesManager.h"
