#pragma once
// The input checks of the calculation window, in its order and with its messages, applied
// to the command line before the calculation runs.

#include "cli/OpzioniRiga.h"

#include <QDate>

class PresentatoreCalcolatrice;

struct IngressoControllato {
    QDate decorrenza;
    QDate scadenza;
    bool devalutazione = false;
};

// Shows the message of the first failing check and returns false; true when all pass.
bool gfControlliIngresso(const OpzioniCalcolatrice& o, PresentatoreCalcolatrice& presentatore, IngressoControllato& esito);
