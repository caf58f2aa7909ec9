/*
 * Ties the coefficient form to its form view: a save reaches salvaVista(), which passes the
 * new-record flag and the id on to the view's SalvaDB().
 */
#pragma once
// Edit controller of the linking coefficients.

#include "ui/tables/ControlloreConVista.h"
#include "ui/tables/IndiceRaccordoFormView.h"
#include "ui/tables/ctrlIndiceRaccordoForm.h"

class ctrlIndiceRaccordo : public ControlloreConVista<ctrlIndiceRaccordoForm, IndiceRaccordoFormView> {
public:
    explicit ctrlIndiceRaccordo(QWidget* parent = nullptr) : ControlloreConVista(parent)
    {
        form_->setObjectName(QStringLiteral("ctrlIndiceRaccordoForm"));
    }

protected:
    bool salvaVista(bool nuovo, int32_t id) override { return vista().SalvaDB(nuovo, id); }
};
