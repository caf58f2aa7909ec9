#pragma once
// The command line of corvatto-calc: modes, options, their values and the usage text.

#include <QString>
#include <QStringList>
#include <cstdint>

struct OpzioniCalcolatrice {
    // Common to every mode
    QString archivio;            // empty: the archive of the settings
    bool json = false;
    bool lire = false;
    bool si = false;             // answer Yes to the engine's questions
    int32_t scheda = 0;          // SchedaCalcolo
    QString decorrenza;          // as typed: the input checks read them
    QString scadenza;
    double capitale = 0;

    // Revaluation
    int32_t indice = 1;
    int32_t interessi = 1;
    bool tassoImpostoIndicato = false;   // the window's "Fisso" option
    double tassoImposto = 0;
    bool parziale = false;
    int percentualeParziale = 75;
    bool devalutazione = false;          // Yes to 1216 / 1217

    // Interest modes and inverse calculation
    int32_t durataAnno = 365;
    int32_t anatocismo = 0;
    int32_t maggiorDanno = 0;

    // Conventional interest
    QString tipo;                        // empty: the fixed-rate type, as the window preselects
    int codiceTassoFisso = 500;          // hundredths of a percent: 5,00 %
    bool dopo2012 = false;

    // Inverse calculation
    double montante = 0;
};

struct EsitoArgomenti {
    enum Stato { Pronto, Aiuto, Errore } stato = Errore;
    QString errore;
    OpzioniCalcolatrice opzioni;
};

// Reads the arguments after the program name.
EsitoArgomenti gfAnalizzaArgomenti(const QStringList& argomenti);

QString gfTestoUso();
