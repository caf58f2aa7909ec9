/*
 * Holds the movements of a case in a table of four columns and turns them to and from
 * MovimentoPratica. Cells are edited through a delegate: createEditor makes the control,
 * setEditorData fills it and setModelData writes the value back. An amount is stored twice, as
 * grouped text for the eye and as plain text for reading, and both have to be written together.
 * Filling rows from code raises no cell signals, while user edits, additions and removals emit
 * modificata.
 */
#include "ui/pratiche/GrigliaMovimenti.h"

#include "comune/Helpers.h"
#include "fieldctl/Qel_TextBox.h"

#include <QComboBox>
#include <QHeaderView>
#include <QStyledItemDelegate>

namespace {

// The amount of a row without grouping ("1234,56"), beside the text shown ("1.234,56").
constexpr int kRuoloValore = Qt::UserRole + 1;

// Date and amount cells are edited in the field library's fields; the kind in a list.
class DelegatoMovimenti : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* genitore, const QStyleOptionViewItem& opzione, const QModelIndex& indice) const override
    {
        switch (indice.column()) {
        case GrigliaMovimenti::kData: {
            auto* campo = new Qel_TextBox(genitore);
            campo->setMascheraInput(QelTextBox::Data);
            campo->setMaxLunghezza(10);
            return campo;
        }
        case GrigliaMovimenti::kImporto: {
            auto* campo = new Qel_TextBox(genitore);
            campo->setMascheraInput(QelTextBox::Valuta);
            campo->setMaxDecimale(2);
            campo->setMaxLunghezza(14);
            return campo;
        }
        case GrigliaMovimenti::kTipo: {
            auto* lista = new QComboBox(genitore);
            lista->addItems({gfTestoTipoMovimento(TipoMovimento::Credito), gfTestoTipoMovimento(TipoMovimento::Acconto)});
            return lista;
        }
        default:
            return QStyledItemDelegate::createEditor(genitore, opzione, indice);
        }
    }

    void setEditorData(QWidget* editor, const QModelIndex& indice) const override
    {
        if (auto* campo = qobject_cast<Qel_TextBox*>(editor)) {
            // The editor gets the ungrouped text under kRuoloValore, not the grouped one on
            // screen; a value that cannot be read opens as an empty field.
            if (indice.column() == GrigliaMovimenti::kImporto) {
                Esatto v;
                const QString valore = indice.data(kRuoloValore).toString();
                campo->setTesto(gfLeggiEsatto(valore, v) ? gfFormattaEsatto(v, 2, false) : QString());
            } else {
                campo->setTesto(indice.data(Qt::DisplayRole).toString());
            }
            return;
        }
        if (auto* lista = qobject_cast<QComboBox*>(editor)) {
            lista->setCurrentText(indice.data(Qt::DisplayRole).toString());
            return;
        }
        QStyledItemDelegate::setEditorData(editor, indice);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* modello, const QModelIndex& indice) const override
    {
        if (auto* campo = qobject_cast<Qel_TextBox*>(editor)) {
            if (indice.column() == GrigliaMovimenti::kImporto) {
                Esatto v;
                const bool letto = !campo->isEmpty() && gfLeggiEsatto(campo->Testo(), v);
                // Typing 1234,56 shows "1.234,56" and stores "1234,56"; an empty or unreadable
                // entry blanks both. Each setData that changes something emits itemChanged, so at
                // the first one the stored value is still the old one.
                modello->setData(indice, letto ? gfFormattaEsatto(v, 2) : QString(), Qt::DisplayRole);
                modello->setData(indice, letto ? gfFormattaEsatto(v, 2, false) : QString(), kRuoloValore);
            } else {
                // What was typed is normalised before it is stored; an entry that gives no valid
                // date leaves the cell blank.
                const QDate d = gfNormalizzaData(campo->Testo());
                modello->setData(indice, d.isValid() ? gfFormattaData(d) : QString(), Qt::DisplayRole);
            }
            return;
        }
        if (auto* lista = qobject_cast<QComboBox*>(editor)) {
            modello->setData(indice, lista->currentText(), Qt::DisplayRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, modello, indice);
    }
};

}  // namespace

