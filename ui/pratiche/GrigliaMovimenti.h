#pragma once
// The movements of a case file as an editable grid: date and amount are typed in the field
// library's date and amount fields, the kind is chosen from a list, the description is free
// text. Rows keep the order in which they were entered.

#include "engine/Pratica.h"

#include <QTableWidget>

class GrigliaMovimenti : public QTableWidget {
    Q_OBJECT
public:
    enum Colonna { kData = 0, kTipo, kImporto, kDescrizione };

    explicit GrigliaMovimenti(QWidget* genitore = nullptr);

    void imposta(const QVector<MovimentoPratica>& movimenti);
    // The rows as movements; a row without a date or an amount gives an invalid date or 0,
    // which the calculation refuses naming the movement.
    QVector<MovimentoPratica> movimenti() const;

    // A new row at the end (date and amount to type) and its date cell in edit.
    void aggiungi(TipoMovimento tipo);
    void eliminaSelezionato();
    // The cell in edit, if any, written to the grid and closed: what is typed counts.
    void confermaModifica();
    // Writes one row, as typing would.
    void scriviRiga(int riga, const QDate& data, TipoMovimento tipo, const Esatto& importo, const QString& descrizione);

signals:
    void modificata();
};
