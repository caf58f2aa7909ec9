#pragma once
// "Gestione Coefficiente di Raccordo": the linking coefficients of one index in a list with
// the edit area above it. It cannot be closed while a coefficient is being edited.

#include "ui/tables/FinestraManutenzione.h"

#include <cstdint>

class ctrlIndiceRaccordoGest;

class FormIndiceRaccordo : public FinestraManutenzione {
    Q_OBJECT
public:
    explicit FormIndiceRaccordo(QWidget* parent = nullptr);
    ~FormIndiceRaccordo() override;

    // Shows the coefficients of index 1 (cost of living) or 2 (scale index).
    void RefreshView(int32_t tipo);
    ctrlIndiceRaccordoGest* gestione() const { return gestione_; }

protected:
    bool inModifica() const override;
    void showEvent(QShowEvent* evento) override;

private:
    ctrlIndiceRaccordoGest* gestione_ = nullptr;
};
