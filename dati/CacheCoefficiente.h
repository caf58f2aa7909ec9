#pragma once
// The linking coefficients of one index series, read once from the archive and held as
// the exact chain between any two bases, so that a revaluation asks no archive for them.

#include "engine/CatenaRaccordi.h"

#include <QDate>
#include <QString>
#include <cstdint>

class CacheCoefficiente {
public:
    explicit CacheCoefficiente(int32_t idIndiceTipologia = 0);

    // Series: 1 Costo Vita, 2 Scala Mobile.
    int32_t ID_IndiceTipologia() const { return idIndiceTipologia_; }
    void setID_IndiceTipologia(int32_t v) { idIndiceTipologia_ = v; }

    // The coefficient linking the base in force at the earlier date to the base in force at
    // the later one; reloads first when `varForceRefresh` is set (and clears it).
    double CoefficienteByDecorrenzaScadenza(const QDate& varDecorrenza, const QDate& varScadenza, bool& varForceRefresh);
    // Loads when the flag is set; clears it after a successful load.
    void Refresh(bool& ricarica);
    // The same, saying why a load failed (the table named); a failed load keeps the flag
    // set and the coefficients read before.
    bool Ricarica(bool& ricarica, QString& errore);

    const CatenaRaccordi& catena() const { return catena_; }
    int numeroCoefficienti() const { return catena_.numero(); }

    static constexpr double kFattoreTabacchi1992 = 1.0009;

private:
    int32_t idIndiceTipologia_;
    CatenaRaccordi catena_;
};

// The process-wide cache of a series (1 or 2) and its reload flag; created on first use.
CacheCoefficiente& gfCacheCoefficiente(int32_t idIndiceTipologia);
bool& gfRicaricaCoefficiente(int32_t idIndiceTipologia);
