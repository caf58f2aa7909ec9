#pragma once
// "Gestione Tasso d'Interesse": the rate types above and the periods of the selected type
// below. While one half is editing the other is disabled, and the window cannot be closed.

#include "ui/tables/FinestraManutenzione.h"

class ctrlTassoInteresseGest;
class ctrlTassoDettaglioGest;

class FormTassoInteresse : public FinestraManutenzione {
    Q_OBJECT
public:
    explicit FormTassoInteresse(QWidget* parent = nullptr);
    ~FormTassoInteresse() override;

    ctrlTassoInteresseGest* gestioneTassi() const { return tassi_; }
    ctrlTassoDettaglioGest* gestioneDettaglio() const { return dettaglio_; }

protected:
    bool inModifica() const override;
    void showEvent(QShowEvent* evento) override;

private:

    ctrlTassoInteresseGest* tassi_ = nullptr;
    ctrlTassoDettaglioGest* dettaglio_ = nullptr;
};
