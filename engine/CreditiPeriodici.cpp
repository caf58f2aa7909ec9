/*
 * Checks a run of equal monthly credits, then writes it out as single movements, earliest month
 * first. The output list is emptied before the checks, so a refused run leaves it empty with the
 * reason in `errore`; a successful run leaves `errore` as it was.
 */
#include "engine/CreditiPeriodici.h"

#include <algorithm>

bool gfEspandiCreditiPeriodici(const CreditiPeriodici& c, QVector<MovimentoPratica>& crediti, QString& errore)
{
    crediti.clear();
    if (!c.dalMese.isValid() || !c.alMese.isValid()) {
        errore = QStringLiteral("Crediti periodici: mese iniziale o finale non valido.");
        return false;
    }
    const QDate primo(c.dalMese.year(), c.dalMese.month(), 1);
    const QDate ultimo(c.alMese.year(), c.alMese.month(), 1);
    if (ultimo < primo) {
        errore = QStringLiteral("Crediti periodici: il mese finale (%1) precede quello iniziale (%2).")
                     .arg(ultimo.toString(QStringLiteral("MM/yyyy")), primo.toString(QStringLiteral("MM/yyyy")));
        return false;
    }
    // Both end months count: 11/2023 to 02/2024 gives 12 + 2 - 11 + 1 = 4.
    const int mesi = (ultimo.year() - primo.year()) * 12 + ultimo.month() - primo.month() + 1;
    if (mesi > kMesiPeriodiciMassimi) {
        errore = QStringLiteral("Crediti periodici: al più %1 mesi (richiesti %2).").arg(kMesiPeriodiciMassimi).arg(mesi);
        return false;
    }
    if (c.giorno < 1 || c.giorno > 31) {
        errore = QStringLiteral("Crediti periodici: il giorno di scadenza deve essere tra 1 e 31.");
        return false;
    }
    if (sgn(c.importo) <= 0) {
        errore = QStringLiteral("Crediti periodici: l'importo deve essere maggiore di zero.");
        return false;
    }
    const QString nome = c.descrizione.trimmed().isEmpty() ? QStringLiteral("Retribuzione") : c.descrizione.trimmed();
    for (QDate mese = primo; mese <= ultimo; mese = mese.addMonths(1)) {
        // The day is cut anew for each month: 31 falls on 29/02/2024 and returns to 31/03/2024.
        const QDate scadenza(mese.year(), mese.month(), std::min(c.giorno, mese.daysInMonth()));
        const QString periodo = mese.toString(QStringLiteral("MM/yyyy"));
        crediti.push_back({scadenza, TipoMovimento::Credito, c.importo, nome + QLatin1Char(' ') + periodo});
        // The thirteenth repeats December's amount and due date, so a run without a December gets
        // none.
        if (c.tredicesima && mese.month() == 12)
            crediti.push_back({scadenza, TipoMovimento::Credito, c.importo,
                               QStringLiteral("Tredicesima ") + QString::number(mese.year())});
    }
    return true;
}
