#pragma once
// The revaluation of a severance fund from 31 December of the year before to a date of the
// year (a termination, or 31 December itself): the fund less the advances paid in the year
// is revalued to that date, each advance to the date it was paid; the revaluation bears
// the 17 % substitute tax. A month counts when 15 days or more of it have passed.

#include "engine/CoefficienteTfr.h"

#include <QVector>

struct AnticipoTfr {
    QDate data;
    Esatto importo;
};

struct RichiestaTfr {
    Esatto fondo;                   // at 31/12 of the year before `al`
    QDate al;
    QVector<AnticipoTfr> anticipi;  // paid in the year of `al`, not after it
    int decimali = 2;
};

// One share of the fund and how far it was revalued.
struct QuotaTfr {
    QString descrizione;            // "Fondo al 31/12/2025 al netto degli anticipi", "Anticipo del 10/04/2026"
    QDate al;
    Esatto importo;
    int mesi = 0;
    CoefficienteTfr coefficiente;   // meaningful when mesi > 0
    Esatto rivalutazione;
};

struct RisultatoTfr {
    QVector<QuotaTfr> quote;
    Esatto anticipi;
    Esatto rivalutazione;
    Esatto imposta;                 // 17 % of the revaluation
    Esatto rivalutazioneNetta;
    Esatto fondoRivalutato;         // fund less advances plus the net revaluation
    bool indiceInCalo = false;      // some share took a variable part of 0
};

// Months of the year to a date: the whole ones, and the last when 15 days or more passed.
int gfMesiTfr(const QDate& data);
Esatto gfAliquotaImpostaTfr();      // 17/100
bool gfRivalutaTfr(IndiciFoi& indici, const RichiestaTfr& richiesta, RisultatoTfr& risultato, QString& errore);
