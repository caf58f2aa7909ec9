#pragma once
// What a calculation leaves behind: the figures, the period rows, the warnings, and on a
// refusal its reason.

#include "comune/Esatto.h"
#include "engine/DettaglioInteresse.h"
#include "engine/MaggiorDannoTitoli.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The outcome of a run: true when the figures are valid; otherwise the message that says
// why (its number in the string table and its text).
struct EsitoElabora {
    bool riuscito = false;
    int numero = 0;
    QString testo;
    explicit operator bool() const { return riuscito; }
};

struct RisultatoCalcolo {
    EsitoElabora esito;
    // Revaluation mode: revalued (or devalued) capital plus interest; interest modes:
    // capital + interest + further damage.
    Esatto capitaleRivalutato;
    Esatto rivalutazione;
    Esatto interesse;
    Esatto maggiorDanno;
    Esatto rivalutazioneMaggiorDanno;   // the revalued capital the further damage compares with
    // Further damage on the yield of government bonds: its periods; and, when a year of
    // yields is missing, why it could not be computed (the interest still stands).
    QVector<RigaMaggiorDannoTitoli> periodiMaggiorDanno;
    QString maggiorDannoIncalcolabile;
    Esatto coefficienteDiRaccordo;
    Esatto coefficienteDiRivalutazione;
    Esatto indiceMeseDecorrenza;
    Esatto indiceMeseScadenza;
    double tassoInteresseInverso = 0;   // a fraction: 0.05 is 5 %
    // The index substitution accepted for a missing month, e.g. "calcolo con l'Indice ISTAT
    // Costo Vita di Gennaio 1947"; empty otherwise.
    QString messaggioIndiceMinimo;
    QString messaggioIndiceMassimo;
    // The month whose index stood in for the missing one (first day); invalid otherwise.
    QDate meseSostitutoMinimo;
    QDate meseSostitutoMassimo;
    // An index month was missing and no substitution was accepted.
    bool indiceMancante = false;
    // The further damage asked for could not be computed, for whichever criterion.
    bool dannoIncalcolabile() const { return indiceMancante || !maggiorDannoIncalcolabile.isEmpty(); }
    // Facts the user must know about figures that were computed (periods without a rate in
    // force, rates carried past their last period).
    QStringList avvisi;
    DettaglioInteresse dettaglio;
};
