/*
 * Turns numbers, dates and month names into Italian text, and reads numbers and dates back.
 * Rounding and number formatting pass through the exact rationals of Esatto and so follow the
 * process-wide rounding rule, while number reading parses straight to a double. Unreadable dates
 * come back as an invalid QDate.
 */
#include "comune/Helpers.h"

#include "comune/Esatto.h"
#include "comune/Presentatore.h"
#include "comune/StatoProcesso.h"

#include <QDateTime>
#include <QRegularExpression>
#include <cmath>

QString gfRaddoppiaApici(const QString& testo)
{
    QString r = testo;
    return r.replace(QLatin1Char('\''), QStringLiteral("''"));
}

QString gfSostituisciApici(const QString& testo)
{
    QString r = testo;
    return r.replace(QLatin1Char('\''), QLatin1Char(' '));
}

QString gfNomeMese(int mese)
{
    static const char* const nomi[13] = {"Null",   "Gennaio", "Febbraio",  "Marzo",   "Aprile",   "Maggio",  "Giugno",
                                         "Luglio", "Agosto",  "Settembre", "Ottobre", "Novembre", "Dicembre"};
    // Slot 0 holds "Null", so months 1-12 index directly; an invalid QDate has month 0 and lands
    // there too.
    return mese >= 0 && mese <= 12 ? QString::fromLatin1(nomi[mese]) : QString();
}

QString gfMeseEAnno(const QDate& data)
{
    return gfNomeMese(data.month()) + QLatin1Char(' ') + QString::number(data.year());
}

void gfCaricaMesi()
{
    for (int i = 0; i < 13; ++i)
        gStato().gsNomiMesi[static_cast<size_t>(i)] = gfNomeMese(i);
}

int gfUltimoGiornoMese(const QDate& data)
{
    return data.isValid() ? data.daysInMonth() : 0;
}

// Advances both arguments in place: 12/2023 becomes 1/2024. A month above 12 returns false and
// changes neither.
bool gfMeseSuccessivo(int16_t& anno, uint8_t& mese)
{
    if (mese > 12)
        return false;
    if (mese == 12) {
        mese = 1;
        ++anno;
    } else {
        ++mese;
    }
    return true;
}

namespace {
QDate dataDaTesto(const QString& grezzo)
{
    const QString t = grezzo.trimmed();
    static const QRegularExpression italiana(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})(\\s.*)?$"));
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})([T\\s].*)?$"));
    // The patterns check only the shape and drop a trailing time; 31/02/2024 matches, and QDate
    // then makes it invalid.
    if (auto m = italiana.match(t); m.hasMatch())
        return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (auto m = iso.match(t); m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    return {};
}
}  // namespace

QDate gfNormalizzaData(const QVariant& valore)
{
    if (!valore.isValid() || valore.isNull())
        return {};
    QDate d;
    switch (valore.metaType().id()) {
    case QMetaType::QDate:
        d = valore.toDate();
        break;
    case QMetaType::QDateTime:
        d = valore.toDateTime().date();
        break;
    case QMetaType::QString:
        d = dataDaTesto(valore.toString());
        break;
    default:
        return {};
    }
    // Readable dates outside 1900-2099 are rejected the same way as unreadable ones.
    if (!d.isValid() || d.year() < 1900 || d.year() > 2099)
        return {};
    return d;
}

double gfArrotonda(double valore, int decimali)
{
    // The rule applies to the decimal the double stands for (37.035, not its binary
    // neighbour 37.03499...).
    if (!std::isfinite(valore))
        return valore;
    // With 2 decimals, 37.045 scales to exactly 3704.5: half-to-even gives 37.04, half away from
    // zero 37.05.
    return gfEsattoInDouble(gfArrotondaEsatto(gfEsattoDaDouble(valore), decimali));
}

QString gfFormattaNumero(double valore, int decimali, bool raggruppa)
{
    // A NaN or infinity becomes 0 here, whereas gfArrotonda returns it unchanged.
    return gfFormattaEsatto(gfEsattoDaDouble(valore), decimali, raggruppa);
}

bool gfLeggiNumero(const QString& testo, double& valore)
{
    static const QRegularExpression forma(QStringLiteral("^[+-]?(\\d{1,3}(\\.\\d{3})+|\\d+)(,\\d+)?$|^[+-]?,\\d+$"));
    QString t = testo.trimmed();
    // Must precede the removal of the points: "12.34" fails here but would otherwise become 1234.
    // "1.274" passes as 1274. On failure valore keeps its old value.
    if (!forma.match(t).hasMatch())
        return false;
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (ok)
        valore = v;
    return ok;
}

QString gfFormattaData(const QDate& data)
{
    return data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

void gfMostraGuida(int contesto)
{
    gPresentatore().mostraGuida(contesto);
}
