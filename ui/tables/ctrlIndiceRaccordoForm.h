#pragma once
// Edit form of a linking coefficient: start date and coefficient.

#include "ui/tables/FormModifica.h"

#include <QDate>

class Qel_TextBox;

class ctrlIndiceRaccordoForm : public FormModifica {
    Q_OBJECT
public:
    explicit ctrlIndiceRaccordoForm(QWidget* parent = nullptr);

    // The date accepted by the last "&Conferma" (or the one last written).
    QDate Decorrenza() const { return decorrenza_; }
    void setDecorrenza(const QDate& v);
    double Coefficiente() const;
    void setCoefficiente(double v);

    Qel_TextBox* cntDecorrenza() const { return cntDecorrenza_; }
    Qel_TextBox* cntCoefficiente() const { return cntCoefficiente_; }

protected:
    bool controllaCampi() override;
    QWidget* primoCampo() const override;

private:
    Qel_TextBox* cntDecorrenza_ = nullptr;
    Qel_TextBox* cntCoefficiente_ = nullptr;
    QDate decorrenza_;
};
