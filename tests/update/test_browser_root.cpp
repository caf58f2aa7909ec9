// The browser window in a process started as the program starts, without the test switch
// that turns the web engine's sandbox off: run as root (as ./avvia.sh does) the page must
// open and the program must live on.

#include "ServerHttpProva.h"

#include "comune/Traccia.h"
#include "update/SandboxMotoreWeb.h"
#include "update/frmBrowser.h"

#include <QTest>
#include <QWebEngineView>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// The environment of the web engine put back as it was after each case.
class AmbienteMotoreWeb : public ::testing::Test {
protected:
    void SetUp() override
    {
        sandbox = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
        opzioni = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
        qunsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        gfImpostaRicevitoreTraccia([this](int, const QString& testo, const QString&) { traccia << testo; });
    }
    void TearDown() override
    {
        gfImpostaRicevitoreTraccia({});
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", sandbox);
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", opzioni);
    }
    QByteArray sandbox, opzioni;
    QStringList traccia;
};

TEST_F(AmbienteMotoreWeb, PerRootLaSandboxSiSpegneELaTracciaLoDice)
{
    EXPECT_TRUE(gfPreparaMotoreWeb(0));
    EXPECT_EQ(qgetenv("QTWEBENGINE_DISABLE_SANDBOX"), QByteArray("1"));
    ASSERT_EQ(traccia.size(), 1);
    EXPECT_TRUE(traccia[0].contains(QStringLiteral("senza sandbox"))) << qPrintable(traccia[0]);
}

TEST_F(AmbienteMotoreWeb, PerUnUtenteLaSandboxResta)
{
    EXPECT_FALSE(gfPreparaMotoreWeb(1000));
    EXPECT_TRUE(qgetenv("QTWEBENGINE_DISABLE_SANDBOX").isEmpty());
    EXPECT_TRUE(traccia.isEmpty());
}

TEST_F(AmbienteMotoreWeb, UnaSandboxGiaSpentaDallUtenteNonVieneToccata)
{
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
    EXPECT_TRUE(gfPreparaMotoreWeb(1000));
    EXPECT_TRUE(qgetenv("QTWEBENGINE_DISABLE_SANDBOX").isEmpty());
    EXPECT_TRUE(traccia.isEmpty());
}

TEST(BrowserComeIlProgramma, LaPaginaSiApreConLUtenteDelProcesso)
{
    // As root this is the case that ended the program; as a user it must keep working.
    ServerHttpProva server;
    server.imposta(QStringLiteral("/a.html"),
                   {200, QByteArrayLiteral("<html><head><title>Pagina A</title></head><body>A</body></html>")});
    frmBrowser finestra;
    finestra.setStartingAddress(server.url(QStringLiteral("/a.html")).toString());
    finestra.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return finestra.windowTitle() == QStringLiteral("Pagina A"); }, 30000))
        << "utente " << geteuid() << ", titolo: " << qPrintable(finestra.windowTitle());
}

}  // namespace
