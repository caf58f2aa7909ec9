#pragma once
// Small routines every part of the program uses: text for SQL and report formulas,
// dates, rounding, number text.

#include <QDate>
#include <QString>
#include <QVariant>
#include <cstdint>

QString gfRaddoppiaApici(const QString& testo);
QString gfSostituisciApici(const QString& testo);

// Italian name of a month (1-12; 0 is "Null").
QString gfNomeMese(int mese);
// "Settembre 2026": the month of a date as the reports and messages name it.
QString gfMeseEAnno(const QDate& data);
void gfCaricaMesi();

int gfUltimoGiornoMese(const QDate& data);
bool gfMeseSuccessivo(int16_t& anno, uint8_t& mese);

// A date without time of day, or a null QDate when the value is no date or its year
// is outside 1900-2099. Texts are read as dd/mm/yyyy (also d/m/yyyy) or yyyy-mm-dd.
QDate gfNormalizzaData(const QVariant& valore);

// Rounds to `decimali` decimals, exact halves to the even neighbour.
double gfArrotonda(double valore, int decimali);

// Number text of the program: "," decimals, "." grouping ("1.234,56").
QString gfFormattaNumero(double valore, int decimali, bool raggruppa = true);
// Reads "1.234,56" or "1234,56"; false when the text is not a number.
bool gfLeggiNumero(const QString& testo, double& valore);

// dd/mm/yyyy
QString gfFormattaData(const QDate& data);

// Opens the help at a context number (through the presenter's help viewer).
void gfMostraGuida(int contesto);
