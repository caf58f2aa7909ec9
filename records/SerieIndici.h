#pragma once
// One series of monthly ISTAT indices as stored (values of the base in force each month),
// with the months where a new base starts and its linking coefficient to the one before.
// Read for the index window's chart.

#include <QDate>
#include <QVector>
#include <cstdint>

struct MeseIndice {
    QDate mese;       // first day of the month
    double valore = 0;
};

struct CambioBase {
    QDate decorrenza;   // first month of the new base
    double coefficiente = 0;
};

struct SerieIndici {
    QVector<MeseIndice> mesi;       // in order
    QVector<CambioBase> cambiBase;  // in order
};

// Series 1 (cost of living / FOI) or 2 (scale index). False when the archive cannot be read;
// an empty series is not a failure.
bool gfLeggiSerieIndici(int32_t tipologia, SerieIndici& serie);
