#pragma once
// A sample of a common helper that stays in its layer.
#include "comune/StatoProcesso.h"
