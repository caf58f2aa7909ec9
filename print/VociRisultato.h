#pragma once
// The results of a run as the window shows them, caption and value ("Capitale Rivalutato +
// Interessi", "€ 122.112,17"), with the notes on substituted indices: what the calculator
// prints and every export carries.

#include "print/MetodoEFonti.h"

#include <QStringList>

class BusinessRoulesManager;

struct VociRisultato {
    QVector<VoceMetodo> righe;
    QStringList note;
};

VociRisultato gfVociRisultato(const BusinessRoulesManager& r);
