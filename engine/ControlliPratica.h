#pragma once
// The checks of a case file before its calculation: every movement dated, positive and in
// cents, a calculation date not before the first credit; then the order in which the walk
// takes the movements.

#include "engine/CalcoloPratica.h"

#include <QDate>
#include <QString>
#include <QVector>

struct MovimentiOrdinati {
    QVector<int> ordine;   // indexes into the movements, those after the calculation date left out
    QDate al;              // the calculation date
    QString avviso;        // the movements left out, when there are any
};

// False with the refusal (its number and text naming the movement) when the file cannot be
// calculated.
bool gfControllaPratica(const RichiestaPratica& r, MovimentiOrdinati& movimenti, EsitoElabora& rifiuto);
