/*
 * Builds the two-field form for a coefficient and checks the input before it is accepted. The two
 * values travel differently: Coefficiente() reads its text box at each call, while the date is
 * kept in decorrenza_, filled by setDecorrenza() and again by controllaCampi(). A date typed by
 * the user is therefore not visible through Decorrenza() until the check has run.
 */
#include "ui/tables/ctrlIndiceRaccordoForm.h"

#include "comune/Messaggi.h"
#include "comune/Presentatore.h"
#include "fieldctl/Qel_TextBox.h"
#include "ui/tables/CampiFormattati.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

ctrlIndiceRaccordoForm::ctrlIndiceRaccordoForm(QWidget* parent) : FormModifica(parent)
{
    cntDecorrenza_ = gfNuovoCampoData(this);
    cntDecorrenza_->setObjectName(QStringLiteral("cntDecorrenza"));
    cntCoefficiente_ = gfNuovoCampoNumero(this, 7, 4);
    cntCoefficiente_->setObjectName(QStringLiteral("cntCoefficiente"));

    auto* l = new QGridLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(new QLabel(QStringLiteral("Decorrenza:"), this), 0, 0);
    l->addWidget(cntDecorrenza_, 0, 1);
    l->addItem(new QSpacerItem(12, 1), 0, 2);
    l->addWidget(new QLabel(QStringLiteral("Coefficiente:"), this), 0, 3);
    l->addWidget(cntCoefficiente_, 0, 4);
    // Column 5 holds no field and takes the spare width, which keeps the fields packed to the
    // left; the button row below spans columns 0 to 5.
    l->setColumnStretch(5, 1);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(cmdConferma());
    pulsanti->addWidget(cmdAnnulla());
    l->addLayout(pulsanti, 1, 0, 1, 6);
    setTabOrder(cntDecorrenza_, cntCoefficiente_);
    connect(cntDecorrenza_, &Qel_TextBox::Change, this, [this] { setCampiModificati(true); });
    osservaTasti();
}

void ctrlIndiceRaccordoForm::setDecorrenza(const QDate& v)
{
    decorrenza_ = v;
    gfScriviData(cntDecorrenza_, v);
}

double ctrlIndiceRaccordoForm::Coefficiente() const
{
    return gfNumeroDelCampo(cntCoefficiente_);
}

void ctrlIndiceRaccordoForm::setCoefficiente(double v)
{
    gfScriviNumero(cntCoefficiente_, v);
}

QWidget* ctrlIndiceRaccordoForm::primoCampo() const
{
    return cntCoefficiente_;
}

bool ctrlIndiceRaccordoForm::controllaCampi()
{
    decorrenza_ = gfDataDelCampo(cntDecorrenza_);
    if (!decorrenza_.isValid()) {
        gfDisplayMessage(1002, 1100, vbCritical);
        return false;
    }
    // Tested after the date, so when both values are wrong the user gets the date message first.
    if (Coefficiente() == 0) {
        gfDisplayMessage(1002, 1140, vbCritical);
        cntCoefficiente_->setFocus();
        return false;
    }
    return true;
}
