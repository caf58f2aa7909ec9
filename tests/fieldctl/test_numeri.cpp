// FrmDigit and ValF: numbers always written 1.234,56 whatever the system locale.

#include "fieldctl/Scelta.h"
#include "fieldctl/clsContrTastoDigit.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace QelTextBox;

// Checks the two conversions between text and number: FrmDigit, which writes a number as a field
// shows it, and ValF, which reads such text back. Tables of input and expected result cover both,
// and a last test repeats them under a foreign default locale. FrmDigit depends on the mask and
// decimals set beforehand; ValF is called on an object with no settings at all.
TEST(FrmDigit, FormaMostrata)
{
    struct Riga
    {
        int maschera;
        int decimali;
        QString testo;
        QString atteso;
    };
    // Halves round away from zero: "0,125" gives "0,13" and "-2,5" gives "-3". "1,005" would give
    // 1,00 if rounded as a double, which lies just below it. A result of zero loses its minus.
    const Riga righe[] = {
        {Valuta, 2, "1234,5", "1.234,50"},
        {Valuta, 2, "1234567,891", "1.234.567,89"},
        {Valuta, 2, "0,125", "0,13"},
        {Valuta, 2, "1,005", "1,01"},
        {Valuta, 2, "999,995", "1.000,00"},
        {Valuta, 2, "-0,001", "0,00"},
        {Valuta, 2, "-1234", "-1.234,00"},
        {Valuta, 0, "-2,5", "-3"},
        {Valuta, 0, "12345678", "12.345.678"},
        {Valuta, 2, "", "0,00"},
        {Valuta, 2, "abc", "0,00"},
        {Valuta, 0, "1. 34", "134"},
        {Valuta, 0, "- .234", "-234"},
        {Valuta, 4, "0", "0,0000"},
        {Percentuale, 2, "1234,5", "1.234,50"},
        {Numero, 2, "1234,5", "1234,50"},
        {Numero, 0, "1234567", "1234567"},
        // Seventeen digits stay as typed: no binary rounding on the way.
        {Valuta, 0, "12345678901234567", "12.345.678.901.234.567"},
    };
    for (const Riga &riga : righe) {
        SCOPED_TRACE(riga.testo.toStdString());
        clsContrTastoDigit regole;
        regole.setTipoCampo(riga.maschera);
        regole.setDecimali(riga.decimali);
        EXPECT_EQ(regole.FrmDigit(riga.testo), riga.atteso);
    }
}

TEST(ValF, NumeroMostrato)
{
    struct Riga
    {
        QString testo;
        double atteso;
    };
    // Dots are dropped wherever they stand, so ".5" is 5 while ",5" is 0.5. Malformed text reads
    // as 0.
    const Riga righe[] = {
        {"1.234,56", 1234.56},
        {"-1.234,56", -1234.56},
        {" 1 234 ", 1234},
        {"12,5", 12.5},
        {"5,", 5},
        {",5", 0.5},
        {".5", 5},
        {"-.234", -234},
        {"", 0},
        {"   ", 0},
        {"abc", 0},
        {"1,2,3", 0},
        {"-", 0},
        {"1-2", 0},
    };
    const clsContrTastoDigit regole;
    for (const Riga &riga : righe) {
        SCOPED_TRACE(riga.testo.toStdString());
        EXPECT_DOUBLE_EQ(regole.ValF(riga.testo), riga.atteso);
    }
}

TEST(FrmDigit, IndipendenteDallaLinguaDelSistema)
{
    const QLocale prima;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    clsContrTastoDigit regole;
    regole.setTipoCampo(Valuta);
    regole.setDecimali(2);
    EXPECT_EQ(regole.FrmDigit("1234,5"), "1.234,50");
    EXPECT_DOUBLE_EQ(regole.ValF("1.234,5"), 1234.5);
    // The default locale is shared by the whole process, so later tests would inherit the American
    // one.
    QLocale::setDefault(prima);
}
