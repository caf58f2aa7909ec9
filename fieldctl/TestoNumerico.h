#pragma once

#include <QString>

#include <optional>

// Numbers as the field writes and reads them: "," before the decimals, "." between
// groups of three integer digits (1.234,56), whatever the system locale. The work is done
// on the decimal digits themselves, so what the user typed is never disturbed by binary
// rounding.
namespace QelTextBox::TestoNumerico {

struct Cifre
{
    bool negativo = false;
    QString interi;   // digits only, may be empty or have leading zeros
    QString decimali; // digits only
};

// Reads [sign] digits-and-points [, digits]. Points in the integer part are grouping
// marks and are ignored wherever they stand. At least one digit is required; anything
// else makes the text unreadable.
std::optional<Cifre> leggiCifre(const QString &testo);

// The digits of a number as a field shows it: blanks and a grouping point in front (left
// by a deleted digit) are allowed for.
std::optional<Cifre> cifreMostrate(const QString &testo);

// Rounds to `decimali` places (halves away from zero) and writes the number, grouped
// or not, with "-" in front of a value that is not zero.
QString formatta(const Cifre &cifre, int decimali, bool raggruppa);

double comeDouble(const Cifre &cifre);

// Text read as a number: surrounding blanks are ignored, nothing else is forgiven.
std::optional<double> leggiNumero(const QString &testo);

// Shortest plain form of a value at 15 significant digits, no grouping, "," as decimal
// separator: 1234,5 or 0,125 or 0.
QString testoDecimale(double valore);

// The digits as plain decimal text ("1234,5", "-0,125"), shifted `spostamento` places to
// the left first (2 turns a percentage into a fraction): exact, whatever the number of digits.
QString testoEsatto(const Cifre &cifre, int spostamento = 0);

// The number at the start of a text, "." as decimal point, blanks skipped, reading up to
// the first character that cannot continue it: "12/05/2003" gives 12, "0,50" gives 0.
double valoreIniziale(const QString &testo);

} // namespace QelTextBox::TestoNumerico
