/*
 * Moves a month and its value between the edit form and one record kept for the life of the view.
 * RefreshViewById loads the record that CorreggiDB later updates, so it must have succeeded first,
 * while NuovoDB fills the record from the form. ValorePlausibile judges the typed value and writes
 * nothing; it belongs before either save. Without a form, the loading and saving methods do
 * nothing and those with a result return false.
 */
#include "ui/tables/IndicePercentualeFormView.h"

#include "comune/Helpers.h"
#include "comune/Messaggi.h"
#include "comune/Presentatore.h"
#include "records/ValoriPlausibili.h"
#include "records/clsIndicePercentuale.h"
#include "ui/tables/ctrlSelezionaPeriodo.h"
#include "ui/tables/ctrlIndicePercentualeForm.h"

IndicePercentualeFormView::IndicePercentualeFormView() = default;
IndicePercentualeFormView::~IndicePercentualeFormView() = default;

clsIndicePercentuale& IndicePercentualeFormView::record()
{
    if (!record_)
        record_ = std::make_unique<clsIndicePercentuale>();
    return *record_;
}

void IndicePercentualeFormView::RefreshViewByNewRecord()
{
    if (!form_)
        return;
    int32_t anno = 0;
    uint8_t mese = 0;
    // On a failed read or a month above 12 the form is left as it was.
    if (!record().LetturaUltimoPeriodo(anno, mese) || mese > 12)
        return;
    int16_t annoSuccessivo = static_cast<int16_t>(anno);
    // Changes year and month in place: 12 of 2023 becomes 1 of 2024.
    gfMeseSuccessivo(annoSuccessivo, mese);
    form_->setAnno(annoSuccessivo);
    form_->setMese(mese);
    // The proposed month is not the user's typing, so the window can still be closed without a
    // question.
    form_->setCampiModificati(false);
}

bool IndicePercentualeFormView::RefreshViewById(int32_t id)
{
    if (!form_)
        return false;
    clsIndicePercentuale& r = record();
    r.setID_IndicePercentuale(id);
    if (!r.LetturaPerID_IndicePercentuale())
        return false;
    // The stored year is added to the period control before it is set, as it may not be among the
    // years offered.
    form_->periodo()->aggiungiAnno(r.Anno());
    form_->setAnno(r.Anno());
    form_->setMese(r.Mese());
    form_->setPercentuale(r.Percentuale());
    form_->setCampiModificati(false);
    return true;
}

bool IndicePercentualeFormView::CorreggiDB()
{
    if (!form_)
        return false;
    // The same record RefreshViewById read, so its id and month are already there and only the
    // value comes from the form.
    clsIndicePercentuale& r = record();
    r.setPercentuale(form_->Percentuale());
    return r.Correggi();
}

bool IndicePercentualeFormView::ValorePlausibile()
{
    if (!form_)
        return false;
    const int anno = form_->Anno();
    const int mese = form_->Mese();
    // An empty reason means the value is acceptable; any other text is a refusal the user cannot
    // override.
    const QString motivo = gfIndiceImplausibile(anno, mese, gfEsattoDaDouble(form_->Percentuale()));
    if (!motivo.isEmpty()) {
        // The month is passed as a running count with January as 0: March 2024 is 2024 * 12 + 3 -
        // 1 = 24290.
        gfDisplayMessage(1002, 0, vbCritical,
                         QStringLiteral("L'indice di %1 non si può registrare: %2.").arg(gfTestoMese(anno * 12 + mese - 1), motivo));
        return false;
    }
    // A separate record, so the one loaded for a correction is not disturbed before it is saved.
    clsIndicePercentuale vicini;
    vicini.setAnno(anno);
    vicini.setMese(static_cast<uint8_t>(mese));
    vicini.setPercentuale(form_->Percentuale());
    QStringList salti;
    if (!vicini.SaltiConMesiVicini(salti)) {
        gfDisplayMessage(1002, 0, vbCritical, QStringLiteral("Impossibile leggere dall'archivio i mesi vicini a %1.")
                                                  .arg(gfTestoMese(anno * 12 + mese - 1)));
        return false;
    }
    // With no jump against the neighbouring months the value passes unasked; otherwise only a Yes
    // lets it through.
    return salti.isEmpty() || gPresentatore().mostraMessaggio(gfTestoRisorsa(1003), gfDomandaSalti(salti), vbYesNoQuestion) == vbYes;
}

bool IndicePercentualeFormView::NuovoDB()
{
    if (!form_)
        return false;
    clsIndicePercentuale& r = record();
    // Year, month and value are all set again, so nothing left from an earlier read decides them.
    r.setAnno(form_->Anno());
    r.setMese(form_->Mese());
    r.setPercentuale(form_->Percentuale());
    return r.NuovoDB();
}
