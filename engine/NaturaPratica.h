#pragma once
// What a case file claims: a money debt, labour credits (art. 429 c.3 c.p.c.) or a debt of
// value (a damage), with what each nature needs beyond the movements.

#include "comune/Esatto.h"

#include <QDate>
#include <QString>

enum class NaturaPratica {
    Denaro,   // a money debt: interest only
    Lavoro,   // labour credits: revaluation and interest on the capital revalued month by month
    Valore,   // a debt of value: devalued to the fact, revalued, compensatory interest
};

enum class PeriodicitaValore {
    Annuale,   // the capital revalued year by year
    Mensile,
};

// The damage of a debt of value: an amount in the money of `valoriAl`, caused on `dataFatto`.
struct DannoPratica {
    Esatto importo;
    QDate valoriAl;
    QDate dataFatto;
};

// The codes the file and the archive keep ("denaro", "lavoro", "valore"); the text the window
// lists and the report prints.
QString gfCodiceNatura(NaturaPratica natura);
bool gfNaturaDaCodice(const QString& codice, NaturaPratica& natura);
QString gfTestoNatura(NaturaPratica natura);
QString gfCodicePeriodicita(PeriodicitaValore periodicita);
bool gfPeriodicitaDaCodice(const QString& codice, PeriodicitaValore& periodicita);

// Labour credits of public employees due after this day get the greater of revaluation and
// interest only (art. 22 c.36 L. 724/1994).
QDate gfUltimoGiornoCumuloPubblico();

// An index as printed: the decimals it has, at least one (101,0, 107,4).
int gfDecimaliIndice(const Esatto& indice);
QString gfTestoIndice(const Esatto& indice);
