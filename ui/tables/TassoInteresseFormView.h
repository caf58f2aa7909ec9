#pragma once
// Moves one rate type between its record class and its edit form.

#include <QPointer>
#include <cstdint>
#include <memory>

class clsTassoInteresse;
class ctrlTassoInteresseForm;

class TassoInteresseFormView {
public:
    TassoInteresseFormView();
    ~TassoInteresseFormView();

    void setForm(ctrlTassoInteresseForm* form) { form_ = form; }
    // Loads the type into the form, or clears the form when there is no such type.
    void RefreshView(int32_t id);
    // Writes the form back as a new type or as the type `id`; on success the lists of rate
    // types are read again with the saved type current.
    bool SalvaDB(bool nuovo, int32_t id = 0);

private:
    clsTassoInteresse& record();

    QPointer<ctrlTassoInteresseForm> form_;
    std::unique_ptr<clsTassoInteresse> record_;
};
