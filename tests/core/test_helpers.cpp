/*
 * Checks the rounding, date, text and number helpers and the display of messages against fixed
 * results, refused input included. Two parts work through shared objects: the month names land in
 * the state behind gStato(), and messages reach the PresentatoreScript of the test, which records
 * them and answers from a queue. The number test changes the default locale of the whole process
 * and sets it to C at its end.
 */
#include "comune/Helpers.h"
#include "comune/Messaggi.h"
#include "comune/StatoProcesso.h"
#include "support/PresentatoreScript.h"

#include <gtest/gtest.h>

TEST(Arrotondamento, MetaAlPariENumeriComuni)
{
    struct Caso {
        double valore;
        int decimali;
        double atteso;
    };
    // Halves go to the even digit on either side of zero: 0.125 gives 0.12, 0.375 gives 0.38 and
    // -2.5 gives -2.
    const Caso casi[] = {
        {0.125, 2, 0.12}, {0.375, 2, 0.38}, {2.5, 0, 2.0},    {3.5, 0, 4.0},      {-2.5, 0, -2.0},
        {1.0005, 3, 1.0}, {1936.27, 0, 1936.0}, {1234.565, 2, 1234.56}, {0.0, 2, 0.0},
    };
    for (const Caso& c : casi)
        EXPECT_DOUBLE_EQ(gfArrotonda(c.valore, c.decimali), c.atteso) << c.valore << " a " << c.decimali;
}

TEST(Date, UltimoGiornoDelMese)
{
    EXPECT_EQ(gfUltimoGiornoMese(QDate(2000, 2, 10)), 29);
    EXPECT_EQ(gfUltimoGiornoMese(QDate(2001, 2, 10)), 28);
    EXPECT_EQ(gfUltimoGiornoMese(QDate(2001, 12, 31)), 31);
    // 1900 is divisible by 100 but not by 400, so it is no leap year, while 2000 is.
    EXPECT_EQ(gfUltimoGiornoMese(QDate(1900, 2, 1)), 28);
}

TEST(Date, MeseSuccessivo)
{
    int16_t anno = 2001;
    uint8_t mese = 12;
    // Year and month are changed in place, and December rolls over into the next year.
    EXPECT_TRUE(gfMeseSuccessivo(anno, mese));
    EXPECT_EQ(anno, 2002);
    EXPECT_EQ(mese, 1);
    mese = 13;
    // Month 13 is refused, and both variables keep their values.
    EXPECT_FALSE(gfMeseSuccessivo(anno, mese));
    EXPECT_EQ(anno, 2002);
    EXPECT_EQ(mese, 13);
}

TEST(Date, NormalizzaData)
{
    // The time of day is dropped. Accepted dates run from 1 January 1900 to 31 December 2099, both
    // included; the checks below take the first day outside at each end.
    EXPECT_EQ(gfNormalizzaData(QDateTime(QDate(2099, 12, 31), QTime(10, 30))), QDate(2099, 12, 31));
    EXPECT_FALSE(gfNormalizzaData(QDate(2100, 1, 1)).isValid());
    EXPECT_FALSE(gfNormalizzaData(QDate(1899, 12, 31)).isValid());
    EXPECT_EQ(gfNormalizzaData(QDate(1900, 1, 1)), QDate(1900, 1, 1));
    EXPECT_FALSE(gfNormalizzaData(QStringLiteral("non è una data")).isValid());
    // A day that does not exist is refused, not rolled over into March.
    EXPECT_FALSE(gfNormalizzaData(QStringLiteral("31/02/2001")).isValid());
    EXPECT_EQ(gfNormalizzaData(QStringLiteral("05/03/2001")), QDate(2001, 3, 5));
    EXPECT_EQ(gfNormalizzaData(QStringLiteral("2001-03-05")), QDate(2001, 3, 5));
    EXPECT_FALSE(gfNormalizzaData(QVariant()).isValid());
    // A bare number is not taken as a count of days.
    EXPECT_FALSE(gfNormalizzaData(QVariant(42)).isValid());
}

