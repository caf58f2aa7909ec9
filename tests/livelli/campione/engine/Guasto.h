#pragma once
// A sample of a fault the layer check must catch: the engine reaching up into a window.
#include "engine/Motore.h"
#include "../ui/main/frmMain.h"
