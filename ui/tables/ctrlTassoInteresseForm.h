#pragma once
// Edit form of a rate type: only the description is shown and typed; the four flags are
// carried unchanged from the record, so editing a type changes only its description.

#include "ui/tables/FormModifica.h"

class QLineEdit;

class ctrlTassoInteresseForm : public FormModifica {
    Q_OBJECT
public:
    explicit ctrlTassoInteresseForm(QWidget* parent = nullptr);

    QString Descrizione() const;
    void setDescrizione(const QString& v);
    bool Automatico() const { return automatico_; }
    void setAutomatico(bool v) { automatico_ = v; }
    bool TassoLegale() const { return tassoLegale_; }
    void setTassoLegale(bool v) { tassoLegale_ = v; }
    bool PrimeRate() const { return primeRate_; }
    void setPrimeRate(bool v) { primeRate_ = v; }
    bool TassoSconto() const { return tassoSconto_; }
    void setTassoSconto(bool v) { tassoSconto_ = v; }

    QLineEdit* txtDescrizione() const { return txtDescrizione_; }

protected:
    bool controllaCampi() override;
    QWidget* primoCampo() const override;

private:
    QLineEdit* txtDescrizione_ = nullptr;
    bool automatico_ = false;
    bool tassoLegale_ = false;
    bool primeRate_ = false;
    bool tassoSconto_ = false;
};
