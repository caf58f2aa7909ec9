// What the period loops use in place of QDate's calendar code: day numbers and their parts,
// and the period texts of the rows, against QDate and QString on every day and month they
// serve and past both ends.
#include "comune/GiorniCalendario.h"
#include "engine/TestiPeriodo.h"

#include <gtest/gtest.h>

TEST(CalendarioRighe, GiorniComeQDate)
{
    // Every day from 01/01/0001 to 31/12/9999.
    const QDate primo(1, 1, 1), ultimo(9999, 12, 31);
    ASSERT_EQ(primo.toJulianDay(), calendario::kPrimoGiorno);
    for (qint64 n = primo.toJulianDay(); n <= ultimo.toJulianDay(); ++n) {
        const QDate d = QDate::fromJulianDay(n);
        int a = 0, m = 0, g = 0, qa = 0, qm = 0, qg = 0;
        calendario::parti(d, a, m, g);
        d.getDate(&qa, &qm, &qg);
        ASSERT_TRUE(a == qa && m == qm && g == qg) << d.toString(Qt::ISODate).toStdString() << ": " << a << "-" << m << "-" << g;
        ASSERT_EQ(calendario::giorno(qa, qm, qg), n) << d.toString(Qt::ISODate).toStdString();
        ASSERT_EQ(calendario::data(qa, qm, qg), d);
        if (qg == 1)
            ASSERT_EQ(calendario::giorniDelMese(qa, qm), d.daysInMonth()) << d.toString(Qt::ISODate).toStdString();
    }
    // Before year 1 and an invalid date: as QDate says.
    for (const QDate& d : {QDate(-1, 12, 31), QDate(-4713, 1, 2), QDate()}) {
        int a = 7, m = 7, g = 7, qa = 0, qm = 0, qg = 0;
        calendario::parti(d, a, m, g);
        d.getDate(&qa, &qm, &qg);
        EXPECT_TRUE(a == qa && m == qm && g == qg) << a << "-" << m << "-" << g;
    }
    EXPECT_EQ(calendario::data(-1, 12, 31), QDate(-1, 12, 31));
}

TEST(CalendarioRighe, TestiDelPeriodo)
{
    // The years the table holds, their neighbours outside it, and far ones.
    for (int anno = 1; anno <= 10000; anno += anno < 1700 || anno > 2300 ? 97 : 1) {
        ASSERT_EQ(gfDescrizionePeriodo(false, anno, 1), QString::number(anno));
        for (int mese = 1; mese <= 12; ++mese) {
            const QString testo = gfDescrizionePeriodo(true, anno, mese);
            ASSERT_EQ(testo, QString::number(mese) + QLatin1Char('/') + QString::number(anno));
            // A row's copy is a string like any other: changed, it leaves the others as they were.
            QString copia = testo;
            copia[0] = QLatin1Char('x');
            ASSERT_EQ(gfDescrizionePeriodo(true, anno, mese), QString::number(mese) + QLatin1Char('/') + QString::number(anno));
            ASSERT_EQ(testo.size(), copia.size());
        }
    }
}
