#include "ui/tables/IndicePercentualeFormView.h"

#include "app/Helpers.h"
#include "records/clsIndicePercentuale.h"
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
    if (!record().LetturaUltimoPeriodo(anno, mese) || mese > 12)
        return;
    int16_t annoSuccessivo = static_cast<int16_t>(anno);
    gfMeseSuccessivo(annoSuccessivo, mese);
    form_->setAnno(annoSuccessivo);
    form_->setMese(mese);
    form_->setCampiModificati(false);
}

bool IndicePercentualeFormView::NuovoDB()
{
    if (!form_)
        return false;
    clsIndicePercentuale& r = record();
    r.setAnno(form_->Anno());
    r.setMese(form_->Mese());
    r.setPercentuale(form_->Percentuale());
    return r.NuovoDB();
}
