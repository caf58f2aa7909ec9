#pragma once
// The input checks of a calculation, in their fixed order and with their messages: the one
// set the window and the calculator both run. The first failing check shows its message
// through the presenter and names the field to correct.

#include "comune/Esatto.h"

#include <QDate>
#include <QString>
#include <cstdint>

// What the user typed or chose, before any check.
struct IngressoCalcolo {
    int32_t scheda = 0;
    QString decorrenza;                 // as typed
    QString scadenza;
    Esatto capitale;
    Esatto montante;                    // inverse calculation
    bool conInteressi = false;          // revaluation: interest asked
    bool tassoImpostoScelto = false;    // revaluation: the "Fisso" option
    Esatto tassoImposto;
};

// The field a failed check sends the user back to.
enum class CampoIngresso { Nessuno, Decorrenza, Scadenza, Capitale, CapitaleFinale, Interessi, TassoImposto };

struct EsitoControlli {
    bool valido = false;
    int numero = 0;                     // the message shown, 0 when valid
    CampoIngresso campo = CampoIngresso::Nessuno;
    QDate decorrenza;
    QDate scadenza;
    bool devalutazione = false;         // reversed dates, devaluation accepted
};

// Runs the checks; reversed dates in a plain revaluation ask 1216/1217 (a devaluation).
EsitoControlli gfControlliIngresso(const IngressoCalcolo& ingresso);
