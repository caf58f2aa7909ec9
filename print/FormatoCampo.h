#pragma once
// How a report shows the value of a column: the report file names a kind per column
// ("importo", "data", "numero:3", ...); everything else is shown as the archive gives it.

#include <QString>
#include <QVariant>

struct FormatoCampo {
    enum Tipo { Testo, Data, Importo, Valuta, Numero, Intero };   // Valuta: an amount with "€" or "L."
    Tipo tipo = Testo;
    int decimaliMinimi = 0;   // Numero: decimals always shown
    int decimaliMassimi = 0;  // Numero: further decimals shown when not zero
    // Numero: the decimals not shown take the room of figures, so that a column's commas
    // stand one under the other ("104,4" beside "51,68").
    bool allineato = false;

    // Reads "testo", "data", "importo", "intero", "numero:N" or "numero:M-N" (with
    // ":allineato" after it for a column of aligned decimals); false when the text is none
    // of them.
    static bool leggi(const QString& testo, FormatoCampo& formato);

    // The value as printed: amounts with the currency's decimals, numbers and whole numbers
    // Italian style (1.234,56; 1.573), dates dd/mm/yyyy; text (years too) as it is. Null
    // shows as an empty text.
    QString formatta(const QVariant& valore, int decimaliImporto) const;
};
