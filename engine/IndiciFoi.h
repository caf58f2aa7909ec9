#pragma once
// The FOI index (the cost-of-living series of the archive) as the everyday ISTAT
// calculations read it: two months compared across the bases by the linking chain, and the
// change as ISTAT publishes it. A month without an index stops the calculation: an update
// is never computed on a substitute month.

#include "comune/Esatto.h"

#include <QDate>
#include <QString>

class FonteDati;

// Two index months and what links them.
struct ConfrontoIndici {
    QDate da;               // first day of each month
    QDate a;
    Esatto indiceDa;
    Esatto indiceA;
    Esatto raccordo = 1;    // from the base of `da` to the base of `a`
    Esatto rapporto = 1;    // indiceA × raccordo / indiceDa, exact

    // The change in percent, exact.
    Esatto variazione() const { return (rapporto - 1) * 100; }
    // The change in percent to one decimal, as ISTAT publishes it.
    Esatto variazionePubblicata() const { return gfArrotondaEsatto(variazione(), 1); }
};

class IndiciFoi {
public:
    explicit IndiciFoi(FonteDati& fonte) : fonte_(fonte) {}

    // The index of a month; false with the reason when the month has none.
    bool indice(const QDate& mese, Esatto& valore, QString& errore);
    bool confronta(const QDate& da, const QDate& a, ConfrontoIndici& confronto, QString& errore);
    // The linking coefficient between the bases of two months.
    bool raccordo(const QDate& da, const QDate& a, Esatto& coefficiente, QString& errore);
    // First and last month with an index.
    bool limiti(QDate& primo, QDate& ultimo, QString& errore);

    // The decimals an index was published with: two for the early series, one later.
    static int decimaliIndice(const Esatto& indice);

    FonteDati& fonte() const { return fonte_; }

private:
    FonteDati& fonte_;
};
