#pragma once
// Moves one linking coefficient between its record class and its edit form.

#include <QPointer>
#include <cstdint>
#include <memory>

class clsIndiceRaccordo;
class ctrlIndiceRaccordoForm;

class IndiceRaccordoFormView {
public:
    IndiceRaccordoFormView();
    ~IndiceRaccordoFormView();

    void setForm(ctrlIndiceRaccordoForm* form) { form_ = form; }
    void RefreshView(int32_t id);
    // On success the lists of coefficients are read again with the saved one current.
    bool SalvaDB(bool nuovo, int32_t id = 0);

private:
    clsIndiceRaccordo& record();

    QPointer<ctrlIndiceRaccordoForm> form_;
    std::unique_ptr<clsIndiceRaccordo> record_;
};
