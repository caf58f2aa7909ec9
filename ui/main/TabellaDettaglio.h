#pragma once
// The period rows of the last calculation under its results: read-only, sortable by any
// column (dates and amounts by value), and copied as tab-separated text with Ctrl+C, so that
// they can be pasted into a spreadsheet.

#include <QTableView>

class DettaglioInteresse;
class QStandardItemModel;

class TabellaDettaglio : public QTableView {
    Q_OBJECT
public:
    explicit TabellaDettaglio(QWidget* genitore = nullptr);

    // Shows the rows with `decimali` places for the amounts; hides itself when there are none.
    // Interest rows get the divisor of each row's days under `durataAnno` (360, 365, or 366
    // for the civil year with leap years), so that every row can be recomputed from the screen.
    void mostra(const DettaglioInteresse& dettaglio, int decimali, int durataAnno = 0);
    void svuota();
    // The selected cells (or all, when none is selected) as lines of tab-separated fields,
    // with the column titles first.
    QString testoDaCopiare() const;

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    QStandardItemModel* modello_ = nullptr;
};
