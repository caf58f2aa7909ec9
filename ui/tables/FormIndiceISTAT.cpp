#include "ui/tables/FormIndiceISTAT.h"

#include "app/Messaggi.h"
#include "app/Presentatore.h"
#include "ui/tables/GuidaFinestra.h"
#include "ui/tables/IndicePercentualeFormView.h"
#include "ui/tables/ctrlIndicePercentualeForm.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace {
constexpr int kGuida = 850;
}

FormIndiceISTAT::FormIndiceISTAT(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormIndiceISTAT"));
    setWindowTitle(QStringLiteral("Inserimento Nuovo Indice ISTAT Costo Vita"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    form_ = new ctrlIndicePercentualeForm(this);
    form_->setObjectName(QStringLiteral("ctrlIndiceISTATForm"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(12, 12, 12, 12);
    l->addWidget(form_);
    setFixedSize(sizeHint().expandedTo(QSize(400, 0)));

    vista_ = std::make_unique<IndicePercentualeFormView>();
    vista_->setForm(form_);
    setProperty("HelpContextID", kGuida);
    form_->setHelp_Context(kGuida);
    connect(form_, &ctrlIndicePercentualeForm::Update, this, &FormIndiceISTAT::suUpdate);
    connect(form_, &ctrlIndicePercentualeForm::Cancel, this, &QDialog::reject);
}

FormIndiceISTAT::~FormIndiceISTAT() = default;

void FormIndiceISTAT::RefreshView()
{
    vista_->RefreshViewByNewRecord();
}

void FormIndiceISTAT::suUpdate()
{
    if (form_->CampiModificati() && gfDisplayMessage(1003, 1010, vbYesNoCancelQuestion) == vbYes &&
        !vista_->NuovoDB()) {
        gfDisplayMessage(1002, 1014, vbCritical);
        return;
    }
    chiusuraPropria_ = true;
    accept();
}

bool FormIndiceISTAT::confermaAbbandono()
{
    if (chiusuraPropria_ || !form_->CampiModificati())
        return true;
    return gfDisplayMessage(1003, 1011, vbYesNoQuestion) != vbNo;
}

void FormIndiceISTAT::done(int risultato)
{
    if (confermaAbbandono())
        QDialog::done(risultato);
}

void FormIndiceISTAT::keyPressEvent(QKeyEvent* evento)
{
    if (gfGuidaDaTasto(this, evento))
        return;
    QDialog::keyPressEvent(evento);
}
