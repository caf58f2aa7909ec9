#pragma once
// The rate-period half of the interest rate window: the periods of the rate type chosen in
// the other half. Periods of automatic types may be changed too.

#include "ui/tables/GestioneTabella.h"

#include <memory>

class ctrlTassoDettaglio;
class clsTassoDettaglio;

class ctrlTassoDettaglioGest : public GestioneTabella {
    Q_OBJECT
public:
    explicit ctrlTassoDettaglioGest(QWidget* parent = nullptr);
    ~ctrlTassoDettaglioGest() override;

    int32_t IDTassoDettaglio() const { return idCorrente(); }
    void setIDTassoDettaglio(int32_t id) { setIdCorrente(id); }
    int32_t ID_TassoInteresse() const { return idTassoInteresse_; }

    // Reloads the list for the rate type shown now.
    void RefreshView() override;
    // Shows the periods of a rate type and loads its first period into the edit form.
    void RefreshView(int32_t ID_TassoInteresse, bool Automatico, bool TassoLegale);

signals:
    void Stato(bool bInModifica, int32_t ID);

protected:
    void statoCambiato(bool modifica) override;
    void suNuovo() override;
    void suGetPosizione(const QVector<int32_t>& chiavi) override;
    bool eliminaRecord(int32_t id, int32_t& numeroErrore) override;

private:
    clsTassoDettaglio& record();

    ctrlTassoDettaglio* controlloreDettaglio_ = nullptr;
    std::unique_ptr<clsTassoDettaglio> record_;
    int32_t idTassoInteresse_ = 0;
    bool automatico_ = false;
    bool tassoLegale_ = false;
};
