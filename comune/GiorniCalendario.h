#pragma once
// Dates as day numbers (QDate's Julian days) and back by plain arithmetic. QDate's own year,
// month and day go through the generic calendar code, which a month-by-month run over decades
// and its thousand-row JSON answer pay several times a row; these give the same parts.

#include <QDate>
#include <cstdint>

namespace calendario {

// 1 January of year 1, the first day the arithmetic below serves: QDate has no year 0.
inline constexpr int64_t kPrimoGiorno = 1721426;

// The day number of a Gregorian date of year 1 or later.
constexpr int64_t giorno(int anno, int mese, int giorno)
{
    const int64_t a = anno - (mese <= 2 ? 1 : 0);
    const int64_t era = a / 400;   // a >= 0
    const int64_t annoEra = a - era * 400;
    const int64_t giornoAnno = (153 * (mese > 2 ? mese - 3 : mese + 9) + 2) / 5 + giorno - 1;
    const int64_t giornoEra = annoEra * 365 + annoEra / 4 - annoEra / 100 + giornoAnno;
    return era * 146097 + giornoEra + 1721120;
}

// The parts of a day number from kPrimoGiorno on.
constexpr void parti(int64_t numero, int& anno, int& mese, int& giorno)
{
    const int64_t z = numero - 1721120;
    const int64_t era = z / 146097;
    const int64_t giornoEra = z - era * 146097;
    const int64_t annoEra = (giornoEra - giornoEra / 1460 + giornoEra / 36524 - giornoEra / 146096) / 365;
    const int64_t giornoAnno = giornoEra - (365 * annoEra + annoEra / 4 - annoEra / 100);
    const int64_t m = (5 * giornoAnno + 2) / 153;
    giorno = static_cast<int>(giornoAnno - (153 * m + 2) / 5 + 1);
    mese = static_cast<int>(m < 10 ? m + 3 : m - 9);
    anno = static_cast<int>(annoEra + era * 400 + (mese <= 2 ? 1 : 0));
}

constexpr bool bisestile(int anno)
{
    return anno % 4 == 0 && (anno % 100 != 0 || anno % 400 == 0);
}

constexpr int giorniDelMese(int anno, int mese)
{
    constexpr int kGiorni[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return mese == 2 && bisestile(anno) ? 29 : kGiorni[mese - 1];
}

// QDate::getDate: zeros for an invalid date; dates before year 1 through QDate.
inline void parti(const QDate& data, int& anno, int& mese, int& giorno)
{
    const qint64 numero = data.toJulianDay();   // an invalid date has the smallest number
    if (numero >= kPrimoGiorno)
        parti(numero, anno, mese, giorno);
    else
        data.getDate(&anno, &mese, &giorno);
}

// QDate(anno, mese, giorno) for a valid date.
inline QDate data(int anno, int mese, int giorno)
{
    return anno >= 1 ? QDate::fromJulianDay(calendario::giorno(anno, mese, giorno)) : QDate(anno, mese, giorno);
}

}  // namespace calendario
