#pragma once
// The yearly average of the FOI index and the tables of coefficients that revalue a sum of a
// past year (from its average) or of a past month to a chosen month, as the public tables
// print them: the yearly average to the decimals of its months, the coefficient from a year
// to 4 decimals, from a month to 3 (as the revaluation of a capital rounds it).

#include "engine/IndiciFoi.h"

#include <QVector>

struct MediaAnnua {
    int anno = 0;
    Esatto media;       // of the twelve months in the base of December, rounded half up
    int decimali = 1;
    bool pubblicata = false;   // a base year: the linking coefficient into the next base x 100
};

struct CoefficienteStorico {
    QDate mese;         // the past month; for a year, its January
    bool annuale = false;
    Esatto indice;      // the yearly average or the month's index
    int decimaliIndice = 1;   // as published: 1 or 2
    Esatto raccordo;    // to the base of the chosen month
    Esatto coefficiente;
    bool mediaPubblicata = false;   // see MediaAnnua::pubblicata
};

// ISTAT's average of a year: the mean of its twelve months rounded half up to their decimals
// (2010: 137,25 gives 137,3, whatever rule the amounts follow). For the base year of a new
// base the archive holds ISTAT's own figure: the linking coefficient into that base is the
// published average divided by 100 (1,373 for 2010), and is taken as the average.
// False with the reason when a month of the year is missing.
bool gfMediaAnnua(IndiciFoi& indici, int anno, MediaAnnua& media, QString& errore);
// From every whole year before the year of `al`, or from every month since `dal` (invalid:
// the first month of the series) up to `al`.
bool gfCoefficientiAnnuali(IndiciFoi& indici, const QDate& al, QVector<CoefficienteStorico>& tabella, QString& errore);
bool gfCoefficientiMensili(IndiciFoi& indici, const QDate& dal, const QDate& al, QVector<CoefficienteStorico>& tabella,
                           QString& errore);
