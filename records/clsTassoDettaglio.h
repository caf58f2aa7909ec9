#pragma once
// One rate period of a rate type (table TassoDettaglio): read, save with a start date
// unique within its type, delete, and the automatic update's delete and insert.

#include "records/RecordRiferimento.h"

#include <QDate>
#include <QPair>
#include <QString>
#include <QVector>
#include <cstdint>

class clsTassoDettaglio : public RecordRiferimento {
public:
    clsTassoDettaglio();

    int32_t ID_TassoDettaglio() const { return id_; }
    void setID_TassoDettaglio(int32_t v) { id_ = v; }
    int32_t ID_TassoInteresse() const { return idTassoInteresse_; }
    void setID_TassoInteresse(int32_t v) { idTassoInteresse_ = v; }
    QDate Decorrenza() const { return decorrenza_; }  // null: no date
    void setDecorrenza(const QDate& v) { decorrenza_ = v; }
    double Tasso() const { return tasso_; }  // percent: 8 is 8 %
    void setTasso(double v) { tasso_ = v; }
    bool Automatico() const { return automatico_; }
    void setAutomatico(bool v) { automatico_ = v; }

    // Deletes the period ID_TassoDettaglio. Sets no reload flag: the screen raises
    // gbRicaricaTassiLegali itself before deleting a legal-rate period.
    bool DeleteTassoDettaglio();
    // Deletes the periods of the automatic types starting on or after varData; periods of
    // the user's types stay. Marks the rate caches stale.
    bool DeleteDBDaImport(const QDate& varData);
    // The periods that DeleteDBDaImport(varData) would delete, as the description of their
    // rate type and their start date, in order.
    bool PeriodiSostituitiDaImport(const QDate& varData, QVector<QPair<QString, QDate>>& periodi);
    // True when the type ID_TassoInteresse already has a period starting on Decorrenza; the
    // user has then been told. With DaUpdate the period ID_TassoDettaglio itself does not
    // count. A failing check also answers true.
    bool EsistenzaIDTassoInteresse_Decorrenza(bool DaUpdate);
    // Loads ID_TassoInteresse, Decorrenza and Tasso (not Automatico).
    bool LetturaPerID_TassoDettaglio();
    // Inserts (Nuovo) or updates ID_TassoInteresse, Decorrenza and Tasso; Automatico is left
    // as stored (false for a new period). bLegale: the period belongs to the legal-rate
    // type, whose cache must then reload.
    bool SalvaDB(bool Nuovo, bool bLegale);
    // A period of the automatic update, every column from the properties, no duplicate check.
    // A period the source has revised: writes Tasso into the row ID_TassoDettaglio, which
    // becomes automatic. False when the row is gone.
    bool CorreggiDaImport();
    bool NuovoDBDaImport();

private:
    bool ControlloSalva(bool forUpdate);
    // The columns every save writes: type, start date and rate.
    QVector<CampoDaScrivere> campiPeriodo() const;

    int32_t id_ = 0;
    int32_t idTassoInteresse_ = 0;
    QDate decorrenza_;
    double tasso_ = 0;
    bool automatico_ = false;
};
