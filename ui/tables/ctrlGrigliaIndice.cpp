/*
 * Wraps the index table in a widget: the grid holds the current cell, while the clsGrigliaIndice
 * object fills it and judges deletions. The current cell is copied into that object just before
 * each question about it. A permitted delete is only announced through Elimina; no record is
 * removed here. After Reset the object is gone, and loading or asking about a cell through it does
 * nothing or answers false or -1.
 */
#include "ui/tables/ctrlGrigliaIndice.h"

#include "comune/Messaggi.h"
#include "comune/Presentatore.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

ctrlGrigliaIndice::ctrlGrigliaIndice(QWidget* parent) : QWidget(parent)
{
    griglia_ = new QTableWidget(this);
    griglia_->setObjectName(QStringLiteral("gridIndice"));
    griglia_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    griglia_->setSelectionMode(QAbstractItemView::SingleSelection);
    griglia_->setSelectionBehavior(QAbstractItemView::SelectItems);
    griglia_->verticalHeader()->setVisible(false);
    griglia_->verticalHeader()->setDefaultSectionSize(22);
    griglia_->horizontalHeader()->setHighlightSections(false);
    griglia_->horizontalHeader()->setSectionsClickable(false);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(griglia_);
    setFocusProxy(griglia_);
    modello_ = std::make_unique<clsGrigliaIndice>();
    modello_->setGridIndice(griglia_);
}

ctrlGrigliaIndice::~ctrlGrigliaIndice() = default;

void ctrlGrigliaIndice::setHelp_Context(int32_t contesto)
{
    griglia_->setProperty("HelpContextID", contesto);
}

void ctrlGrigliaIndice::RefreshView()
{
    if (!modello_)
        return;
    // Qt stacks override cursors, so this call needs the matching restore below.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    modello_->setID_IndiceTipologia(tipologia_);
    modello_->Carica();
    if (modello_->NoRecord())
        griglia_->setRowCount(0);
    QApplication::restoreOverrideCursor();
    if (griglia_->rowCount() > 0) {
        // Column 1 is January of the earliest year, which may have no value; scrolling therefore
        // uses the year cell, which Carica creates for each row.
        griglia_->setCurrentCell(0, 1);
        griglia_->scrollToItem(griglia_->item(0, 0));
    }
}

bool ctrlGrigliaIndice::ControlloElimina()
{
    if (tipologia_ != 1 || !modello_)
        return false;
    // Has to precede the check, which would otherwise judge the cell copied at an earlier call.
    scegliCellaCorrente();
    if (modello_->ControlloElimina()) {
        emit Elimina(modello_->ID_IndicePercentuale());
        return true;
    }
    gfDisplayMessage(1002, 0, vbCritical, modello_->MotivoRifiuto());
    return false;
}

void ctrlGrigliaIndice::scegliCellaCorrente()
{
    modello_->setColPiano(griglia_->currentColumn());
    modello_->setRigaPiano(griglia_->currentRow());
}

int ctrlGrigliaIndice::MeseCorrente()
{
    if (!modello_)
        return -1;
    scegliCellaCorrente();
    return modello_->MeseScelto();
}

int32_t ctrlGrigliaIndice::IdCorrente() const
{
    const QTableWidgetItem* cella = griglia_->currentItem();
    // A month without a value has no item, and column 0 is the year; both give 0.
    return cella && griglia_->currentColumn() >= 1 ? cella->data(Qt::UserRole).toInt() : 0;
}

bool ctrlGrigliaIndice::MostraMese(int numero)
{
    // Undoes the month numbering: 24290 / 12 is 2024, and 24290 % 12 + 1 is column 3, March.
    const QString anno = QString::number(numero / 12);
    for (int r = 0; r < griglia_->rowCount(); ++r)
        if (griglia_->item(r, 0) && griglia_->item(r, 0)->text() == anno) {
            // A month without a value still becomes current; there is just no item to scroll to,
            // and the answer is true because the year has a row.
            griglia_->setCurrentCell(r, numero % 12 + 1);
            if (QTableWidgetItem* cella = griglia_->currentItem())
                griglia_->scrollToItem(cella, QAbstractItemView::PositionAtCenter);
            return true;
        }
    return false;
}

void ctrlGrigliaIndice::Reset()
{
    modello_.reset();
}
