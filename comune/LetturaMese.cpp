/*
 * Checks typed month text against a pattern, then leaves the year limits to gfNormalizzaData.
 */
#include "comune/LetturaMese.h"

#include "comune/Helpers.h"

#include <QRegularExpression>

QDate gfLeggiMese(const QString& testo)
{
    static const QRegularExpression forma(QStringLiteral("^(\\d{1,2})/(\\d{4})$"));
    const auto m = forma.match(testo.trimmed());
    if (!m.hasMatch())
        return QDate();
    // "13/2026" fits the pattern but makes an invalid QDate.
    return gfNormalizzaData(QDate(m.captured(2).toInt(), m.captured(1).toInt(), 1));
}
