/*
 * Exchanges a rate type, its description and four flags, between the archive record and the edit
 * form. Loading and saving reuse one record object, so a save copies in the id and all five fields
 * before it stores them.
 */
#include "ui/tables/TassoInteresseFormView.h"

#include "records/clsTassoInteresse.h"
#include "ui/tables/SyncViewManager.h"
#include "ui/tables/ctrlTassoInteresseForm.h"

TassoInteresseFormView::TassoInteresseFormView() = default;
TassoInteresseFormView::~TassoInteresseFormView() = default;

clsTassoInteresse& TassoInteresseFormView::record()
{
    // Created at the first load or save and then kept for the life of this object.
    if (!record_)
        record_ = std::make_unique<clsTassoInteresse>();
    return *record_;
}

void TassoInteresseFormView::RefreshView(int32_t id)
{
    if (!form_)
        return;
    clsTassoInteresse& r = record();
    r.setID_TassoInteresse(id);
    if (r.LetturaPerID_TassoInteresse()) {
        form_->setDescrizione(r.Descrizione());
        form_->setAutomatico(r.Automatico());
        form_->setTassoLegale(r.TassoLegale());
        form_->setPrimeRate(r.PrimeRate());
        form_->setTassoSconto(r.TassoSconto());
    } else {
        // All fields are reset, otherwise the flags of the type shown before would remain and
        // could be saved.
        form_->setDescrizione(QString());
        form_->setAutomatico(false);
        form_->setTassoLegale(false);
        form_->setPrimeRate(false);
        form_->setTassoSconto(false);
    }
    form_->setCampiModificati(false);
}

bool TassoInteresseFormView::SalvaDB(bool nuovo, int32_t id)
{
    if (!form_)
        return false;
    clsTassoInteresse& r = record();
    r.setID_TassoInteresse(id);
    r.setDescrizione(form_->Descrizione());
    r.setAutomatico(form_->Automatico());
    r.setTassoLegale(form_->TassoLegale());
    r.setPrimeRate(form_->PrimeRate());
    r.setTassoSconto(form_->TassoSconto());
    if (!r.SalvaDB(nuovo))
        return false;
    // Uses the id held by the record after the save, as the argument may be just the default 0.
    SyncViewManager::istanza().SyncWithDB(r.ID_TassoInteresse(), TipoSincronia::TassoInteresse);
    return true;
}
