/*
 * Loads a rate period from the archive into the edit form and stores the edited fields, both
 * through one record object made on first use. A save runs from form to record to archive, and
 * only then to the lists on screen.
 */
#include "ui/tables/TassoDettaglioFormView.h"

#include "records/clsTassoDettaglio.h"
#include "ui/tables/SyncViewManager.h"
#include "ui/tables/ctrlTassoDettaglioForm.h"

TassoDettaglioFormView::TassoDettaglioFormView() = default;
TassoDettaglioFormView::~TassoDettaglioFormView() = default;

clsTassoDettaglio& TassoDettaglioFormView::record()
{
    if (!record_)
        record_ = std::make_unique<clsTassoDettaglio>();
    return *record_;
}

void TassoDettaglioFormView::RefreshView(int32_t id)
{
    if (!form_)
        return;
    clsTassoDettaglio& r = record();
    r.setID_TassoDettaglio(id);
    if (r.LetturaPerID_TassoDettaglio()) {
        form_->setID_TassoInteresse(r.ID_TassoInteresse());
        form_->setDecorrenza(r.Decorrenza());
        form_->setTasso(r.Tasso());
    } else {
        // When the read fails, nothing of the previous period stays in the form, and its rate type
        // becomes 0.
        form_->setID_TassoInteresse(0);
        form_->setDecorrenza(QDate());
        form_->setTasso(0);
    }
    form_->setCampiModificati(false);
}

bool TassoDettaglioFormView::SalvaDB(bool nuovo, bool bLegale, int32_t id)
{
    if (!form_)
        return false;
    clsTassoDettaglio& r = record();
    r.setID_TassoDettaglio(id);
    r.setID_TassoInteresse(form_->ID_TassoInteresse());
    r.setDecorrenza(form_->Decorrenza());
    r.setTasso(form_->Tasso());
    // A failed save leaves the form as the user filled it and does not refresh the lists.
    if (!r.SalvaDB(nuovo, bLegale))
        return false;
    SyncViewManager::istanza().SyncWithDB(r.ID_TassoDettaglio(), TipoSincronia::TassoDettaglio);
    return true;
}
