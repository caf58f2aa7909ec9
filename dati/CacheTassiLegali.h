#pragma once
// The legal interest rates as dated periods, read once and asked many times by the interest
// calculations.

#include "engine/PeriodiTasso.h"

#include <QDate>
#include <QString>

class CacheTassiLegali {
public:
    // The process-wide instance; reloads whenever gbRicaricaTassiLegali is set.
    static CacheTassiLegali& istanza();

    // The rate in force on the date (percent) and the last day of its period: before the
    // first legal rate 0 up to the day before it; the last period ends on 01/01/2099; with no
    // period loaded 0, valid until 01/01/2033.
    double TassoByDecorrenza(const QDate& data, QDate& fineValidita);
    // Unweighted average of the rates of the periods touching [da, a], 4 decimals.
    double TassoMedio(const QDate& da, const QDate& a);
    // Loads when the flag is set; clears it after a successful load.
    void Refresh(bool& ricarica);
    // The same, saying why a load failed (the table named): an unreadable date, no legal
    // rate at all, a negative rate. A failed load keeps the flag and the periods read before.
    bool Ricarica(bool& ricarica, QString& errore);

    // The periods, reloaded first when the process-wide flag asks; nullptr with the reason.
    const PeriodiTasso* periodi(QString& errore);
    // Periods loaded, counting the one before the first legal rate.
    int numeroPeriodi() const { return periodi_.vuoto() ? 0 : static_cast<int>(periodi_.periodi().size()) + 1; }

    static constexpr int kMassimoPeriodi = 255;

private:
    PeriodiTasso periodi_;
};
