/*
 * Builds the one-field form for a rate type and refuses a blank description. The text box itself
 * holds the description, with no copy kept in the form, so the getter and the setter work straight
 * on it.
 */
#include "ui/tables/ctrlTassoInteresseForm.h"

#include "comune/Messaggi.h"
#include "comune/Presentatore.h"
#include "ui/controls/UnitaTwip.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

ctrlTassoInteresseForm::ctrlTassoInteresseForm(QWidget* parent) : FormModifica(parent)
{
    auto* etichetta = new QLabel(QStringLiteral("Descrizione:"), this);
    txtDescrizione_ = new QLineEdit(this);
    txtDescrizione_->setObjectName(QStringLiteral("txtDescrizione"));
    // Qt applies this limit to setText() as well as to typing, so a longer text passed to
    // setDescrizione() is cut to 50 characters.
    txtDescrizione_->setMaxLength(50);
    txtDescrizione_->setMinimumWidth(gfTwipInPixel(4500));
    etichetta->setBuddy(txtDescrizione_);

    auto* l = new QGridLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(etichetta, 0, 0);
    l->addWidget(txtDescrizione_, 0, 1);
    l->setColumnStretch(2, 1);
    l->addWidget(cmdConferma(), 0, 3);
    l->addWidget(cmdAnnulla(), 0, 4);
    osservaTasti();
}

QString ctrlTassoInteresseForm::Descrizione() const
{
    return txtDescrizione_->text();
}

void ctrlTassoInteresseForm::setDescrizione(const QString& v)
{
    txtDescrizione_->setText(v);
}

QWidget* ctrlTassoInteresseForm::primoCampo() const
{
    return txtDescrizione_;
}

bool ctrlTassoInteresseForm::controllaCampi()
{
    // Trimming is for this test only: three spaces are refused, while Descrizione() returns an
    // accepted text exactly as typed.
    if (!txtDescrizione_->text().trimmed().isEmpty())
        return true;
    gfDisplayMessage(1002, 0, vbCritical, QStringLiteral("Descrizione non valida."));
    txtDescrizione_->setFocus();
    return false;
}
