#pragma once
// The formatted fields of the edit forms: a date field and a number field, and their values
// as the forms hold them (a date or none; a double).

#include <QDate>

class Qel_TextBox;
class QWidget;

// "dd/mm/yyyy", 10 characters.
Qel_TextBox* gfNuovoCampoData(QWidget* parent);
// Right-aligned number of at most `cifre` digits with `decimali` decimals.
Qel_TextBox* gfNuovoCampoNumero(QWidget* parent, int cifre, int decimali);

// The date in the field through the shared date check: none unless a date of 1900-2099.
QDate gfDataDelCampo(const Qel_TextBox* campo);
// Writes a date, or empties the field when there is none.
void gfScriviData(Qel_TextBox* campo, const QDate& data);
double gfNumeroDelCampo(const Qel_TextBox* campo);
void gfScriviNumero(Qel_TextBox* campo, double valore);
