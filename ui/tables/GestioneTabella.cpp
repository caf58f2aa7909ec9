/*
 * Runs the cycle between browsing and editing shared by the table controls. A derived control
 * makes its controller and calls completa once; from then on the list's signals reach the su
 * handlers, which set idCorrente_, load that record and switch state through entraStato. The
 * controller's Conferma and Annulla lead back to browsing. The list is also registered with
 * SyncViewManager, so that a delete refreshes the lists of its kind, until Reset takes it out.
 */
#include "ui/tables/GestioneTabella.h"

#include "comune/Helpers.h"
#include "comune/Messaggi.h"
#include "comune/Presentatore.h"
#include "archive/DBConnectionMaster.h"
#include "ui/controls/Qel_Griglia.h"
#include "ui/controls/Qel_ToolBar.h"
#include "ui/controls/UnitaTwip.h"
#include "ui/tables/ControlloreModifica.h"

#include <QAbstractItemModel>
#include <QTableView>
#include <QVBoxLayout>

// Only the parts common to all tables are made here. The wiring waits for completa, as it needs
// the derived control's controller and its overrides, which cannot be reached while the base is
// being constructed.
GestioneTabella::GestioneTabella(int32_t tipoSincronia, QWidget* parent)
    : QWidget(parent), tipoSincronia_(tipoSincronia)
{
    toolBar_ = new Qel_ToolBar(this);
    lista_ = new Qel_Griglia(this);
    lista_->setBorderStyle(true);
}

GestioneTabella::~GestioneTabella()
{
    // link_ is a member whose address the manager was given, so it must be taken out before it is
    // destroyed.
    Reset();
}

void GestioneTabella::completa(ControlloreModifica* controllore, int stileToolbar, bool caricaLista)
{
    // While this is set, entraStato leaves the focus alone, so building the control does not steal
    // it.
    inizializzazione_ = true;
    controllore_ = controllore;
    toolBar_->setCommandStyle(stileToolbar);

    auto* l = new QVBoxLayout(this);
    // A twip is 1/1440 inch: at 96 dots per inch, 60 twips are 4 pixels.
    const int margine = gfTwipInPixel(60);
    l->setContentsMargins(margine, gfTwipInPixel(20), margine, margine);
    l->setSpacing(gfTwipInPixel(90));
    l->addWidget(toolBar_, 0, Qt::AlignLeft);
    l->addWidget(controllore_);
    l->addWidget(lista_, 1);

    controllore_->ImpostaControllo();
    toolBar_->setObjManager(lista_);
    link_.setLinkObject(lista_);
    link_.ImpostaSincronia(tipoSincronia_);
    SyncViewManager::istanza().AddViewObject(&link_);
    registrato_ = true;

    // The lambdas call virtual handlers, so a table's own override runs where there is one.
    connect(lista_, &Qel_Griglia::Nuovo, this, [this] { suNuovo(); });
    connect(lista_, &Qel_Griglia::Modifica, this, [this](const QVector<int32_t>& k) { suModifica(k); });
    connect(lista_, &Qel_Griglia::Elimina, this, [this](const QVector<int32_t>& k) { suElimina(k); });
    connect(lista_, &Qel_Griglia::Stampa, this, [this](const QVector<int32_t>& k) { suStampa(k); });
    connect(lista_, &Qel_Griglia::Genera, this, [this](const QVector<int32_t>& k) { suGenera(k); });
    // A row reported during an edit is ignored: it would change idCorrente_ and load another
    // record over what the user is typing.
    connect(lista_, &Qel_Griglia::GetPosizione, this, [this](const QVector<int32_t>& k) {
        if (!statoModifica_)
            suGetPosizione(k);
    });
    connect(lista_, &Qel_Griglia::Help, this, [this] { gfMostraGuida(lista_->GetHelp_Context()); });
    connect(lista_, &Qel_Griglia::Esci, this, &GestioneTabella::Esci);
    connect(controllore_, &ControlloreModifica::Annulla, this, &GestioneTabella::suAnnullaControllore);
    // Only the state changes here; no record is written by this handler.
    connect(controllore_, &ControlloreModifica::Conferma, this, [this] { entraStato(false); });

    if (caricaLista)
        RefreshView();
    entraStato(false);
    inizializzazione_ = false;
}

