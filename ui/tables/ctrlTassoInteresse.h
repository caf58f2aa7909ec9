/*
 * Ties the rate type form to its form view: saving calls salvaVista(), which gives the view's
 * SalvaDB() the new-record flag and the id.
 */
#pragma once
// Edit controller of the rate types.

#include "ui/tables/ControlloreConVista.h"
#include "ui/tables/TassoInteresseFormView.h"
#include "ui/tables/ctrlTassoInteresseForm.h"

class ctrlTassoInteresse : public ControlloreConVista<ctrlTassoInteresseForm, TassoInteresseFormView> {
public:
    explicit ctrlTassoInteresse(QWidget* parent = nullptr) : ControlloreConVista(parent)
    {
        form_->setObjectName(QStringLiteral("ctrlTassoInteresseForm"));
    }

protected:
    bool salvaVista(bool nuovo, int32_t id) override { return vista().SalvaDB(nuovo, id); }
};
