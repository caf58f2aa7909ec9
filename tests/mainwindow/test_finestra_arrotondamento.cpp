// The rounding rule chosen in the window's menu: exact halves of a cent to the even cent or
// upwards for the calculations that follow, kept in the settings file, the figures of the
// other rule cleared.

#include "FinestraDiProva.h"

#include "comune/RegolaArrotondamento.h"

#include <QAction>
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

class Arrotondamento : public FinestraDiProva {
protected:
    void SetUp() override
    {
        FinestraDiProva::SetUp();
        // The window again, on a settings file of its own.
        Impostazioni impostazioni;
        impostazioni.fileIni = cartella.filePath(QStringLiteral("corvatto.ini"));
        finestra = std::make_unique<frmMain>(impostazioni);
        finestra->show();
        QApplication::setActiveWindow(finestra.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(finestra.get()));
    }
    void TearDown() override
    {
        gfImpostaRegolaArrotondamento(RegolaArrotondamento::MetaPari);
        FinestraDiProva::TearDown();
    }
    // 2023 at the legal 5 %: 36.532,90 × 5 % = 1.826,645 exactly.
    QString interesse2023()
    {
        premiModo(1);
        digita(QStringLiteral("cntDecorrenza"), QStringLiteral("31122022"));
        digita(QStringLiteral("cntScadenza"), QStringLiteral("31122023"));
        digita(QStringLiteral("cntCapitale"), QStringLiteral("36532,90"));
        premiIcona(QStringLiteral("Calcola"));
        EXPECT_TRUE(finestra->risultatiValidi()) << qPrintable(ultimoMessaggio());
        return testoCampo(QStringLiteral("cntRisultato0"));
    }
    QTemporaryDir cartella;
};

}  // namespace

TEST_F(Arrotondamento, LaSceltaNelMenuValePerIlCalcoloSuccessivoEResta)
{
    QAction* pari = figlio<QAction>(QStringLiteral("mnuArrotondamentoPari"));
    QAction* eccesso = figlio<QAction>(QStringLiteral("mnuArrotondamentoEccesso"));
    ASSERT_TRUE(pari && eccesso);
    EXPECT_TRUE(pari->isChecked());
    EXPECT_FALSE(eccesso->isChecked());
    EXPECT_EQ(interesse2023(), QStringLiteral("1.826,64"));

    eccesso->trigger();
    EXPECT_TRUE(eccesso->isChecked());
    EXPECT_FALSE(pari->isChecked());
    // The figure on screen was computed by the other rule.
    EXPECT_FALSE(finestra->risultatiValidi());
    EXPECT_EQ(interesse2023(), QStringLiteral("1.826,65"));
    EXPECT_EQ(QSettings(cartella.filePath(QStringLiteral("corvatto.ini")), QSettings::IniFormat)
                  .value(QStringLiteral("Calcolo/Arrotondamento"))
                  .toString(),
              QStringLiteral("eccesso"));

    pari->trigger();
    EXPECT_EQ(interesse2023(), QStringLiteral("1.826,64"));
    EXPECT_EQ(QSettings(cartella.filePath(QStringLiteral("corvatto.ini")), QSettings::IniFormat)
                  .value(QStringLiteral("Calcolo/Arrotondamento"))
                  .toString(),
              QStringLiteral("pari"));
}
