#pragma once
// The rate-type half of the interest rate window: list of the rate types (fixed-rate types
// are never listed), edit of the description, the rules on automatic types, the copy of a
// type with its periods, and the print of a type's periods.

#include "ui/tables/GestioneTabella.h"

#include <memory>

class ctrlTassoInteresse;
class clsTassoInteresse;

class ctrlTassoInteresseGest : public GestioneTabella {
    Q_OBJECT
public:
    explicit ctrlTassoInteresseGest(QWidget* parent = nullptr);
    ~ctrlTassoInteresseGest() override;

    int32_t ID_TassoInteresse() const { return idCorrente(); }
    void setID_TassoInteresse(int32_t id) { setIdCorrente(id); }
    void RefreshView() override;

signals:
    // The current rate type changed.
    void Selezione(int32_t ID, bool Automatico, bool TassoLegale);
    // The half entered the edit (true) or browse (false) state.
    void Stato(bool bInModifica, int32_t ID, bool Automatico, bool TassoLegale);

protected:
    void statoCambiato(bool modifica) override;
    void suModifica(const QVector<int32_t>& chiavi) override;
    void suElimina(const QVector<int32_t>& chiavi) override;
    void suGetPosizione(const QVector<int32_t>& chiavi) override;
    void suGenera(const QVector<int32_t>& chiavi) override;
    void suStampa(const QVector<int32_t>& chiavi) override;
    bool eliminaRecord(int32_t id, int32_t& numeroErrore) override;

private:
    // True (after message 1211) when the current row is an automatic type.
    bool rifiutaAutomatico();
    clsTassoInteresse& record();

    ctrlTassoInteresse* controlloreTasso_ = nullptr;
    std::unique_ptr<clsTassoInteresse> record_;
    bool automatico_ = false;
    bool tassoLegale_ = false;
};
