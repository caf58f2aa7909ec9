/*
 * Hosts an edit form and turns its two buttons into guarded ends of editing: the controller's own
 * Annulla and Conferma go out only after any question is answered and any requested save has
 * succeeded. The opening type and RefreshView must be set beforehand, because suConferma chooses
 * between insert and update from them and saves to the remembered id.
 */
#include "ui/tables/ControlloreModifica.h"

#include "comune/Messaggi.h"
#include "comune/Presentatore.h"
#include "archive/ConnectionManager.h"
#include "ui/tables/FormModifica.h"

#include <QVBoxLayout>

// A conflict takes precedence over denied rights. Both answers concern the last write, so call
// this straight after the failed save, before another write.
int gfMessaggioScritturaNonRiuscita(int generico)
{
    const ConnectionManager& c = ConnectionManager::istanza();
    return c.ultimaModificaInConflitto() ? 1251 : c.ultimaScritturaNegata() ? 1253 : generico;
}

ControlloreModifica::ControlloreModifica(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void ControlloreModifica::impostaForm(FormModifica* form)
{
    form_ = form;
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(form_);
    setFocusProxy(form_);
    connect(form_, &FormModifica::Annulla, this, &ControlloreModifica::suAnnulla);
    connect(form_, &FormModifica::Conferma, this, &ControlloreModifica::suConferma);
}

void ControlloreModifica::setHelp_Context(int32_t contesto)
{
    setProperty("HelpContextID", contesto);
    if (form_)
        form_->setHelp_Context(contesto);
}

void ControlloreModifica::setAbilitato(bool valore)
{
    if (form_)
        form_->AbilitaControllo(valore);
}

void ControlloreModifica::RefreshView(int32_t id)
{
    id_ = id;
    caricaVista(id);
}

void ControlloreModifica::suAnnulla()
{
    // Unchanged fields close without a question; answering No keeps the form open.
    if (form_->CampiModificati() && gfDisplayMessage(1000, 1011, vbYesNoQuestion) == vbNo)
        return;
    emit Annulla();
}

void ControlloreModifica::suConferma()
{
    if (form_->CampiModificati()) {
        const int risposta = gfDisplayMessage(1000, 1010, vbYesNoCancelQuestion);
        if (risposta == vbCancel)
            return;
        // Cancel has already returned, so No skips the save and still reaches Conferma below.
        if (risposta == vbYes) {
            bool salvato = true;
            ConnectionManager::istanza().segnaModifica(false);
            if (tipoApertura_ == AperturaModifica)
                salvato = salvaVista(false, id_);
            else if (tipoApertura_ == AperturaNuovo)
                salvato = salvaVista(true, 0);
            if (!salvato) {
                // The entry stays on screen: after another desk's change it can be confirmed again.
                gfDisplayMessage(1000, gfMessaggioScritturaNonRiuscita(1014), vbCritical);
                return;
            }
        }
    }
    emit Conferma();
}

void ControlloreModifica::focusInEvent(QFocusEvent* evento)
{
    QWidget::focusInEvent(evento);
    if (form_)
        form_->setFocus();
}
