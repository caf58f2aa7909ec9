/*
 * Carries a linking coefficient between its archive record and the edit form, through one record
 * object that loading and saving share. Without a form, or once the form has been destroyed, both
 * directions do nothing.
 */
#include "ui/tables/IndiceRaccordoFormView.h"

#include "records/clsIndiceRaccordo.h"
#include "ui/tables/SyncViewManager.h"
#include "ui/tables/ctrlIndiceRaccordoForm.h"

IndiceRaccordoFormView::IndiceRaccordoFormView() = default;
IndiceRaccordoFormView::~IndiceRaccordoFormView() = default;

clsIndiceRaccordo& IndiceRaccordoFormView::record()
{
    if (!record_)
        record_ = std::make_unique<clsIndiceRaccordo>();
    return *record_;
}

void IndiceRaccordoFormView::RefreshView(int32_t id)
{
    if (!form_)
        return;
    clsIndiceRaccordo& r = record();
    r.setID_IndiceRaccordo(id);
    if (r.LetturaPerID_IndiceRaccordo()) {
        form_->setDecorrenza(r.Decorrenza());
        form_->setCoefficiente(r.Coefficiente());
    } else {
        form_->setDecorrenza(QDate());
        form_->setCoefficiente(0);
    }
    // Cleared after the fields are filled, so that a form just loaded or blanked counts as
    // unmodified.
    form_->setCampiModificati(false);
}

bool IndiceRaccordoFormView::SalvaDB(bool nuovo, int32_t id)
{
    if (!form_)
        return false;
    clsIndiceRaccordo& r = record();
    r.setID_IndiceRaccordo(id);
    r.setDecorrenza(form_->Decorrenza());
    r.setCoefficiente(form_->Coefficiente());
    if (!r.SalvaDB(nuovo))
        return false;
    // Reached only after a successful save. The id is read back from the record, because the
    // argument is 0 by default.
    SyncViewManager::istanza().SyncWithDB(r.ID_IndiceRaccordo(), TipoSincronia::IndiceRaccordo);
    return true;
}
