#pragma once
// A case file as corvatto-calc pratica reads it, with its figures worked out by hand.

#include <QByteArray>

// Credit 10.000 on 31/12/2022, payment 1.000 on 30/06/2023, judicial claim on 15/03/2024,
// legal rate before it and the late-payment rate after 2012 (ECB + 8: 12,50 % in the first
// half of 2024, 12,25 % in the second) from it:
//   31/12/2022-30/06/2023 181 days at 5 %: 247,95; payment: 247,95 interest, 752,05 capital
//   30/06/2023-31/12/2023 184 days at 5 % on 9.247,95: 233,10
//   31/12/2023-14/03/2024  74 days at 2,5 %: 9.247,95 x 2,5 x 74 / 36.500 = 46,873 -> 46,87
//   14/03/2024-30/06/2024 108 days at 12,5 %: 9.247,95 x 12,5 x 108 / 36.500 = 342,048 -> 342,05
//   30/06/2024-31/12/2024 184 days at 12,25 %: 9.247,95 x 12,25 x 184 / 36.500 = 571,094 -> 571,09
//   due: 9.247,95 + 233,10 + 46,87 + 342,05 + 571,09 = 10.441,06
inline const QByteArray kPratica = R"({
  "nome": "Fornitura Rossi",
  "movimenti": [
    {"data": "31/12/2022", "tipo": "credito", "importo": "10.000,00", "descrizione": "fattura 12"},
    {"data": "30/06/2023", "tipo": "acconto", "importo": "1.000", "descrizione": "bonifico"}
  ],
  "tasso": "legale",
  "domanda_giudiziale": "15/03/2024",
  "imputazione": "interessi-prima",
  "al": "31/12/2024"
})";
