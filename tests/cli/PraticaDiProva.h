#pragma once
// A case file as corvatto-calc pratica reads it, with its figures worked out by hand.

#include <QByteArray>
#include <QDate>
#include <QString>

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

// A case file of `movimenti` movements, one a day from 31/01/1990, with descriptions
// "fattura N" and "bonifico N" (N from 0): two sums due for each payment on account. The
// benchmark of the calculator uses it too.
inline QByteArray praticaDiMovimenti(int movimenti, const QString& nome = QStringLiteral("Diecimila movimenti"))
{
    QByteArray testo = "{\"nome\": \"" + nome.toUtf8() + "\", \"tasso\": \"legale\", \"domanda_giudiziale\": \"15/03/2020\", "
                       "\"imputazione\": \"interessi-prima\", \"al\": \"31/12/2024\", \"movimenti\": [\n";
    const QDate primo(1990, 1, 31);
    for (int i = 0; i < movimenti; ++i) {
        const bool acconto = i % 3 == 2;
        testo += QStringLiteral("%1{\"data\": \"%2\", \"tipo\": \"%3\", \"importo\": \"%4,%5\", \"descrizione\": \"%6 %7\"}\n")
                     .arg(i == 0 ? QString() : QStringLiteral(","), primo.addDays(i).toString(QStringLiteral("dd/MM/yyyy")),
                          acconto ? QStringLiteral("acconto") : QStringLiteral("credito"))
                     .arg(acconto ? 50 + i % 70 : 200 + i % 300)
                     .arg(acconto ? i % 100 : i * 7 % 100, 2, 10, QLatin1Char('0'))
                     .arg(acconto ? QStringLiteral("bonifico") : QStringLiteral("fattura"))
                     .arg(i)
                     .toUtf8();
    }
    return testo + "]}\n";
}
