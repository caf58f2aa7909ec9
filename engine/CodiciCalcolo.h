#pragma once
// Codes of a calculation request, as the main window's lists hand them to the engine.

#include <cstdint>

// Calculation mode (property Scheda).
enum SchedaCalcolo : int32_t {
    kSchedaRivalutazione = 0,
    kSchedaInteresseLegale = 1,
    kSchedaInteresseConvenzionale = 2,
    kSchedaCalcoloInverso = 3,
};

// ISTAT index series (IndiceRivalutazione).
enum IndiceIstat : int32_t {
    kIndiceCostoVita = 1,
    kIndiceScalaMobile = 2,
};

// Interest on the revalued capital (RivalutazioneInteresse).
enum InteresseSuRivalutazione : int32_t {
    kInteresseNonCalcolato = 1,
    kInteresseMensile = 2,
    kInteresseAnnuale = 3,
    kInteresseIndiceMedio = 4,
    kInteresseTotalmenteRivalutato = 5,
};

// Days in a year (DuraraGiorniAnno).
enum DurataAnno : int32_t {
    kAnnoCommerciale = 360,
    kAnnoCivile = 365,
    kAnnoCivileBisestile = 366,   // 365, and 366 for the days of a leap year
};

// Capitalisation of interest (Anatocismo).
enum Capitalizzazione : int32_t {
    kAnatocismoNessuno = 0,
    kAnatocismoTrimestrale = 1,
    kAnatocismoSemestrale = 2,
    kAnatocismoAnnuale = 3,
};

// Further damage (TipoMaggiorDanno).
enum MaggiorDannoSuIndice : int32_t {
    kMaggiorDannoNessuno = 0,
    kMaggiorDannoCostoVita = 1,
    kMaggiorDannoScalaMobile = 2,
    // Not an index: the yearly net yield of government bonds of up to twelve months against
    // the legal rate (Cass. S.U. 19499/2008).
    kMaggiorDannoTitoliStato = 3,
};
