#pragma once
// Moves a new ISTAT value between its edit form and its record class: proposes the month
// after the last stored one and inserts the typed value.

#include <QPointer>
#include <memory>

class clsIndicePercentuale;
class ctrlIndicePercentualeForm;

class IndicePercentualeFormView {
public:
    IndicePercentualeFormView();
    ~IndicePercentualeFormView();

    void setForm(ctrlIndicePercentualeForm* form) { form_ = form; }
    // Puts the month after the last stored cost-of-living value into the form; with no
    // value stored the form is left as it is.
    void RefreshViewByNewRecord();
    // Inserts the form's period and percentage; false when refused or failed.
    bool NuovoDB();

private:
    clsIndicePercentuale& record();

    QPointer<ctrlIndicePercentualeForm> form_;
    std::unique_ptr<clsIndicePercentuale> record_;
};
