#pragma once

#include <QDate>
#include <QString>

#include <optional>

// Dates as the field shows them: "dd/mm/yyyy", or "mm/yyyy" for a month and year.
// Years outside 1900-2099 are no date, as everywhere in the program that hosts the field.
namespace QelTextBox::TestoData {

constexpr int primoAnno = 1900;
constexpr int ultimoAnno = 2099;

// Exactly "dd/mm/yyyy" (or "mm/yyyy" when meseAnno) naming a real day in range.
bool formaEsatta(const QString &testo, bool meseAnno);

// A value handed over by a caller: "d/m/yyyy", "m/yyyy" (first of the month) or
// "yyyy-mm-dd", each naming a real day in range.
std::optional<QDate> leggiData(const QString &valore);

} // namespace QelTextBox::TestoData
