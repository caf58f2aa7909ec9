#pragma once
// Edit controller of the rate periods; knows the rate type the period belongs to and
// whether it is the legal-rate type, whose cache must reload after a save.

#include "ui/tables/ControlloreConVista.h"
#include "ui/tables/TassoDettaglioFormView.h"
#include "ui/tables/ctrlTassoDettaglioForm.h"

class ctrlTassoDettaglio : public ControlloreConVista<ctrlTassoDettaglioForm, TassoDettaglioFormView> {
public:
    explicit ctrlTassoDettaglio(QWidget* parent = nullptr) : ControlloreConVista(parent)
    {
        form_->setObjectName(QStringLiteral("ctrlTassoDettaglioForm"));
    }

    bool TassoLegale() const { return tassoLegale_; }
    void setTassoLegale(bool v) { tassoLegale_ = v; }
    // The rate type the period belongs to, held by the edit form.
    int32_t ID_TassoInteresse() const { return form_->ID_TassoInteresse(); }
    void setID_TassoInteresse(int32_t id) { form_->setID_TassoInteresse(id); }

protected:
    bool salvaVista(bool nuovo, int32_t id) override { return vista().SalvaDB(nuovo, tassoLegale_, id); }

private:
    bool tassoLegale_ = false;
};
