#pragma once
// The linking coefficients of one index series and the cumulative chain between any two
// bases, exact: what turns an index of one base into the base of another month.

#include "comune/Esatto.h"

#include <QDate>
#include <QVector>

class CatenaRaccordi {
public:
    struct Raccordo {
        QDate decorrenza;   // first month of the new base
        Esatto coefficiente;
    };

    CatenaRaccordi() = default;
    // From coefficients in date order (a stored copy of the 1992 factor is left out: the
    // chain applies it itself). False with the reason when the list cannot be a chain.
    bool imposta(QVector<Raccordo> raccordi, QString& errore);

    // The coefficient linking the base in force at the earlier month to the base in force
    // at the later one, rounded to 8 decimals where the chain multiplies.
    const Esatto& coefficiente(const QDate& da, const QDate& a) const;
    // The coefficients whose base starts after `da` up to `a`, in order: what a report
    // names as the bases crossed.
    QVector<Raccordo> attraversati(const QDate& da, const QDate& a) const;
    int numero() const { return static_cast<int>(raccordi_.size()); }

    // January to February 1992: the index no longer counts tobacco, same base. Not a
    // stored coefficient; applied to every interval that crosses it.
    static Esatto fattoreTabacchi1992();
    static constexpr int kMassimoCoefficienti = 255;

private:
    int baseAl(const QDate& mese) const;

    QVector<Raccordo> raccordi_;
    QVector<Esatto> catena_;            // (n + 1)^2, row = from base, column = to base
    QVector<Esatto> catenaTabacchi_;    // the same times the 1992 factor, to 8 decimals
};
