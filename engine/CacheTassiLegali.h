#pragma once
// The legal interest rates as a gap-free sequence of dated periods, from 01/01/1900 to
// 01/01/2099, read once and asked many times by the interest calculations.

#include <QDate>
#include <QVector>
#include <cstdint>

class CacheTassiLegali {
public:
    // The process-wide instance; reloads whenever gbRicaricaTassiLegali is set.
    static CacheTassiLegali& istanza();

    // The rate in force on the date (percent) and the last day of its period. With no
    // period loaded: 0, valid until 01/01/2033.
    double TassoByDecorrenza(const QDate& data, QDate& fineValidita);
    // Unweighted average of the rates of the periods touching [da, a], 4 decimals.
    double TassoMedio(const QDate& da, const QDate& a);
    // Loads when the flag is set; clears it after a successful load.
    void Refresh(bool& ricarica);

    int numeroPeriodi() const { return static_cast<int>(inizi_.size()); }

    static constexpr int kMassimoPeriodi = 255;

private:
    QVector<int32_t> identificativi_;
    QVector<QDate> inizi_;
    QVector<QDate> fini_;
    QVector<double> tassi_;
};
