/*
 * A modal dialog around one edit form and the view that moves values between that form and the
 * record. After construction the caller picks the mode: RefreshView proposes the next month, while
 * ImpostaCorrezione loads a stored one and makes the save an update. The form's Update signal runs
 * suUpdate, which judges the value, asks and writes before accepting. Its Cancel signal goes to
 * reject and so through done, where unsaved typing is asked about.
 */
#include "ui/tables/FormIndiceISTAT.h"

#include "comune/Messaggi.h"
#include "comune/Presentatore.h"
#include "ui/tables/ControlloreModifica.h"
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
    // Taken after the form is in the layout, so the hint counts it. Only the width has a minimum:
    // a hint of 320 x 150 gives 400 x 150.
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

bool FormIndiceISTAT::ImpostaCorrezione(int32_t id)
{
    // Set before the read: suUpdate uses it to choose between CorreggiDB and NuovoDB.
    correzione_ = true;
    setWindowTitle(QStringLiteral("Correzione Indice ISTAT Costo Vita"));
    if (vista_->RefreshViewById(id))
        return true;
    gfDisplayMessage(1002, 0, vbCritical, QStringLiteral("Impossibile leggere dall'archivio il mese da correggere."));
    return false;
}

void FormIndiceISTAT::suUpdate()
{
    if (form_->CampiModificati()) {
        // The value is judged before the user is asked to save it: a refusal keeps the window.
        if (!vista_->ValorePlausibile())
            return;
        if (gfDisplayMessage(1003, 1010, vbYesNoCancelQuestion) == vbYes && !(correzione_ ? vista_->CorreggiDB() : vista_->NuovoDB())) {
            gfDisplayMessage(1002, gfMessaggioScritturaNonRiuscita(correzione_ ? 1254 : 1014), vbCritical);
            return;
        }
    }
    // Must precede accept, which ends in done: the form still counts as modified there, and the
    // user would be asked about a value already dealt with.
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
    // QDialog brings accept, reject, Escape and the close button here, so this one test covers
    // every way of closing.
    if (confermaAbbandono())
        QDialog::done(risultato);
}

void FormIndiceISTAT::keyPressEvent(QKeyEvent* evento)
{
    if (gfGuidaDaTasto(this, evento))
        return;
    QDialog::keyPressEvent(evento);
}
