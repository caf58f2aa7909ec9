#pragma once
// Opening the maintenance windows from the "&Tabelle" menu: each window is created for the
// occasion, shown modally and released when it closes.

#include <cstdint>

class QWidget;

// ISTAT indices: 1 "Costo Vita", 2 "Scala Mobile".
void ApriIndiciIstat(QWidget* parent, int32_t tipo);
// Linking coefficients: 1 "Costo Vita", 2 "Scala Mobile".
void ApriCoefficientiRaccordo(QWidget* parent, int32_t tipo);
// Interest rate types and periods. True when the rate types changed, so that the caller
// reloads its rate-type selector (and selects the fixed-rate type again).
bool ApriTassiInteresse(QWidget* parent);
