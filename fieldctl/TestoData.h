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
// "yyyy-mm-dd", each naming a real day in range. A year of two digits is taken as
// annoDueCifre() reads it.
std::optional<QDate> leggiData(const QString &valore);

// The century of a two-digit year: the one that puts it at most 20 years after
// `annoCorrente` (with 2026: 24 is 2024, 46 is 2046, 47 is 1947).
int annoDueCifre(int dueCifre, int annoCorrente);

// Short forms as a person types them, in the field's slots ("1 /2 /24  ", "15/3 /2024")
// written out in full ("01/02/2024", "15/03/2024"); a text with an empty slot, a letter or
// a year of one or three digits is returned as it is.
QString completaData(const QString &testo, bool meseAnno, int annoCorrente);

// Why a text is no date, in Italian, for the user; empty when it is a date.
QString motivoDataNonValida(const QString &testo, bool meseAnno);

} // namespace QelTextBox::TestoData
