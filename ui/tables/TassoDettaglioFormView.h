#pragma once
// Moves one rate period between its record class and its edit form.

#include <QPointer>
#include <cstdint>
#include <memory>

class clsTassoDettaglio;
class ctrlTassoDettaglioForm;

class TassoDettaglioFormView {
public:
    TassoDettaglioFormView();
    ~TassoDettaglioFormView();

    void setForm(ctrlTassoDettaglioForm* form) { form_ = form; }
    // Loads the period into the form, or clears the form when there is no such period.
    void RefreshView(int32_t id);
    // Writes the form back as a new period or as the period `id`; bLegale: the period is
    // of the legal-rate type. On success the lists of periods are read again.
    bool SalvaDB(bool nuovo, bool bLegale, int32_t id = 0);

private:
    clsTassoDettaglio& record();

    QPointer<ctrlTassoDettaglioForm> form_;
    std::unique_ptr<clsTassoDettaglio> record_;
};
