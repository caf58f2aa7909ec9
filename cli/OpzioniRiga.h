#pragma once
// The command line of corvatto-calc: modes, options, their values and the usage text. A line
// of --batch is the same options as a JSON object, read through the same rules.

#include "comune/Esatto.h"
#include "comune/RegolaArrotondamento.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <cstdint>

struct OpzioniCalcolatrice {
    // Common to every mode
    QString archivio;            // empty: the archive of the settings
    bool json = false;
    bool lire = false;
    bool si = false;             // answer Yes to the engine's questions
    bool batch = false;          // one JSON request per line of standard input
    QString pdf, csv, xlsx;      // files to write the report and the detail to; empty: none
    std::optional<RegolaArrotondamento> arrotondamento;   // none: the settings' rule
    int32_t scheda = 0;          // SchedaCalcolo
    QString decorrenza;          // as typed: the input checks read them
    QString scadenza;
    Esatto capitale;

    // Revaluation
    int32_t indice = 1;
    int32_t interessi = 1;
    bool tassoImpostoIndicato = false;   // the window's "Fisso" option
    Esatto tassoImposto;
    bool parziale = false;
    Esatto percentualeParziale = 75;
    bool devalutazione = false;          // Yes to 1216 / 1217

    // Interest modes and inverse calculation
    int32_t durataAnno = 365;
    int32_t anatocismo = 0;
    int32_t maggiorDanno = 0;

    // Conventional interest
    QString tipo;                        // empty: the fixed-rate type, as the window preselects
    Esatto tassoFisso = 5;               // percent
    bool dopo2012 = false;

    // Inverse calculation
    Esatto montante;
};

struct EsitoArgomenti {
    enum Stato { Pronto, Aiuto, Errore } stato = Errore;
    QString errore;
    OpzioniCalcolatrice opzioni;
};

// Reads the arguments after the program name.
EsitoArgomenti gfAnalizzaArgomenti(const QStringList& argomenti);
// Reads one request of --batch: {"modo": "rivalutazione", "decorrenza": "01/01/1990", ...},
// the option names without dashes; switches as true, numbers as JSON numbers or texts.
EsitoArgomenti gfAnalizzaRichiestaJson(const QJsonObject& richiesta);

QString gfTestoUso();
// The message for a rounding rule that is neither "pari" nor "eccesso".
QString gfArrotondamentoNonValido(const QString& valore);
// An amount or rate as the command line takes it (1.234,56) with at most `decimali` decimals.
bool gfLeggiNumeroRiga(const QString& testo, int decimali, Esatto& valore);
