/*
 * Builds the form for one rate period and decides whether its values may be saved. Date and rate
 * are read from their text boxes at each call, so the getters reflect what is typed at that
 * moment. The rate type has no field of its own: it is set from outside and used by
 * controllaCampi() to choose which limits apply.
 */
#include "ui/tables/ctrlTassoDettaglioForm.h"

#include "comune/Messaggi.h"
#include "comune/Helpers.h"
#include "comune/Presentatore.h"
#include "records/TipoRendimentiTitoli.h"
#include "records/ValoriPlausibili.h"
#include "fieldctl/Qel_TextBox.h"
#include "ui/tables/CampiFormattati.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

ctrlTassoDettaglioForm::ctrlTassoDettaglioForm(QWidget* parent) : FormModifica(parent)
{
    cntDecorrenza_ = gfNuovoCampoData(this);
    cntDecorrenza_->setObjectName(QStringLiteral("cntDecorrenza"));
    cntTasso_ = gfNuovoCampoNumero(this, 7, 4);
    cntTasso_->setObjectName(QStringLiteral("cntTasso"));

    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(new QLabel(QStringLiteral("Decorrenza:"), this));
    l->addWidget(cntDecorrenza_);
    l->addSpacing(12);
    l->addWidget(new QLabel(QStringLiteral("Tasso:"), this));
    l->addWidget(cntTasso_);
    l->addStretch(1);
    l->addWidget(cmdConferma());
    l->addWidget(cmdAnnulla());
    setTabOrder(cntDecorrenza_, cntTasso_);
    osservaTasti();
}

QDate ctrlTassoDettaglioForm::Decorrenza() const
{
    return gfDataDelCampo(cntDecorrenza_);
}

void ctrlTassoDettaglioForm::setDecorrenza(const QDate& v)
{
    gfScriviData(cntDecorrenza_, v);
}

double ctrlTassoDettaglioForm::Tasso() const
{
    return gfNumeroDelCampo(cntTasso_);
}

void ctrlTassoDettaglioForm::setTasso(double v)
{
    gfScriviNumero(cntTasso_, v);
}

QWidget* ctrlTassoDettaglioForm::primoCampo() const
{
    return cntDecorrenza_;
}

// Stops at the first failed check, so the user sees one message at a time. The order matters: the
// plausibility checks are given a date already known to be valid.
bool ctrlTassoDettaglioForm::controllaCampi()
{
    // Type 0 is the initial value and means no rate type was assigned; a period cannot be
    // confirmed without one.
    if (idTassoInteresse_ == 0) {
        gfDisplayMessage(1210, 1051, vbCritical);
        return false;
    }
    if (!Decorrenza().isValid()) {
        gfDisplayMessage(1000, 1100, vbCritical);
        cntDecorrenza_->setFocus();
        return false;
    }
    // The limits every path that writes a rate keeps.
    if (const QString motivo = gfTassoImplausibile(Decorrenza(), gfEsattoDaDouble(Tasso())); !motivo.isEmpty()) {
        // The check returns the reason as text, empty when the rate is accepted. That text also
        // steers the focus: if it contains "decorrenza" the date field gets it, otherwise the rate
        // field, so rewording the reasons can move the focus.
        gfDisplayMessage(1000, 0, vbCritical,
                         QStringLiteral("Il tasso dal %1 non si può registrare: %2.").arg(gfFormattaData(Decorrenza()), motivo));
        (motivo.contains(QStringLiteral("decorrenza")) ? cntDecorrenza_ : cntTasso_)->setFocus();
        return false;
    }
    // Types recognised by this test must also pass a second limit that looks at the date alone, so
    // the focus goes to the date field.
    if (gfTipoRendimentiTitoli(idTassoInteresse_)) {
        if (const QString motivo = gfDecorrenzaRendimentoImplausibile(Decorrenza()); !motivo.isEmpty()) {
            gfDisplayMessage(1000, 0, vbCritical,
                             QStringLiteral("Il tasso dal %1 non si può registrare: %2.").arg(gfFormattaData(Decorrenza()), motivo));
            cntDecorrenza_->setFocus();
            return false;
        }
    }
    return true;
}
