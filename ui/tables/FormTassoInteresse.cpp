/*
 * Joins two management controls as master and detail in one window. Selecting a rate type above
 * sends its id and two flags to the lower half, which reloads its periods. Each half reports its
 * state through Stato, and that disables the other, so the user edits in one half at a time. The
 * base class learns of an edit in either half through inModifica.
 */
#include "ui/tables/FormTassoInteresse.h"

#include "ui/controls/Qel_Griglia.h"
#include "ui/tables/ctrlTassoDettaglioGest.h"
#include "ui/tables/ctrlTassoInteresseGest.h"

#include <QFrame>
#include <QVBoxLayout>

namespace {
constexpr int kGuida = 600;
}

FormTassoInteresse::FormTassoInteresse(QWidget* parent) : FinestraManutenzione(kGuida, parent)
{
    setObjectName(QStringLiteral("FormTassoInteresse"));
    setWindowTitle(QStringLiteral("Gestione Tasso d'Interesse"));

    tassi_ = new ctrlTassoInteresseGest(this);
    tassi_->setObjectName(QStringLiteral("ctrlTassoInterreseGestione"));
    dettaglio_ = new ctrlTassoDettaglioGest(this);
    dettaglio_->setObjectName(QStringLiteral("ctrlTassoDettaglioGestione"));
    auto* separatore = new QFrame(this);
    separatore->setFrameShape(QFrame::HLine);
    separatore->setFrameShadow(QFrame::Sunken);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(4, 4, 4, 4);
    // Both halves have stretch 1 and the separator none, so extra height is shared equally between
    // the lists.
    l->addWidget(tassi_, 1);
    l->addWidget(separatore);
    l->addWidget(dettaglio_, 1);
    resize(760, 680);

    tassi_->setHelp_Context(kGuida);
    dettaglio_->setHelp_Context(kGuida);

    connect(tassi_, &ctrlTassoInteresseGest::Esci, this, &QDialog::reject);
    connect(tassi_, &ctrlTassoInteresseGest::Selezione, this, [this](int32_t id, bool automatico, bool legale) {
        dettaglio_->RefreshView(id, automatico, legale);
    });
    // Arrives on entering and on leaving an edit. The lower half is reloaded both times, because
    // the rate type or its flags may have changed in between.
    connect(tassi_, &ctrlTassoInteresseGest::Stato, this,
            [this](bool inModifica, int32_t id, bool automatico, bool legale) {
                dettaglio_->setAbilita(!inModifica);
                dettaglio_->RefreshView(id, automatico, legale);
            });
    // The other direction only blocks or frees the upper half; its list is not reloaded.
    connect(dettaglio_, &ctrlTassoDettaglioGest::Stato, this,
            [this](bool inModifica, int32_t) { tassi_->setAbilita(!inModifica); });

    // The rate type half entered its browse state before these connections existed.
    dettaglio_->RefreshView(tassi_->ID_TassoInteresse(), tassi_->lista()->ElementoLista(2).toBool(),
                            tassi_->lista()->ElementoLista(3).toBool());
}

FormTassoInteresse::~FormTassoInteresse() = default;

bool FormTassoInteresse::inModifica() const
{
    // Both halves are asked, since either one may hold an unfinished edit.
    return tassi_->StatoModifica() || dettaglio_->StatoModifica();
}

void FormTassoInteresse::showEvent(QShowEvent* evento)
{
    FinestraManutenzione::showEvent(evento);
    // The upper list starts with the focus because its current row decides what the lower half
    // shows.
    tassi_->lista()->DaiFuoco();
}
