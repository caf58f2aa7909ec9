#include "FixtureMotore.h"

#include "comune/StatoProcesso.h"
#include "records/CacheTassoInteresse.h"

#include <QStringList>
#include <QVariantList>
#include <gtest/gtest.h>

namespace {

// A list with the three operations the cache uses, as a QComboBox offers them.
struct ListaFinta {
    // Texts and IDs are parallel: entry i of one belongs to entry i of the other, so they are
    // cleared and extended together.
    QStringList testi;
    QVariantList dati;
    int corrente = -1;
    void clear()
    {
        testi.clear();
        dati.clear();
        corrente = -1;
    }
    void addItem(const QString& t, const QVariant& d)
    {
        testi << t;
        dati << d;
        // The first entry added to an empty list becomes the current one, as in a QComboBox; -1
        // means no selection.
        if (corrente < 0)
            corrente = 0;
    }
    void setCurrentIndex(int i) { corrente = i; }
};

class CacheTassoInteresseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        using fixture::Tipo;
        // Types 1 and 3 are there to be left out of the list: the legal rate and the hidden one.
        // Type 3 is also fixed, so it must not be taken for the default fixed rate.
        fixture::tipo(a, Tipo{1, QStringLiteral("Interesse Legale"), true, true, true});
        fixture::tipo(a, Tipo{2, QStringLiteral("Tasso Fisso B"), false, true});
        fixture::tipo(a, Tipo{3, QStringLiteral("Moratori nascosto"), false, true, true, true});
        fixture::tipo(a, Tipo{4, QStringLiteral("Moratori"), false, false, true});
        fixture::tipo(a, Tipo{5, QStringLiteral("Tasso Fisso A"), false, true, false, false, false, false});
        fixture::tipo(a, Tipo{6, QStringLiteral("Prime"), false, false, false, false, true});
        cache.FillComboBox(lista);
    }
    ArchivioTemporaneo a;
    CacheTassoInteresse& cache = CacheTassoInteresse::istanza();
    ListaFinta lista;
};

}  // namespace

TEST_F(CacheTassoInteresseTest, ElencaSoloITipiSelezionabiliInOrdineDiDescrizione)
{
    EXPECT_EQ(lista.testi, (QStringList{QStringLiteral("Moratori"), QStringLiteral("Prime"), QStringLiteral("Tasso Fisso A"),
                                        QStringLiteral("Tasso Fisso B")}));
    EXPECT_EQ(lista.dati, (QVariantList{4, 6, 5, 2}));
    // Types 2 and 5 are both fixed. By description "Tasso Fisso A" comes first, so ID 5 wins
    // although 2 is the lower ID.
    EXPECT_EQ(gStato().glIdTassoFisso, 5) << "il primo tasso fisso nell'ordine della lista";
    EXPECT_EQ(gStato().glIdTassoNascosto, 3);
    EXPECT_FALSE(gStato().gbRicaricaTassiInteresse);
}

TEST_F(CacheTassoInteresseTest, SelezionePerIdentificativo)
{
    EXPECT_TRUE(cache.ImpostaComboByID(lista, 2));
    EXPECT_EQ(lista.corrente, 3);
    // An ID that is not listed returns false and leaves the selection where it was, while ID 0 is
    // a valid request to clear it.
    EXPECT_FALSE(cache.ImpostaComboByID(lista, 1)) << "il tasso legale non è in lista";
    EXPECT_EQ(lista.corrente, 3);
    EXPECT_TRUE(cache.ImpostaComboByID(lista, 0));
    EXPECT_EQ(lista.corrente, -1);
}

TEST_F(CacheTassoInteresseTest, PubblicaIFlagDelTipoScelto)
{
    StatoProcesso& s = gStato();
    // The three choices follow one another without a reset, so each call must also switch off the
    // flag set by the one before.
    cache.ImpostaValoriByID(4);
    EXPECT_TRUE(s.gbTassoMoratori);
    EXPECT_FALSE(s.gbTassoFisso);
    cache.ImpostaValoriByID(5);
    EXPECT_TRUE(s.gbTassoFisso);
    EXPECT_FALSE(s.gbTassoMoratori);
    cache.ImpostaValoriByID(6);
    EXPECT_TRUE(s.gbTassoPrimeRate);
    EXPECT_FALSE(s.gbTassoFisso);
    // An unknown ID resets five flags and leaves the late-payment flag as it was.
    cache.ImpostaValoriByID(4);
    // The return value is true even for an unknown ID, so it does not tell whether the type was
    // found.
    EXPECT_TRUE(cache.ImpostaValoriByID(99));
    EXPECT_FALSE(s.gbTassoFisso || s.gbTassoPrimeRate || s.gbTassoSconto || s.gbTassoLegale || s.gbTassoAutomatico);
    EXPECT_TRUE(s.gbTassoMoratori);
}

TEST_F(CacheTassoInteresseTest, RicaricaSoloDopoIlFlag)
{
    // The description sorts before the others, so after the reload the new type must be first, not
    // appended at the end.
    fixture::tipo(a, fixture::Tipo{7, QStringLiteral("Aaa nuovo")});
    cache.FillComboBox(lista);
    EXPECT_EQ(lista.testi.size(), 4) << "senza flag il contenuto è quello vecchio";
    EXPECT_FALSE(cache.ImpostaComboByID(lista, 7));
    gStato().gbRicaricaTassiInteresse = true;
    cache.FillComboBox(lista);
    EXPECT_EQ(lista.testi.first(), QStringLiteral("Aaa nuovo"));
    EXPECT_TRUE(cache.ImpostaComboByID(lista, 7));
}

TEST_F(CacheTassoInteresseTest, TestoDigitatoSceglieIlPrimoCheIniziaCosi)
{
    // The match is on the start of the description and ignores case. "tasso f" fits positions 2
    // and 3 and takes the first; blank text matches nothing, and neither does the unlisted legal
    // rate.
    EXPECT_EQ(cache.posizionePerTesto(QStringLiteral("tasso f")), 2);
    EXPECT_EQ(cache.posizionePerTesto(QStringLiteral("MOR")), 0);
    EXPECT_EQ(cache.posizionePerTesto(QStringLiteral("   ")), -1);
    EXPECT_EQ(cache.posizionePerTesto(QStringLiteral("Interesse")), -1);
}

TEST(CacheTassoInteresse, SenzaTipoNascostoIdentificativoZero)
{
    ArchivioTemporaneo a;
    fixture::tipo(a, fixture::Tipo{1, QStringLiteral("Solo")});
    ListaFinta lista;
    CacheTassoInteresse::istanza().FillComboBox(lista);
    // Zero stands for "no such type" and must replace any ID published by an earlier load.
    EXPECT_EQ(gStato().glIdTassoNascosto, 0);
    EXPECT_EQ(gStato().glIdTassoFisso, 0);
    EXPECT_EQ(lista.testi, QStringList{QStringLiteral("Solo")});
}
