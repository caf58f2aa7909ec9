#pragma once
// A sample of a common helper that stays in its layer.
#include "app/StatoProcesso.h"
