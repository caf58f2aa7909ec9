#pragma once
// The process-wide state of the program: the one place where globals live.

#include <QString>
#include <QtGlobal>
#include <QStringList>
#include <array>
#include <memory>

class CacheCoefficiente;

struct StatoProcesso {
    QString gsPathApplicazione;
    QString gsPathArchivio;
    QString gsPasswordArchivio;      // never traced, logged or shown
    QString gsConnessioneArchivio;   // carries the password: never traced
    bool gbErroreConnessione = false;
    bool gbModificaStruttura = false;
    std::array<QString, 13> gsNomiMesi{};
    bool gbValoriLimitiCaricati = false;
    bool gbIndiceNonPresente = false;
    int giDecimali = 2;

    // Linking-coefficient caches; created by the start-up (or lazily by the engine).
    std::shared_ptr<CacheCoefficiente> gCacheCoefficienteCostoVita;
    std::shared_ptr<CacheCoefficiente> gCacheCoefficienteScalaMobile;

    bool gbRicaricaCoefficienteCostoVita = true;
    bool gbRicaricaCoefficienteScalaMobile = true;
    bool gbRicaricaTassiLegali = true;
    bool gbRicaricaTassiInteresse = true;

    // Flags of the rate type last chosen in the main window.
    bool gbTassoAutomatico = false;
    bool gbTassoLegale = false;
    bool gbTassoPrimeRate = false;
    bool gbTassoSconto = false;
    bool gbTassoFisso = false;
    bool gbTassoMoratori = false;

    // The first fixed-rate type and the hidden late-payment type.
    long glIdTassoFisso = 0;
    long glIdTassoNascosto = 0;
};

// The single instance.
StatoProcesso& gStato();

// Back to the values at start (tests; never while windows are open).
void gfAzzeraStato();

// Any change to the index months (a write, a deletion, another archive): the engine's
// limits and the index months it keeps between runs are read again.
void gfIndiciModificati();
// Grows at every such change; a reader that kept months compares it with its own.
quint64 gfVersioneIndici();
