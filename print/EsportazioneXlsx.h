#pragma once
// The same table as a spreadsheet file: numbers as numbers (with the Italian grouping as
// their display format), dates as dates, a bold header row, and the method and sources on
// a second sheet.

#include "print/TabellaEsportazione.h"

#include <QString>

// Written whole or not at all, as every export (ScritturaEsportazione.h); false with an
// Italian message in `errore`.
bool gfScriviXlsx(const TabellaEsportazione& tabella, const QString& percorso, QString* errore);
