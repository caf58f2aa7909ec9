/*
 * Wraps an editable combo box and keeps three things in step: the entry selected, the type ID
 * remembered here and the flags published by the rate-type cache. Selecting an entry updates the
 * ID, then the cache, then emits the signal, so receivers find the flags already set. Typing goes
 * through the program's own completion, and leaving the editor puts back the text of the selected
 * entry.
 */
#include "ui/main/ctrlSelezionaTassoInteresse.h"

#include "records/CacheTassoInteresse.h"
#include "ui/main/AutoCompletaCombo.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>

ctrlSelezionaTassoInteresse::ctrlSelezionaTassoInteresse(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ctrlSelezionaTassoInteresse"));
    cmbTassoInteresse_ = new QComboBox(this);
    cmbTassoInteresse_->setObjectName(QStringLiteral("cmbTassoInteresse"));
    cmbTassoInteresse_->setEditable(true);
    cmbTassoInteresse_->setInsertPolicy(QComboBox::NoInsert);
    // Our own completion replaces Qt's, which would choose differently.
    cmbTassoInteresse_->setCompleter(nullptr);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cmbTassoInteresse_);
    setFocusProxy(cmbTassoInteresse_);

    connect(cmbTassoInteresse_, &QComboBox::currentIndexChanged, this, &ctrlSelezionaTassoInteresse::sceltaVoce);
    cmbTassoInteresse_->lineEdit()->installEventFilter(this);
    connect(cmbTassoInteresse_->lineEdit(), &QLineEdit::textEdited, this, &ctrlSelezionaTassoInteresse::testoDigitato);
    connect(cmbTassoInteresse_->lineEdit(), &QLineEdit::editingFinished, this,
            &ctrlSelezionaTassoInteresse::riallineaTesto);
}

ctrlSelezionaTassoInteresse::~ctrlSelezionaTassoInteresse() = default;

void ctrlSelezionaTassoInteresse::RefreshView(bool forza)
{
    if (!forza && riempito_)
        return;
    riempito_ = true;
    // Filling chooses nothing: the list starts without a selection, as before any click.
    const QSignalBlocker blocco(cmbTassoInteresse_);
    // The signals stay blocked until the function returns, so neither the filling nor the reset to
    // no selection reaches sceltaVoce.
    CacheTassoInteresse::istanza().FillComboBox(*cmbTassoInteresse_);
    cmbTassoInteresse_->setCurrentIndex(-1);
    cmbTassoInteresse_->setEditText(QString());
}

void ctrlSelezionaTassoInteresse::setID_TassoInteresse(int32_t id)
{
    RefreshView(false);
    // The list was filled just above if it had not been yet, otherwise the first lookup would
    // search an empty one.
    if (CacheTassoInteresse::istanza().ImpostaComboByID(*cmbTassoInteresse_, id))
        idTassoInteresse_ = id;
}

QString ctrlSelezionaTassoInteresse::TassoInteresse() const
{
    return cmbTassoInteresse_->currentText();
}

void ctrlSelezionaTassoInteresse::setAbilitato(bool abilitato)
{
    cmbTassoInteresse_->setEnabled(abilitato);
}

void ctrlSelezionaTassoInteresse::setHelp_Context(int contesto)
{
    // The property goes on the inner widgets too, since the focus is held by the combo box and its
    // editor and not by this wrapper.
    for (QWidget* figlio : findChildren<QWidget*>())
        figlio->setProperty("helpContext", contesto);
}

// Runs at each change of index; no selection counts as ID 0. If the ID is the one already held,
// nothing is published again.
void ctrlSelezionaTassoInteresse::sceltaVoce()
{
    const int indice = cmbTassoInteresse_->currentIndex();
    const int32_t id = indice >= 0 ? cmbTassoInteresse_->itemData(indice).toInt() : 0;
    // A choice made by code shows the beginning of a long description.
    if (!cmbTassoInteresse_->lineEdit()->hasFocus())
        cmbTassoInteresse_->lineEdit()->setCursorPosition(0);
    if (id == idTassoInteresse_)
        return;
    idTassoInteresse_ = id;
    CacheTassoInteresse::istanza().ImpostaValoriByID(idTassoInteresse_);
    emit GetIDSelezionato(idTassoInteresse_);
}

void ctrlSelezionaTassoInteresse::testoDigitato(const QString& /*testo*/)
{
    // Completing after a deletion would put back at once what Backspace or Delete removed.
    if (!ultimoTastoCancella_)
        gfAutoCompletaCombo(cmbTassoInteresse_);
}

bool ctrlSelezionaTassoInteresse::eventFilter(QObject* oggetto, QEvent* evento)
{
    // The key press reaches the filter before the editor changes its text, so the flag is ready
    // when textEdited calls testoDigitato. The key itself is passed on.
    if (oggetto == cmbTassoInteresse_->lineEdit() && evento->type() == QEvent::KeyPress) {
        const int tasto = static_cast<QKeyEvent*>(evento)->key();
        ultimoTastoCancella_ = tasto == Qt::Key_Backspace || tasto == Qt::Key_Delete;
    }
    return QWidget::eventFilter(oggetto, evento);
}

// Runs when editing ends and restores the selected entry's text, or an empty text when nothing is
// selected.
void ctrlSelezionaTassoInteresse::riallineaTesto()
{
    // Text that matched no entry would show one type while the calculation uses another.
    const int indice = cmbTassoInteresse_->currentIndex();
    const QString atteso = indice >= 0 ? cmbTassoInteresse_->itemText(indice) : QString();
    if (cmbTassoInteresse_->currentText() != atteso)
        cmbTassoInteresse_->setEditText(atteso);
}
