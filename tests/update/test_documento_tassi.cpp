// Reading the rates file into the holding tables, and the reading rules of their cells,
// offline on small documents.

#include "update/DocumentoTassi.h"

#include <gtest/gtest.h>

namespace {

using T = TabellaAppoggio;
namespace F = FormatoFileTassi;

// Builds a row directly from cells, so the reading rules can be tested without a document.
// std::nullopt stands for a cell never filled, which is not the same as one holding an empty
// string.
T::Riga riga(std::initializer_list<std::optional<QString>> celle)
{
    return T::Riga(celle);
}

// In the first record the element, the loose text and the CDATA section are three separate
// children and fill columns 0 to 2; column 3 stays unfilled. The spaces around the date are
// dropped. In the second, the nested pieces "01/01/" and "2016" join into one cell.
TEST(DocumentoTassi, IFigliRiempionoLeColonneInOrdineETestoEFigliAnnidatiContano)
{
    DocumentoTassi doc;
    ErroreAggiornamento errore;
    ASSERT_TRUE(doc.carica("<Radice><Tassi><IndiceRaccordo><x> 01/01/2011 </x>1,25<![CDATA[1]]></IndiceRaccordo></Tassi>"
                           "<Tassi><IndiceRaccordo><a><b>01/01/</b><c>2016</c></a></IndiceRaccordo></Tassi></Radice>",
                           errore));
    EXPECT_FALSE(doc.vuoto());
    T raccordi(F::kRaccordo);
    ASSERT_TRUE(doc.leggi(raccordi, errore)) << errore.testo.toStdString();
    ASSERT_EQ(raccordi.numeroRighe(), 2);
    EXPECT_EQ(raccordi.riga(0)[0], QStringLiteral("01/01/2011"));
    EXPECT_EQ(raccordi.riga(0)[1], QStringLiteral("1,25"));
    EXPECT_EQ(raccordi.riga(0)[2], QStringLiteral("1"));
    EXPECT_FALSE(raccordi.riga(0)[3].has_value());
    EXPECT_EQ(raccordi.riga(1)[0], QStringLiteral("01/01/2016"));
    // Only records under a Tassi element count.
    ASSERT_TRUE(doc.carica("<Altro><IndiceRaccordo><a>1</a></IndiceRaccordo></Altro>", errore));
    // Zero rows here also shows that the second carica replaced the first document, whose two
    // records would otherwise be read again.
    T altri(F::kRaccordo);
    ASSERT_TRUE(doc.leggi(altri, errore));
    EXPECT_EQ(altri.numeroRighe(), 0);
}

TEST(DocumentoTassi, IlCampoNumericoFinaleDelTassoNonHaLimiteMaDeveEssereUnNumero)
{
    // Eight cells with the record left open; each document below adds the ninth and closes it. The
    // value 123456789012 has twelve digits and exceeds a 32-bit integer, yet must be accepted,
    // while "sette" is refused as not a number.
    const QByteArray inizio = "<Tassi><TassoInteresse><a>Interesse Legale</a><a/><a/><a/><a/><a/><a>01/01/2024</a><a>2</a>";
    DocumentoTassi doc;
    ErroreAggiornamento errore;
    T tassi(F::kTasso);
    ASSERT_TRUE(doc.carica(inizio + "<id>123456789012</id></TassoInteresse></Tassi>", errore));
    EXPECT_TRUE(doc.leggi(tassi, errore));
    ASSERT_TRUE(doc.carica(inizio + "<id>sette</id></TassoInteresse></Tassi>", errore));
    EXPECT_FALSE(doc.leggi(tassi, errore));
    EXPECT_EQ(errore.numero, ErroreAggiornamento::kValoreNonValido);
}

// The year column takes "2003" with its four characters and refuses "20031" with five. The failing
// record has a single cell, so the missing ones play no part in the error.
TEST(DocumentoTassi, UnTestoLungoQuantoLaColonnaPassaUnCarattereInPiuNo)
{
    DocumentoTassi doc;
    ErroreAggiornamento errore;
    T indici(F::kIndice);
    ASSERT_TRUE(doc.carica("<Tassi><IndicePercentuale><a>2003</a><a>12</a><a>1234567,89</a></IndicePercentuale></Tassi>", errore));
    EXPECT_TRUE(doc.leggi(indici, errore));
    ASSERT_TRUE(doc.carica("<Tassi><IndicePercentuale><a>20031</a></IndicePercentuale></Tassi>", errore));
    EXPECT_FALSE(doc.leggi(indici, errore));
    EXPECT_EQ(errore.numero, ErroreAggiornamento::kTestoTroppoLungo);
}

struct CasoNumero {
    std::optional<QString> testo;
    bool ok;
    double valore;
};

// The comma marks decimals and the point groups thousands, so "1.234,56" gives 1234.56 while "1.5"
// is refused. An unfilled cell reads as a good 0, but an empty string is an error.
TEST(TabellaAppoggio, RegoleDiLetturaDeiNumeri)
{
    const CasoNumero casi[] = {
        {std::nullopt, true, 0},  {QStringLiteral("1,5"), true, 1.5},     {QStringLiteral("1.234,56"), true, 1234.56},
        {QStringLiteral("-0,25"), true, -0.25}, {QStringLiteral("1.5"), false, 0},  {QStringLiteral("abc"), false, 0},
        {QStringLiteral(""), false, 0},
    };
    for (const CasoNumero& c : casi) {
        SCOPED_TRACE(c.testo.value_or(QStringLiteral("<non riempito>")).toStdString());
        // Starts as true, so the refused cases prove that numero itself clears it.
        bool ok = true;
        EXPECT_DOUBLE_EQ(T::numero(riga({c.testo}), 0, ok), c.valore);
        EXPECT_EQ(ok, c.ok);
    }
}

// For a flag, any number other than zero counts as true and an unfilled cell is a plain false
// without error; text such as "S" clears ok.
TEST(TabellaAppoggio, RegoleDiLetturaDiFlagDateEInteri)
{
    bool ok = true;
    EXPECT_FALSE(T::flag(riga({QStringLiteral("0")}), 0, ok));
    EXPECT_TRUE(T::flag(riga({QStringLiteral("1")}), 0, ok));
    EXPECT_TRUE(T::flag(riga({QStringLiteral("7")}), 0, ok));
    EXPECT_FALSE(T::flag(riga({std::nullopt}), 0, ok));
    EXPECT_TRUE(ok);
    T::flag(riga({QStringLiteral("S")}), 0, ok);
    EXPECT_FALSE(ok);

    // Dates have no ok argument: a refusal shows as an invalid QDate. The last day of 2099 is
    // accepted and the next day refused, as is 31 February, which no calendar has.
    EXPECT_EQ(T::data(riga({QStringLiteral("31/12/2099")}), 0), QDate(2099, 12, 31));
    EXPECT_FALSE(T::data(riga({QStringLiteral("01/01/2100")}), 0).isValid());
    EXPECT_FALSE(T::data(riga({QStringLiteral("31/02/2003")}), 0).isValid());
    EXPECT_FALSE(T::data(riga({std::nullopt}), 0).isValid());

    EXPECT_EQ(T::intero(riga({QStringLiteral("2003")}), 0), 2003);
    // Unreadable text gives 0 with no error signal, so a caller cannot tell it from a real 0.
    EXPECT_EQ(T::intero(riga({QStringLiteral("duemila")}), 0), 0);
    EXPECT_EQ(T::testo(riga({std::nullopt}), 0), QString());
}

}  // namespace
