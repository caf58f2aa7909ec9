// The further damage by the yield of government bonds (Cass. S.U. 19499/2008) chosen in the
// main window: its figure, and the warning in place of a figure when a year's yield is missing.

#include "FinestraDiProva.h"

#include "comune/Helpers.h"
#include "comune/StatoProcesso.h"
#include "fieldctl/Qel_TextBox.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

// Opens each test with yields stored for 2020 and 2021 only, so the date typed as the end of the
// period decides whether a figure or the warning appears.
class MaggiorDannoTitoliFinestra : public FinestraDiProva {
protected:
    void SetUp() override
    {
        // The base set-up runs first, because the inserts go through the inherited archivio.
        FinestraDiProva::SetUp();
        // FIXTURE yields, not published figures; 2022 has none.
        for (const auto& [data, tasso] : {std::pair{"2020-01-01", "1.5"}, {"2021-01-01", "2"}})
            ASSERT_TRUE(archivio->esegui(QStringLiteral("INSERT INTO TassoDettaglio (ID_TassoInteresse, Decorrenza, Tasso) "
                                                        "SELECT ID_TassoInteresse, '%1', %2 FROM TassoInteresse WHERE "
                                                        "RendimentoTitoliStato")
                                             .arg(QLatin1String(data), QLatin1String(tasso))));
        // Mode and kind of damage are chosen once the yields are stored; each test then types only
        // dates and capital.
        premiModo(1);
        scegli(QStringLiteral("cmbMaggiorDanno"), QStringLiteral("Rendimento titoli di Stato ≤ 12 mesi (Cass. S.U. 19499/2008)"));
    }
    double valore(const QString& nome) const
    {
        // An unreadable field is recorded as a failure with its text, yet the test goes on with
        // whatever v holds, because EXPECT_TRUE does not stop it.
        double v = 0;
        EXPECT_TRUE(gfLeggiNumero(campo(nome)->Testo(), v)) << qPrintable(campo(nome)->Testo());
        return v;
    }
};

}  // namespace

TEST_F(MaggiorDannoTitoliFinestra, IlMaggiorDannoSiSommaAInteressiECapitale)
{
    // Dates are typed as day, month and year without separators: 31 December 2019. The days
    // counted start on the next one, which gives the whole of 2020, 366 days, and the whole of
    // 2021.
    digita(QStringLiteral("cntDecorrenza"), QStringLiteral("31122019"));
    digita(QStringLiteral("cntScadenza"), QStringLiteral("31122021"));
    digita(QStringLiteral("cntCapitale"), QStringLiteral("10000"));
    premiIcona(QStringLiteral("Calcola"));
    ASSERT_TRUE(finestra->risultatiValidi()) << qPrintable(ultimoMessaggio());
    // 10.000 × (1,5 − 0,05) % × 366 / 365 = 145,40 and 10.000 × (2 − 0,01) % = 199,00.
    EXPECT_DOUBLE_EQ(valore(QStringLiteral("cntRisultato1")), 344.40);
    // The interest is read back from the window, so this checks the sum of capital, interest and
    // further damage without fixing the interest itself.
    EXPECT_DOUBLE_EQ(valore(QStringLiteral("cntRisultato2")), 10000 + valore(QStringLiteral("cntRisultato0")) + 344.40);
    EXPECT_TRUE(etichetta(QStringLiteral("lblNonMaggiorDanno"))->isHidden());
    schermata(QStringLiteral("modo1_maggior_danno_titoli"));
}

TEST_F(MaggiorDannoTitoliFinestra, UnAnnoSenzaRendimentoLoDiceAlPostoDellaCifra)
{
    digita(QStringLiteral("cntDecorrenza"), QStringLiteral("31122019"));
    // The period runs to 31 March 2022, so it enters the year without a yield after two years that
    // have one.
    digita(QStringLiteral("cntScadenza"), QStringLiteral("31032022"));
    digita(QStringLiteral("cntCapitale"), QStringLiteral("10000"));
    premiIcona(QStringLiteral("Calcola"));
    // A missing yield does not make the calculation invalid: only the further damage goes without
    // a figure.
    ASSERT_TRUE(finestra->risultatiValidi()) << qPrintable(ultimoMessaggio());
    EXPECT_GT(valore(QStringLiteral("cntRisultato0")), 0.0);   // the interest stands
    EXPECT_TRUE(gStato().gbIndiceNonPresente);
    EXPECT_FALSE(etichetta(QStringLiteral("lblNonMaggiorDanno"))->isHidden());
    EXPECT_TRUE(finestra->testoNonMaggiorDanno().startsWith(QStringLiteral("* Maggior danno incalcolabile")))
        << qPrintable(finestra->testoNonMaggiorDanno());
    EXPECT_TRUE(finestra->testoNonMaggiorDanno().contains(QStringLiteral("per l'anno 2022")));
    schermata(QStringLiteral("modo1_maggior_danno_titoli_mancante"));

    // A new calculation with its years complete clears the warning.
    digita(QStringLiteral("cntScadenza"), QStringLiteral("31122021"));
    // Start date and capital stay as typed before; only the end moves back to 31 December 2021.
    premiIcona(QStringLiteral("Calcola"));
    ASSERT_TRUE(finestra->risultatiValidi());
    EXPECT_TRUE(etichetta(QStringLiteral("lblNonMaggiorDanno"))->isHidden());
    EXPECT_FALSE(gStato().gbIndiceNonPresente);
}
