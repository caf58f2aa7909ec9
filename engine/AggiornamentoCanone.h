#pragma once
// The ISTAT update of a rent (L. 392/1978 art. 32 and the contracts that follow it): the
// change of the FOI index between the same month one (or two) years apart, as ISTAT
// publishes it to one decimal, times the contract's share. A fall leaves the rent as it
// was. A late request sums the changes of every period since the first update on the
// original rent ("variazione assoluta"); the new rent is due from the month after the
// request, with no arrears before it.

#include "engine/IndiciFoi.h"

#include <QVector>

struct RichiestaCanone {
    Esatto canone;
    QDate mese;                   // month of the (first) update
    Esatto quota = Esatto(3, 4);  // 3/4 or 1
    bool biennale = false;
    QDate richiesta;              // invalid: the update of `mese` alone
    int decimali = 2;
};

struct PeriodoCanone {
    ConfrontoIndici confronto;
    Esatto variazione;            // percent, one decimal, as published
    Esatto aumento;               // percent: the change times the share, 0 after a fall
    bool indiceInCalo = false;
};

struct RisultatoCanone {
    QVector<PeriodoCanone> periodi;
    Esatto variazione;            // the published changes summed
    Esatto aumento;               // percent applied to the original rent
    Esatto nuovoCanone;
    Esatto differenza;            // nuovoCanone − canone
    QDate decorrenza;             // first month of the new rent (late request), else invalid
    bool indiceInCalo = false;
};

bool gfAggiornaCanone(IndiciFoi& indici, const RichiestaCanone& richiesta, RisultatoCanone& risultato, QString& errore);