void GestioneTabella::setHelp_Context(int32_t contesto)
{
    lista_->setHelp_Context(contesto);
    if (controllore_)
        controllore_->setHelp_Context(contesto);
    toolBar_->setObjManager(lista_);   // the buttons take the list's topic
    setProperty("HelpContextID", contesto);
}

void GestioneTabella::setAbilita(bool valore)
{
    setEnabled(valore);
}

void GestioneTabella::RefreshViewDettaglio()
{
    if (controllore_)
        controllore_->RefreshView(idCorrente_);
}

void GestioneTabella::Ricarica(int32_t corrente)
{
    // Reading again during an edit would replace the typed values.
    if (statoModifica_)
        return;
    RefreshView();
    // Column 0 carries each row's record id in its user role. When no row matches, the one that
    // RefreshView left current stays.
    QAbstractItemModel* righe = lista_->GrigliaDati()->model();
    for (int i = 0; i < righe->rowCount(); ++i)
        if (righe->data(righe->index(i, 0), Qt::UserRole).toInt() == corrente) {
            lista_->impostaRigaCorrente(i);
            break;
        }
    RefreshViewDettaglio();
}

void GestioneTabella::Reset()
{
    // Reset can be called directly and runs again on destruction; the flag keeps the link from
    // being removed twice.
    if (registrato_) {
        SyncViewManager::istanza().DelViewObject(&link_);
        registrato_ = false;
    }
    toolBar_->Reset();
    lista_->Reset();
    if (controllore_)
        controllore_->Reset();
}

void GestioneTabella::entraStato(bool modifica)
{
    // Set first, because the list reports its current row when it gets the focus below, and the
    // GetPosizione connection ignores reports while this is true.
    statoModifica_ = modifica;
    toolBar_->AbilitaBottoni(!modifica);
    controllore_->setAbilitato(modifica);
    // The controller is enabled just above, as a disabled widget cannot take the focus. It takes
    // it before the list is disabled, so Qt does not have to move the focus elsewhere.
    if (modifica && !inizializzazione_)
        controllore_->setFocus();
    lista_->setEnabled(!modifica);
    if (!modifica && !inizializzazione_)
        fuocoAllaLista();
    // Last, so an override finds the buttons, list and focus already settled.
    statoCambiato(modifica);
}

void GestioneTabella::fuocoAllaLista()
{
    lista_->DaiFuoco();
}

void GestioneTabella::suAnnullaControllore()
{
    // Loading the record again discards the typed values before browsing resumes.
    RefreshViewDettaglio();
    entraStato(false);
}

void GestioneTabella::suNuovo()
{
    // Zero stands for a record that has no id yet.
    idCorrente_ = 0;
    RefreshViewDettaglio();
    entraStato(true);
    controllore_->setTipoApertura(ControlloreModifica::AperturaNuovo);
}

void GestioneTabella::suModifica(const QVector<int32_t>& chiavi)
{
    // value(0) gives 0 for an empty key list instead of reading out of range.
    idCorrente_ = chiavi.value(0);
    RefreshViewDettaglio();
    entraStato(true);
    controllore_->setTipoApertura(ControlloreModifica::AperturaModifica);
}

void GestioneTabella::suElimina(const QVector<int32_t>& chiavi)
{
    eliminaConConferma(chiavi.value(0));
}

void GestioneTabella::eliminaConConferma(int32_t id)
{
    if (gfDisplayMessage(1000, 1012, vbYesNoQuestion) != vbYes)
        return;
    int32_t numeroErrore = 0;
    if (eliminaRecord(id, numeroErrore)) {
        // This list is registered under the same kind, so it is refreshed along with the others.
        SyncViewManager::istanza().SyncWithDB(0, tipoSincronia_);
        return;
    }
    // An SQL error gives message 1015, and every other failure gives 1016.
    gfDisplayMessage(1000, numeroErrore == DBConnectionMaster::kCodiceErroreSql ? 1015 : 1016, vbCritical);
}

void GestioneTabella::suGetPosizione(const QVector<int32_t>& chiavi)
{
    idCorrente_ = chiavi.value(0);
    RefreshViewDettaglio();
}
