/*
 * Small conversions shared by the program: quotes in text, month arithmetic, dates and numbers in
 * Italian form. The readers accept a fixed set of written forms and report anything else as a null
 * date or false, while the formatters write dd/MM/yyyy dates and numbers with a decimal comma.
 * Rounding for display goes through gfArrotonda, so a printed number and a rounded one agree.
 */
#include "app/Helpers.h"

#include "app/Presentatore.h"
#include "app/StatoProcesso.h"

#include <QDateTime>
#include <QRegularExpression>
#include <cmath>

QString gfRaddoppiaApici(const QString& testo)
{
    QString r = testo;
    // SQL writes a quote inside a quoted literal as two: dell'anno becomes dell''anno.
    return r.replace(QLatin1Char('\''), QStringLiteral("''"));
}

QString gfSostituisciApici(const QString& testo)
{
    QString r = testo;
    // One character for one, so the text keeps its length.
    return r.replace(QLatin1Char('\''), QLatin1Char(' '));
}

void gfCaricaMesi()
{
    // Entry 0 is a filler, so a month number from 1 to 12 is the index itself.
    static const char* const nomi[13] = {"Null",   "Gennaio", "Febbraio",  "Marzo",   "Aprile",   "Maggio",  "Giugno",
                                         "Luglio", "Agosto",  "Settembre", "Ottobre", "Novembre", "Dicembre"};
    for (int i = 0; i < 13; ++i)
        gStato().gsNomiMesi[static_cast<size_t>(i)] = QString::fromLatin1(nomi[i]);
}

int gfUltimoGiornoMese(const QDate& data)
{
    // Leap years are counted: a date in February 2024 gives 29. An invalid date gives 0.
    return data.isValid() ? data.daysInMonth() : 0;
}

bool gfMeseSuccessivo(int16_t& anno, uint8_t& mese)
{
    // A month above 12 is refused and both arguments stay as they were. Otherwise they are changed
    // in place: 12 of 2023 becomes 1 of 2024.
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
    // Day and month may have one digit here, while the ISO form below needs two. A time after the
    // date is accepted and dropped: "5/3/2024 10:30" is 5 March 2024.
    static const QRegularExpression italiana(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})(\\s.*)?$"));
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})([T\\s].*)?$"));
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
    // Numbers and other types are not taken for dates.
    default:
        return {};
    }
    // Years outside 1900 to 2099 become a null date, so callers need to test only isValid().
    if (!d.isValid() || d.year() < 1900 || d.year() > 2099)
        return {};
    return d;
}

double gfArrotonda(double valore, int decimali)
{
    // Powers of ten up to 1e15 are exact doubles; a table spares pow() in the engine's loops.
    static constexpr double kPotenze[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // Outside 0 to 15 the table has no entry and pow() is used. A negative count rounds to the
    // left of the point, -2 to hundreds.
    const double scala = decimali >= 0 && decimali <= 15 ? kPotenze[decimali] : std::pow(10.0, decimali);
    // The default rounding mode of the FPU sends exact halves to the even integer.
    return std::nearbyint(valore * scala) / scala;
}

QString gfFormattaNumero(double valore, int decimali, bool raggruppa)
{
    const double arrotondato = gfArrotonda(valore, decimali);
    // The digits are made without a sign, so the grouping loop below counts digits alone.
    QString t = QString::number(std::fabs(arrotondato), 'f', decimali);
    QString interi = t.section(QLatin1Char('.'), 0, 0);
    const QString frazione = decimali > 0 ? t.section(QLatin1Char('.'), 1, 1) : QString();
    if (raggruppa)
        for (int i = interi.size() - 3; i > 0; i -= 3)
            interi.insert(i, QLatin1Char('.'));
    QString r = interi;
    if (decimali > 0)
        r += QLatin1Char(',') + frazione;
    // Tested after rounding: -0.001 with two decimals is a negative zero, which is not below 0,
    // and prints "0,00".
    const bool negativo = arrotondato < 0;
    return negativo ? QLatin1Char('-') + r : r;
}

bool gfLeggiNumero(const QString& testo, double& valore)
{
    static const QRegularExpression forma(QStringLiteral("^[+-]?(\\d{1,3}(\\.\\d{3})+|\\d+)(,\\d+)?$|^[+-]?,\\d+$"));
    QString t = testo.trimmed();
    // Points are allowed only between groups of three, so "1.234,56" passes and "1.5" is refused
    // rather than read as 15.
    if (!forma.match(t).hasMatch())
        return false;
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    // On failure the caller's value is left untouched.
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
