/*
 * Fills a read-only grid from the rows of a calculation and turns its cells back into text for the
 * clipboard. A cell holds both a formatted text and the raw value, so that the display follows the
 * Italian formats while sorting compares dates and numbers. Showing new rows first empties the
 * model and hides the table, which reappears only if there is something to list. Copying reads the
 * displayed texts through the model, so it follows the order currently on screen.
 */
#include "ui/main/TabellaDettaglio.h"

#include "comune/Helpers.h"
#include "engine/DettaglioInteresse.h"
#include "engine/FrazioneAnno.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStandardItemModel>

#include <map>

namespace {

// Role of the raw value used for sorting. Compared as displayed text, "10,00" would come before
// "9,00"; compared as numbers, 9 comes first.
constexpr int kRuoloOrdine = Qt::UserRole + 1;

// Maps a field name to its column heading. A field missing from the map is headed by its own name,
// so a new field still gets a column.
QString titolo(const QString& campo)
{
    static const std::map<QString, QString> titoli = {
        {QStringLiteral("DescrizioneDecorrenza"), QStringLiteral("Periodo")},
        {QStringLiteral("Decorrenza"), QStringLiteral("Decorrenza")},
        {QStringLiteral("Scadenza"), QStringLiteral("Scadenza")},
        {QStringLiteral("IndiceDecorrenza"), QStringLiteral("Indice iniziale")},
        {QStringLiteral("IndiceScadenza"), QStringLiteral("Indice finale")},
        {QStringLiteral("CoefficienteDiRivalutazione"), QStringLiteral("Coefficiente")},
        {QStringLiteral("CoefficienteDiRaccordo"), QStringLiteral("Raccordo")},
        {QStringLiteral("Tasso"), QStringLiteral("Tasso %")},
        {QStringLiteral("Capitale"), QStringLiteral("Capitale")},
        {QStringLiteral("Rivalutazione"), QStringLiteral("Rivalutazione")},
        {QStringLiteral("Interesse"), QStringLiteral("Interesse")},
        {QStringLiteral("Totali"), QStringLiteral("Totale")},
        {QStringLiteral("DiffGGDate"), QStringLiteral("Giorni")},
        {QStringLiteral("DiffGGAnno"), QStringLiteral("Giorni anno")},
    };
    const auto it = titoli.find(campo);
    return it != titoli.end() ? it->second : campo;
}

// Coefficients, rates and indices have fixed decimals, while the remaining fields follow the
// currency. With 0 decimals for the amounts, "Capitale" shows none but "Tasso" still shows 2.
int decimaliCampo(const QString& campo, int decimaliImporti)
{
    if (campo == QLatin1String("CoefficienteDiRivalutazione"))
        return 3;
    if (campo == QLatin1String("CoefficienteDiRaccordo"))
        return 8;
    if (campo == QLatin1String("Tasso") || campo.startsWith(QLatin1String("Indice")))
        return 2;
    return decimaliImporti;
}

// Builds one cell, choosing format and alignment from the type held in the variant; types without
// a case are read as double. The item is allocated here and passes to the model when its row is
// appended.
QStandardItem* cella(const QVariant& valore, const QString& campo, int decimaliImporti)
{
    auto* c = new QStandardItem;
    c->setEditable(false);
    switch (valore.typeId()) {
    case QMetaType::QDate:
        c->setText(gfFormattaData(valore.toDate()));
        c->setData(valore.toDate(), kRuoloOrdine);
        break;
    case QMetaType::QString:
        c->setText(valore.toString());
        c->setData(valore.toString(), kRuoloOrdine);
        break;
    case QMetaType::Int:
        c->setText(QString::number(valore.toInt()));
        c->setData(valore.toInt(), kRuoloOrdine);
        c->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        break;
    default:
        c->setText(gfFormattaNumero(valore.toDouble(), decimaliCampo(campo, decimaliImporti)));
        c->setData(valore.toDouble(), kRuoloOrdine);
        c->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        break;
    }
    return c;
}

}  // namespace

