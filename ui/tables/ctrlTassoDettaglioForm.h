#pragma once
// Edit form of a rate period: start date and rate, for the rate type it belongs to.

#include "ui/tables/FormModifica.h"

#include <QDate>
#include <cstdint>

class Qel_TextBox;

class ctrlTassoDettaglioForm : public FormModifica {
    Q_OBJECT
public:
    explicit ctrlTassoDettaglioForm(QWidget* parent = nullptr);

    int32_t ID_TassoInteresse() const { return idTassoInteresse_; }
    void setID_TassoInteresse(int32_t v) { idTassoInteresse_ = v; }
    // The date in the field, or none when it is not a valid date.
    QDate Decorrenza() const;
    void setDecorrenza(const QDate& v);
    double Tasso() const;
    void setTasso(double v);

    Qel_TextBox* cntDecorrenza() const { return cntDecorrenza_; }
    Qel_TextBox* cntTasso() const { return cntTasso_; }

protected:
    bool controllaCampi() override;
    QWidget* primoCampo() const override;

private:
    Qel_TextBox* cntDecorrenza_ = nullptr;
    Qel_TextBox* cntTasso_ = nullptr;
    int32_t idTassoInteresse_ = 0;
};
