#pragma once
// One linking coefficient (table IndiceRaccordo): read, save by the user, delete, the
// automatic update's replacement of the whole table, and the fill of the print table.
// Every change marks both linking-coefficient caches stale.

#include "records/RecordRiferimento.h"

#include <QDate>
#include <QPair>
#include <QString>
#include <QVector>
#include <cstdint>

class clsIndiceRaccordo : public RecordRiferimento {
public:
    clsIndiceRaccordo();

    int32_t ID_IndiceRaccordo() const { return id_; }
    void setID_IndiceRaccordo(int32_t v) { id_ = v; }
    bool CostoVita() const { return costoVita_; }
    void setCostoVita(bool v) { costoVita_ = v; }
    bool ScalaMobile() const { return scalaMobile_; }
    void setScalaMobile(bool v) { scalaMobile_ = v; }
    QDate Decorrenza() const { return decorrenza_; }  // null: no date
    void setDecorrenza(const QDate& v) { decorrenza_ = v; }
    double Coefficiente() const { return coefficiente_; }
    void setCoefficiente(double v) { coefficiente_ = v; }
    bool Automatico() const { return automatico_; }
    void setAutomatico(bool v) { automatico_ = v; }

    // Deletes the row ID_IndiceRaccordo unless it is automatic (then nothing, still true).
    bool DeleteIndiceRaccordo();
    // Empties the table, typed coefficients included (the update brings them all).
    bool DeleteDBDaImport();
    // The dates of the coefficients that DeleteDBDaImport would delete (all), in order.
    bool DecorrenzeSostituiteDaImport(QVector<QDate>& decorrenze);
    // Loads Decorrenza, Coefficiente and the series flags (not Automatico).
    bool LetturaPerID_IndiceRaccordo();
    // Fills Stampa_IndiceRaccordo with the series 1 (Costo Vita) or 2 (Scala Mobile), in
    // date order; true when it received at least one row.
    bool InserisciPerStampa(int32_t varIDIndiceTipologia);
    // Inserts (Nuovo: a coefficient of both series) or updates Decorrenza and Coefficiente.
    // Refused, after message 1000/1145, unless Decorrenza is after every other stored one.
    bool SalvaDB(bool Nuovo);
    // A coefficient of the automatic update, every column from the properties, no date check.
    bool NuovoDBDaImport();

private:
    bool EsistenzaDecorrenza_After(bool forUpdate);
    bool ControlloSalva(bool forUpdate);
    void segnaCacheDaRicaricare(bool costoVita, bool scalaMobile);

    int32_t id_ = 0;
    bool costoVita_ = false;
    bool scalaMobile_ = false;
    QDate decorrenza_;
    double coefficiente_ = 0;
    bool automatico_ = false;
};
