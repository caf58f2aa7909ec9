#pragma once
// The results of a run as the window shows them, caption and value ("Capitale Rivalutato +
// Interessi", € 122.112,17 as a number that prints with its sign), with the notes on substituted indices: what the calculator
// prints and every export carries.

#include "print/MetodoEFonti.h"
#include "print/TabellaEsportazione.h"

#include <QStringList>

class BusinessRoulesManager;

struct VoceRisultato {
    QString titolo;
    CellaEsportazione valore;   // an amount, a number or a percentage
    // A figure that could not be computed: its cell is empty (never a zero a reader would
    // add up), the text says "incalcolabile".
    bool incalcolabile = false;
};

struct VociRisultato {
    QVector<VoceRisultato> righe;
    QStringList note;
};

VociRisultato gfVociRisultato(const BusinessRoulesManager& r);
