#pragma once
// The linking coefficients of one index series, held in memory with the cumulative chain
// between any two bases, so that a revaluation asks no archive for them.

#include <QDate>
#include <QVector>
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

    int numeroCoefficienti() const { return static_cast<int>(date_.size()); }

    // The January/February 1992 factor (index with tobacco to index without tobacco, same
    // base). It is not stored as a coefficient: the cache applies it to every interval
    // that crosses from January to February 1992.
    static constexpr double kFattoreTabacchi1992 = 1.0009;

private:
    double catena(int da, int a) const { return catena_[da * dimensione_ + a]; }

    int32_t idIndiceTipologia_;
    QVector<QDate> date_;          // entry i (1-based in the chain) is date_[i - 1]
    QVector<double> coefficienti_;
    QVector<double> catena_;       // (count + 1)^2, row = from base, column = to base
    int dimensione_ = 1;
};

// The process-wide cache of a series (1 or 2) and its reload flag; created on first use.
CacheCoefficiente& gfCacheCoefficiente(int32_t idIndiceTipologia);
bool& gfRicaricaCoefficiente(int32_t idIndiceTipologia);
