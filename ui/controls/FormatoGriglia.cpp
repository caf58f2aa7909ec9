/*
 * Turns a column's format code into a format string, and a value plus that string into the text of
 * a cell. The format strings are the link between the two steps: gfTestoFormattato compares them
 * literally, so a new format must be added on both sides. Null values give empty text before the
 * format is looked at, and values that do not suit a numeric format fall back to their plain text.
 */
#include "ui/controls/FormatoGriglia.h"

#include "comune/Helpers.h"

#include <QDate>

QString gfFormatoDecimale(uint8_t decimali)
{
    // Without decimals the point is left out too; with 2 the result is "#,##0.00".
    if (decimali == 0)
        return QStringLiteral("#,##0");
    return QStringLiteral("#,##0.") + QString(decimali, QLatin1Char('0'));
}

QString gfFormatoColonna(int32_t codice, TipoCampo tipo, uint8_t decimali)
{
    namespace F = FormatoGriglia;
    switch (codice) {
    case F::PerTipo:
        switch (tipo) {
        case TipoCampo::Intero: return QStringLiteral("#0");
        case TipoCampo::Numero: return gfFormatoDecimale(decimali);
        case TipoCampo::Data: return QStringLiteral("dd/mm/yyyy");
        default: return QString();
        }
    case F::Intero: return QStringLiteral("#0");
    case F::Migliaia: return QStringLiteral("#,##0");
    case F::Data: return QStringLiteral("dd/mm/yyyy");
    case F::Percento: return QStringLiteral("#0.0000%");
    case F::Decimale: return gfFormatoDecimale(decimali);
    case F::SiNo: return QStringLiteral("Yes/No");
    case F::VeroFalso: return QStringLiteral("True/False");
    default: return QString();
    }
}

namespace {

// Text is judged by its number when it has one, so "0" and "0.0" are false and "-1" is true. Other
// text is true unless empty.
bool valoreVero(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const double n = v.toString().toDouble(&ok);
        return ok ? n != 0 : !v.toString().isEmpty();
    }
    return v.toBool();
}

QString testoLibero(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QDate: return gfFormattaData(v.toDate());
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("Vero") : QStringLiteral("Falso");
    case QMetaType::Double: {
        // Fifteen significant digits hide binary rounding: 0.1 + 0.2 shows as 0,3.
        QString t = QString::number(v.toDouble(), 'g', 15);
        return t.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    default: return v.toString();
    }
}

}  // namespace

QString gfTestoFormattato(const QVariant& valore, const QString& formato)
{
    if (!valore.isValid() || valore.isNull())
        return QString();
    if (formato.isEmpty())
        return testoLibero(valore);
    if (formato == QLatin1String("dd/mm/yyyy")) {
        // Text that cannot be read as a date is shown as it is rather than as an empty cell.
        const QDate d = gfNormalizzaData(valore);
        return d.isValid() ? gfFormattaData(d) : valore.toString();
    }
    if (formato == QLatin1String("Yes/No"))
        return valoreVero(valore) ? QStringLiteral("Sì") : QStringLiteral("No");
    if (formato == QLatin1String("True/False"))
        return valoreVero(valore) ? QStringLiteral("Vero") : QStringLiteral("Falso");

    bool numerico = false;
    const double n = valore.toDouble(&numerico);
    if (!numerico || valore.typeId() == QMetaType::QDate)
        return testoLibero(valore);
    if (formato == QLatin1String("#0"))
        return gfFormattaNumero(n, 0, false);
    // The stored value is a fraction of one, so 0.05 shows as 5,0000%.
    if (formato == QLatin1String("#0.0000%"))
        return gfFormattaNumero(n * 100.0, 4, false) + QLatin1Char('%');
    if (formato.startsWith(QLatin1String("#,##0"))) {
        const int punto = formato.indexOf(QLatin1Char('.'));
        // Counts the characters after the point: "#,##0.00" has 8 with the point at index 5, so 8
        // - 5 - 1 = 2 decimals.
        const int decimali = punto < 0 ? 0 : static_cast<int>(formato.size()) - punto - 1;
        return gfFormattaNumero(n, decimali, true);
    }
    return testoLibero(valore);
}
