#pragma once
// What every calculation report says about itself at its close: the currency of its
// amounts, the date and time of issue and, when the user wants it, the place, date and
// signature lines (the report formulas "Valuta", "Emissione" and "BloccoFirma").

#include "print/clsFormuleReport.h"

#include <QDateTime>

// `decimali`: the amounts' decimals (2 euro, 0 lire).
CollezioneFormule gfFormuleChiusura(int decimali, bool bloccoFirma, const QDateTime& emissione = QDateTime::currentDateTime());