GrigliaMovimenti::GrigliaMovimenti(QWidget* genitore) : QTableWidget(0, 4, genitore)
{
    setObjectName(QStringLiteral("grdMovimenti"));
    setHorizontalHeaderLabels({QStringLiteral("Data"), QStringLiteral("Tipo"), QStringLiteral("Importo"),
                               QStringLiteral("Descrizione")});
    // setItemDelegate does not take ownership; the grid deletes the delegate as its parent.
    setItemDelegate(new DelegatoMovimenti(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    horizontalHeader()->setSectionResizeMode(kDescrizione, QHeaderView::Stretch);
    setColumnWidth(kData, 100);
    setColumnWidth(kTipo, 90);
    setColumnWidth(kImporto, 120);
    verticalHeader()->setDefaultSectionSize(26);
    // Fires when a cell changes, unless the signals of the grid are blocked as in scriviRiga.
    connect(this, &QTableWidget::itemChanged, this, &GrigliaMovimenti::modificata);
}

// Fills a row that already exists, without signals. An invalid date and a zero amount are written
// as blank cells; setItem deletes the item that was there before.
void GrigliaMovimenti::scriviRiga(int riga, const QDate& data, TipoMovimento tipo, const Esatto& importo,
                                  const QString& descrizione)
{
    const QSignalBlocker blocco(this);
    auto* cellaData = new QTableWidgetItem(data.isValid() ? gfFormattaData(data) : QString());
    auto* cellaTipo = new QTableWidgetItem(gfTestoTipoMovimento(tipo));
    auto* cellaImporto = new QTableWidgetItem(sgn(importo) != 0 ? gfFormattaEsatto(importo, 2) : QString());
    cellaImporto->setData(kRuoloValore, sgn(importo) != 0 ? gfFormattaEsatto(importo, 2, false) : QString());
    cellaImporto->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setItem(riga, kData, cellaData);
    setItem(riga, kTipo, cellaTipo);
    setItem(riga, kImporto, cellaImporto);
    setItem(riga, kDescrizione, new QTableWidgetItem(descrizione));
}

// Replaces all the rows. No modificata comes out, so a caller that adds to the case has to mark
// the change itself, as FormPratiche does for the credits of the nature panel.
void GrigliaMovimenti::imposta(const QVector<MovimentoPratica>& movimenti)
{
    {
        const QSignalBlocker blocco(this);
        setRowCount(static_cast<int>(movimenti.size()));
    }
    for (int i = 0; i < movimenti.size(); ++i)
        scriviRiga(i, movimenti[i].data, movimenti[i].tipo, movimenti[i].importo, movimenti[i].descrizione);
}

// Reads every row, blank ones included, in table order. An editor still open is not consulted, so
// confermaModifica comes first.
QVector<MovimentoPratica> GrigliaMovimenti::movimenti() const
{
    QVector<MovimentoPratica> m;
    for (int riga = 0; riga < rowCount(); ++riga) {
        const auto testo = [&](int colonna) { return item(riga, colonna) ? item(riga, colonna)->text() : QString(); };
        MovimentoPratica mov;
        mov.data = gfNormalizzaData(testo(kData));
        // The kind is recognised by its text; whatever is not the text of Acconto counts as
        // Credito.
        mov.tipo = testo(kTipo) == gfTestoTipoMovimento(TipoMovimento::Acconto) ? TipoMovimento::Acconto : TipoMovimento::Credito;
        Esatto v = 0;
        if (item(riga, kImporto))
            gfLeggiEsatto(item(riga, kImporto)->data(kRuoloValore).toString(), v);
        mov.importo = v;
        mov.descrizione = testo(kDescrizione).trimmed();
        m.push_back(mov);
    }
    return m;
}

void GrigliaMovimenti::aggiungi(TipoMovimento tipo)
{
    const int riga = rowCount();
    {
        // The blocker ends with this block: modificata below comes from the same object and would
        // otherwise not be sent.
        const QSignalBlocker blocco(this);
        insertRow(riga);
    }
    scriviRiga(riga, QDate(), tipo, 0, QString());
    setCurrentCell(riga, kData);
    editItem(item(riga, kData));
    emit modificata();
}

void GrigliaMovimenti::eliminaSelezionato()
{
    const int riga = currentRow();
    if (riga < 0)
        return;
    removeRow(riga);
    // Removing a row does not emit itemChanged, so the signal is sent here.
    emit modificata();
}

// Commits the cell being edited, so that movimenti() sees what was typed. indexWidget gives the
// open editor of the current cell, or null when there is none; commitData then goes through
// setModelData of the delegate, and NoHint closes without moving to another cell.
void GrigliaMovimenti::confermaModifica()
{
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}
