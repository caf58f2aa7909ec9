#pragma once
// A run of equal monthly credits (wages, differences) turned into ordinary credits the user
// can then edit: one per month from `dalMese` to `alMese`, due on `giorno` (the last day of
// a shorter month when that day does not exist), and a thirteenth in December when asked.
// The window's helper and the calculator's file both expand runs through this one function.

#include "engine/Pratica.h"

#include <QDate>
#include <QString>
#include <QVector>

struct CreditiPeriodici {
    QDate dalMese;      // any day of the first month
    QDate alMese;       // any day of the last month
    Esatto importo;
    int giorno = 27;    // 1..31
    bool tredicesima = false;
    QString descrizione;   // "Retribuzione" when empty
};

// The most months a run may span: 50 years.
constexpr int kMesiPeriodiciMassimi = 600;

// The credits of the run; false with the reason (in Italian) when it cannot be expanded.
bool gfEspandiCreditiPeriodici(const CreditiPeriodici& c, QVector<MovimentoPratica>& crediti, QString& errore);