TEST(Testi, Apici)
{
    EXPECT_EQ(gfRaddoppiaApici(QStringLiteral("l'anno")), QStringLiteral("l''anno"));
    EXPECT_EQ(gfSostituisciApici(QStringLiteral("l'anno d'oro")), QStringLiteral("l anno d oro"));
}

TEST(Testi, NomiDeiMesi)
{
    gfCaricaMesi();
    // Slot 0 is a filler, so a month number from 1 to 12 is the index of its name.
    EXPECT_EQ(gStato().gsNomiMesi[0], QStringLiteral("Null"));
    EXPECT_EQ(gStato().gsNomiMesi[1], QStringLiteral("Gennaio"));
    EXPECT_EQ(gStato().gsNomiMesi[12], QStringLiteral("Dicembre"));
}

TEST(Numeri, FormatoItalianoIndipendenteDalLocale)
{
    // This locale swaps the two separators, so a helper that followed the default would write
    // 1,234.56 and fail.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(gfFormattaNumero(1234.56, 2), QStringLiteral("1.234,56"));
    EXPECT_EQ(gfFormattaNumero(1234567.125, 2), QStringLiteral("1.234.567,12"));
    EXPECT_EQ(gfFormattaNumero(-1000, 0), QStringLiteral("-1.000"));
    EXPECT_EQ(gfFormattaNumero(0.5, 2, false), QStringLiteral("0,50"));
    // The rounding carries into a new thousand, so grouping has to work on the rounded number.
    EXPECT_EQ(gfFormattaNumero(999.999, 2), QStringLiteral("1.000,00"));
    double v = 0;
    EXPECT_TRUE(gfLeggiNumero(QStringLiteral("1.234,56"), v));
    EXPECT_DOUBLE_EQ(v, 1234.56);
    EXPECT_TRUE(gfLeggiNumero(QStringLiteral("1234,5"), v));
    EXPECT_DOUBLE_EQ(v, 1234.5);
    // Here a point has to be followed by three digits, so 12.34 is refused, unlike 1234.56 in
    // gfLeggiEsatto.
    for (const char* sbagliato : {"", "abc", "1,2,3", "12.34", "1.23,4"})
        EXPECT_FALSE(gfLeggiNumero(QString::fromLatin1(sbagliato), v)) << sbagliato;
    QLocale::setDefault(QLocale::c());
}

TEST(Messaggi, DueRigheTitoloEStile)
{
    PresentatoreScript p;
    // No answer is queued, and the call still returns vbOK.
    EXPECT_EQ(gfDisplayMessage(1045, 1046, vbCritical), vbOK);
    ASSERT_EQ(p.messaggi.size(), 1);
    EXPECT_EQ(p.messaggi[0].titolo, QStringLiteral("Applicazione Corvatto"));
    EXPECT_EQ(p.messaggi[0].testo, QStringLiteral("File dati non valido o non trovato.\nImpossibile continuare."));
    EXPECT_EQ(p.messaggi[0].stile, vbCritical);

    p.risposte.enqueue(vbYes);
    const QString domanda = QStringLiteral("Si vuole effetuare il calcolo con l'Indice ISTAT Costo Vita di Gennaio 1947?");
    // With 0 as second number, the text passed last becomes the second line. The queued vbYes is
    // used up by this call.
    EXPECT_EQ(gfDisplayMessage(1214, 0, vbYesNoQuestion, domanda), vbYes);
    EXPECT_EQ(p.messaggi[1].testo, QStringLiteral("Indice ISTAT della Decorrenza non presente in archivio.\n") + domanda);
    // The queue is empty again, and a yes or no question is then answered with vbNo.
    EXPECT_EQ(gfDisplayMessage(1214, 0, vbYesNoQuestion, domanda), vbNo);
}
