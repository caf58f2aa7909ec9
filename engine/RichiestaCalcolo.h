#pragma once
// Everything a calculation needs, in one value: the engine reads nothing else.

#include "comune/Esatto.h"
#include "engine/CodiciCalcolo.h"

#include <QDate>
#include <cstdint>

class FonteDati;

// How the engine's questions (a missing index month, a series substituted) are answered.
enum class PoliticaRisposte {
    Chiedi,     // shown through the installed presenter, which answers
    SempreSi,   // nothing shown; every question counts as Yes
    SempreNo,   // nothing shown; every question counts as No
};

struct RichiestaCalcolo {
    int32_t scheda = kSchedaRivalutazione;
    QDate decorrenza;
    QDate scadenza;
    Esatto capitale;
    Esatto capitaleFinale;                  // inverse calculation: the final amount
    bool devalutazione = false;
    bool rivalutazioneParziale = false;
    Esatto quotaParziale;                   // a fraction: 3/4 is 75 %
    int32_t indice = kIndiceCostoVita;      // IndiceIstat
    int32_t interessi = kInteresseNonCalcolato;   // InteresseSuRivalutazione
    int32_t durataAnno = kAnnoCivile;
    int32_t anatocismo = kAnatocismoNessuno;
    int32_t maggiorDanno = kMaggiorDannoNessuno;
    int32_t idTassoInteresse = 0;
    // Flags of the chosen rate type.
    bool tipoTassoFisso = false;            // the rate is valoreTassoFisso, no periods
    bool tipoTassoMoratori = false;         // late-payment rates, fixed semester by semester
    Esatto tassoImposto;                    // percent; 0: the legal rates
    Esatto tassoFisso;                      // percent
    int decimali = 2;                       // of the currency: 2 euro, 0 lire
    PoliticaRisposte risposte = PoliticaRisposte::Chiedi;
    FonteDati* fonte = nullptr;             // nullptr: the archive
};
