#pragma once
// Moves an ISTAT value between its edit form and its record class: proposes the month after
// the last stored one and inserts the typed value, or loads a stored month and corrects it;
// either only after the checks of a plausible value.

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
    // Loads the month `id` for its correction; false when it cannot be read.
    bool RefreshViewById(int32_t id);
    // Writes the form's percentage into the month loaded; false when refused or failed.
    bool CorreggiDB();
    // Whether the form's value may be stored for its month: a value no index can have is
    // refused with its reason; a move beyond the plausible from the months beside it is
    // stored only when the user confirms it.
    bool ValorePlausibile();

private:
    clsIndicePercentuale& record();

    QPointer<ctrlIndicePercentualeForm> form_;
    std::unique_ptr<clsIndicePercentuale> record_;
};
