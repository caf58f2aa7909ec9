/*
 * Hosts one management control in a maintenance window and tells it which index to show.
 * RefreshView chooses the index, and the constructor alone leaves a neutral title. The control's
 * edit state reaches the base class through inModifica, and its Esci signal rejects the dialog.
 */
#include "ui/tables/FormIndiceRaccordo.h"

#include "ui/controls/Qel_Griglia.h"
#include "ui/tables/ctrlIndiceRaccordoGest.h"

#include <QVBoxLayout>

namespace {
constexpr int kGuida = 700;
}

FormIndiceRaccordo::FormIndiceRaccordo(QWidget* parent) : FinestraManutenzione(kGuida, parent)
{
    setObjectName(QStringLiteral("FormIndiceRaccordo"));
    setWindowTitle(QStringLiteral("Gestione Coefficiente di Raccordo"));
    gestione_ = new ctrlIndiceRaccordoGest(this);
    gestione_->setObjectName(QStringLiteral("ctrlIndiceRaccordoGest"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(4, 4, 4, 4);
    l->addWidget(gestione_);
    resize(560, 480);

    gestione_->setHelp_Context(kGuida);
    connect(gestione_, &ctrlIndiceRaccordoGest::Esci, this, &QDialog::reject);
}

FormIndiceRaccordo::~FormIndiceRaccordo() = default;

void FormIndiceRaccordo::RefreshView(int32_t tipo)
{
    // The index must be set before the control's own RefreshView below, which takes no argument.
    gestione_->setID_IndiceTipologia(tipo);
    // Only 1 is tested, so a value other than 1 gets the Scala Mobile title.
    setWindowTitle(tipo == 1 ? QStringLiteral("Gestione Coefficiente di raccordo Costo Vita")
                             : QStringLiteral("Gestione Coefficiente di raccordo Scala Mobile"));
    gestione_->RefreshView();
}

bool FormIndiceRaccordo::inModifica() const
{
    return gestione_->StatoModifica();
}

void FormIndiceRaccordo::showEvent(QShowEvent* evento)
{
    FinestraManutenzione::showEvent(evento);
    gestione_->lista()->DaiFuoco();
}
