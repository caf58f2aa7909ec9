/*
 * Shows a period the user cannot change beside the one number field to be typed. The accessors
 * keep no copies but read and write the child widgets directly, so those hold the whole state.
 * Year and month have to be set by code before confirming, since controllaCampi refuses a zero in
 * either.
 */
#include "ui/tables/ctrlIndicePercentualeForm.h"

#include "comune/Messaggi.h"
#include "comune/Presentatore.h"
#include "fieldctl/Qel_TextBox.h"
#include "ui/tables/CampiFormattati.h"
#include "ui/tables/ctrlSelezionaPeriodo.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ctrlIndicePercentualeForm::ctrlIndicePercentualeForm(QWidget* parent) : FormModifica(parent)
{
    periodo_ = new ctrlSelezionaPeriodo(this);
    periodo_->setObjectName(QStringLiteral("ctrlSelezionaPeriodo"));
    periodo_->setAbilitato(false);   // the period is set by code only
    cntPercentuale_ = gfNuovoCampoNumero(this, 5, 2);
    cntPercentuale_->setObjectName(QStringLiteral("cntPercentuale"));

    auto* l = new QGridLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(periodo_, 0, 0, 1, 2);
    l->addWidget(new QLabel(QStringLiteral("Indice"), this), 1, 0);
    l->addWidget(cntPercentuale_, 1, 1, Qt::AlignLeft);
    auto* pulsanti = new QVBoxLayout;
    pulsanti->addWidget(cmdConferma());
    pulsanti->addWidget(cmdAnnulla());
    pulsanti->addStretch(1);
    // The buttons take the third column across both rows, beside the period and the number.
    l->addLayout(pulsanti, 0, 2, 2, 1);
    l->setColumnStretch(1, 1);

    // Signals joined to signals: each Conferma or Annulla of the base class is passed on as Update
    // or Cancel.
    connect(this, &FormModifica::Conferma, this, &ctrlIndicePercentualeForm::Update);
    connect(this, &FormModifica::Annulla, this, &ctrlIndicePercentualeForm::Cancel);
    osservaTasti();
}

int32_t ctrlIndicePercentualeForm::Anno() const
{
    return periodo_->Anno();
}

void ctrlIndicePercentualeForm::setAnno(int32_t anno)
{
    periodo_->setAnno(anno);
}

uint8_t ctrlIndicePercentualeForm::Mese() const
{
    return periodo_->Mese();
}

void ctrlIndicePercentualeForm::setMese(uint8_t mese)
{
    periodo_->setMese(mese);
}

double ctrlIndicePercentualeForm::Percentuale() const
{
    return gfNumeroDelCampo(cntPercentuale_);
}

void ctrlIndicePercentualeForm::setPercentuale(double v)
{
    gfScriviNumero(cntPercentuale_, v);
}

QWidget* ctrlIndicePercentualeForm::primoCampo() const
{
    // The period is disabled, which leaves the number as the first field that can be edited.
    return cntPercentuale_;
}

bool ctrlIndicePercentualeForm::controllaCampi()
{
    // Zero means that no period was set. No field gets the focus, as the user cannot correct the
    // period here.
    if (Mese() == 0 || Anno() == 0) {
        gfDisplayMessage(1141, 1051, vbCritical);
        return false;
    }
    // Zero counts as not typed, so an index of exactly 0 cannot be confirmed, and the focus
    // returns to the field.
    if (Percentuale() == 0) {
        gfDisplayMessage(1002, 1140, vbCritical);
        cntPercentuale_->setFocus();
        return false;
    }
    return true;
}