TabellaDettaglio::TabellaDettaglio(QWidget* genitore) : QTableView(genitore), modello_(new QStandardItemModel(this))
{
    setObjectName(QStringLiteral("tblDettaglio"));
    modello_->setSortRole(kRuoloOrdine);
    setModel(modello_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSortingEnabled(true);
    setAlternatingRowColors(true);
    verticalHeader()->setVisible(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    horizontalHeader()->setStretchLastSection(true);
    setToolTip(QStringLiteral("Dettaglio dei periodi: un clic sul titolo ordina la colonna, Ctrl+C copia le celle scelte"));
    setVisible(false);
}

// Rebuilds the table from scratch. The old contents go first, so returning early on an empty
// detail leaves the table hidden rather than showing the previous calculation. Headings must be
// set after that, because clearing the model drops them too.
void TabellaDettaglio::mostra(const DettaglioInteresse& dettaglio, int decimali, int durataAnno)
{
    svuota();
    QStringList campi = dettaglio.campi();
    campi.removeAll(QStringLiteral("ID_StampaDettaglio"));
    if (dettaglio.vuoto() || campi.isEmpty())
        return;
    // The interest rows are split at each 31 December under the civil year with leap years,
    // so one divisor holds for the whole row.
    const bool divisore = durataAnno > 0 && !campi.contains(QStringLiteral("DiffGGAnno"));
    QStringList titoli;
    for (const QString& campo : campi)
        titoli << titolo(campo);
    if (divisore)
        titoli << QStringLiteral("Divisore");
    modello_->setHorizontalHeaderLabels(titoli);
    for (int r = 0; r < dettaglio.RecordCount(); ++r) {
        QList<QStandardItem*> riga;
        for (const QString& campo : campi)
            riga << cella(dettaglio.valore(r, campo), campo, decimali);
        if (divisore)
            riga << cella(gfGiorniAnno(dettaglio[r].Scadenza, durataAnno), QStringLiteral("DiffGGAnno"), decimali);
        modello_->appendRow(riga);
    }
    // Shown in the order of the calculation until the user sorts.
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    setVisible(true);
}

void TabellaDettaglio::svuota()
{
    modello_->clear();
    setVisible(false);
}

// Works on the selection, or on the whole grid when nothing is selected; an empty grid gives an
// empty string, without headings.
QString TabellaDettaglio::testoDaCopiare() const
{
    QModelIndexList scelte = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
    if (scelte.isEmpty()) {
        for (int r = 0; r < modello_->rowCount(); ++r)
            for (int c = 0; c < modello_->columnCount(); ++c)
                scelte << modello_->index(r, c);
    }
    if (scelte.isEmpty())
        return {};
    // The selection model gives no reading order, so the cells are sorted by row and then by
    // column. The row grouping below depends on it.
    std::sort(scelte.begin(), scelte.end(), [](const QModelIndex& a, const QModelIndex& b) {
        return a.row() != b.row() ? a.row() < b.row() : a.column() < b.column();
    });
    // The copied block spans from the leftmost to the rightmost selected column. Selecting columns
    // 1 and 3 gives three fields per line, with column 2 present in the headings.
    int primaColonna = scelte.front().column(), ultimaColonna = primaColonna;
    for (const QModelIndex& i : scelte) {
        primaColonna = std::min(primaColonna, i.column());
        ultimaColonna = std::max(ultimaColonna, i.column());
    }
    QStringList righe;
    QStringList intestazione;
    for (int c = primaColonna; c <= ultimaColonna; ++c)
        intestazione << modello_->headerData(c, Qt::Horizontal).toString();
    righe << intestazione.join(QLatin1Char('\t'));
    int rigaCorrente = -1;
    QStringList celle;
    for (const QModelIndex& i : scelte) {
        if (i.row() != rigaCorrente) {
            if (rigaCorrente >= 0)
                righe << celle.join(QLatin1Char('\t'));
            rigaCorrente = i.row();
            // A row starts with empty fields across the full span, so cells not selected keep
            // their place and the columns stay aligned when pasted.
            celle = QStringList(ultimaColonna - primaColonna + 1, QString());
        }
        celle[i.column() - primaColonna] = i.data().toString();
    }
    // The loop stores a row when the next one begins, so the last row is still pending here.
    righe << celle.join(QLatin1Char('\t'));
    return righe.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void TabellaDettaglio::keyPressEvent(QKeyEvent* evento)
{
    if (evento->matches(QKeySequence::Copy)) {
        QApplication::clipboard()->setText(testoDaCopiare());
        evento->accept();
        return;
    }
    QTableView::keyPressEvent(evento);
}
