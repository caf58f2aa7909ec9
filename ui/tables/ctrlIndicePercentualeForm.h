#pragma once
// Edit form of a new ISTAT value: the period (set by code, the month after the last stored
// one) and the percentage typed by the user.

#include "ui/tables/FormModifica.h"

#include <cstdint>

class Qel_TextBox;
class ctrlSelezionaPeriodo;

class ctrlIndicePercentualeForm : public FormModifica {
    Q_OBJECT
public:
    explicit ctrlIndicePercentualeForm(QWidget* parent = nullptr);

    int32_t Anno() const;
    void setAnno(int32_t anno);
    uint8_t Mese() const;
    void setMese(uint8_t mese);
    double Percentuale() const;
    void setPercentuale(double v);

    ctrlSelezionaPeriodo* periodo() const { return periodo_; }
    Qel_TextBox* cntPercentuale() const { return cntPercentuale_; }

signals:
    void Update();   // "&Conferma" with valid fields
    void Cancel();   // "&Annulla"

protected:
    bool controllaCampi() override;
    QWidget* primoCampo() const override;

private:
    ctrlSelezionaPeriodo* periodo_ = nullptr;
    Qel_TextBox* cntPercentuale_ = nullptr;
};
