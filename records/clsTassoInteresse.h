#pragma once
// One interest rate type (table TassoInteresse): read by ID or description, save with a
// unique description, copy with all its periods, delete with all its periods, and the
// fill of the print table with its periods. Every change marks the rate-type cache stale.
// TassoFisso, InteressiMoratori and IsNascondiTasso are not carried: an inserted type gets
// the archive's default (false) for them.

#include "records/RecordRiferimento.h"

#include <QString>
#include <cstdint>

class clsTassoInteresse : public RecordRiferimento {
public:
    clsTassoInteresse();

    int32_t ID_TassoInteresse() const { return id_; }
    void setID_TassoInteresse(int32_t v) { id_ = v; }
    QString Descrizione() const { return descrizione_; }
    void setDescrizione(const QString& v) { descrizione_ = v; }
    bool Automatico() const { return automatico_; }
    void setAutomatico(bool v) { automatico_ = v; }
    bool TassoLegale() const { return tassoLegale_; }
    void setTassoLegale(bool v) { tassoLegale_ = v; }
    bool PrimeRate() const { return primeRate_; }
    void setPrimeRate(bool v) { primeRate_ = v; }
    bool TassoSconto() const { return tassoSconto_; }
    void setTassoSconto(bool v) { tassoSconto_ = v; }

    // Copies the type ID_TassoInteresse with all its periods into a new type described
    // "COPIA DI " + varDescrizione, every flag false, in one transaction (waiting 2 s after
    // the type is written). On success the object holds the copy; on failure nothing is
    // left in the archive and the object holds the source type again.
    bool GeneraDaTassoEsistente(const QString& varDescrizione);
    // Deletes the type ID_TassoInteresse and all its periods, or nothing (one transaction).
    // Automatic types too: the screen refuses them before.
    bool DeleteTassoInteresse();
    // True when another type already has Descrizione, both compared without leading and
    // trailing blanks; the user has then been told. With DaUpdate the type
    // ID_TassoInteresse itself does not count. A failing check also answers true.
    bool EsistenzaDescrizione(bool DaUpdate);
    // Fills Stampa_TassoInteresse with the periods of ID_TassoInteresse in date order; true
    // when it received at least one period.
    bool InserisciPerStampa();
    bool LetturaPerID_TassoInteresse();
    // Finds the type whose Descrizione equals the property exactly; loads its ID and flags.
    bool LetturaPerDescrizione();
    // Inserts (Nuovo) or updates the type: Descrizione as held, the four flags.
    bool SalvaDB(bool Nuovo);

private:
    bool ControlloSalva(bool forUpdate);
    void caricaFlag(Recordset& rs);

    int32_t id_ = 0;
    QString descrizione_;
    bool automatico_ = false;
    bool tassoLegale_ = false;
    bool primeRate_ = false;
    bool tassoSconto_ = false;
};
