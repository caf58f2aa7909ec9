#pragma once
// A case file written as JSON for `corvatto-calc pratica --file`:
//   {"nome": "...", "note": "...",
//    "movimenti": [{"data": "dd/mm/yyyy", "tipo": "credito"|"acconto", "importo": "1.234,56",
//                   "descrizione": "..."}],
//    "tasso": "legale"|"moratori"|"moratori-fino-2012"|{"tipo": "DESCRIZIONE"}|{"fisso": "3,5"},
//    "domanda_giudiziale": "dd/mm/yyyy", "imputazione": "interessi-prima"|"capitale-prima",
//    "al": "dd/mm/yyyy",
//    "natura": "denaro"|"lavoro"|"valore",
//    lavoro: "dipendente_pubblico": true|false,
//            "crediti_periodici": [{"dal": "mm/yyyy", "al": "mm/yyyy", "importo": "1.500,00",
//                                   "giorno": 27, "tredicesima": true|false, "descrizione": "..."}],
//    valore: "danno": {"importo": "100.000,00", "valori_al": "dd/mm/yyyy", "data_fatto": "dd/mm/yyyy"},
//            "interessi": "annuale"|"mensile", "sentenza": "dd/mm/yyyy"}
// Only "movimenti" is required, and only for a money debt ("natura" absent or "denaro").
// Amounts are texts in the program's form ("1.274" is one thousand two hundred seventy-four) or JSON numbers.

#include "engine/Pratica.h"

#include <QByteArray>
#include <QString>

struct LetturaFilePratica {
    enum Esito {
        Letta,
        NonValida,   // not a case file: unknown keys, wrong kinds of values, unknown choices
        Rifiutata,   // a case file whose content cannot be calculated: a date that is no date
    } esito = NonValida;
    QString errore;
    Pratica pratica;
    // {"tipo": ...}: the first letters of the rate type's description, to look up.
    QString tipoTasso;
};

LetturaFilePratica gfLeggiFilePratica(const QByteArray& json);
