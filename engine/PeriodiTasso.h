#pragma once
// The dated periods of one rate series (the legal rates, or the periods of a rate type): a
// period runs from its date to the day before the next one, the last one without end.

#include "comune/Esatto.h"

#include <QDate>
#include <QVector>

class PeriodiTasso {
public:
    struct Periodo {
        QDate decorrenza;
        Esatto tasso;   // percent: 5 is 5 %
    };

    PeriodiTasso() = default;
    // From periods in any order; false with the reason for an invalid date, a negative rate
    // or two periods on one date.
    bool imposta(QVector<Periodo> periodi, QString& errore);

    bool vuoto() const { return periodi_.isEmpty(); }
    const QVector<Periodo>& periodi() const { return periodi_; }
    QDate primaDecorrenza() const { return periodi_.isEmpty() ? QDate() : periodi_.front().decorrenza; }
    QDate ultimaDecorrenza() const { return periodi_.isEmpty() ? QDate() : periodi_.back().decorrenza; }

    // The rate in force on the date, and the last day of its period (invalid for the last
    // period, which has no end). False before the first period: no rate was in force.
    bool tassoAl(const QDate& data, Esatto& tasso, QDate& fineValidita) const;
    // Unweighted average of the rates of the periods touching [da, a], 4 decimals; the days
    // before the first period count as a period at 0.
    Esatto tassoMedio(const QDate& da, const QDate& a) const;

private:
    QVector<Periodo> periodi_;
};
