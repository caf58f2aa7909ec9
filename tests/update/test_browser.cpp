// The browser window offscreen against pages served by a local HTTP server: the busy
// caption while a page loads and the title after, the address list without duplicates,
// Stop, Back, and an empty start address.

#include "ServerHttpProva.h"

#include "update/frmBrowser.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace {

// Upper limit in milliseconds for the waits on a condition. QTest::qWaitFor returns as soon as its
// condition holds, so a large value costs time only when a test fails. It must stay well above the
// 1500 ms delay given to /lenta.html.
constexpr int kAttesa = 20000;

// The title fills both %1 places. Each page needs its own title, because the tests recognise the
// page on show by the window caption. The text goes in without HTML escaping, so it must hold no
// markup characters.
QByteArray pagina(const QString& titolo)
{
    return QStringLiteral("<html><head><title>%1</title></head><body><p>%1</p></body></html>").arg(titolo).toUtf8();
}

class Browser : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.imposta(QStringLiteral("/a.html"), {200, pagina(QStringLiteral("Pagina A"))});
        server.imposta(QStringLiteral("/b.html"), {200, pagina(QStringLiteral("Pagina B"))});
        // The delay keeps the load open long enough for a test to see the busy caption before the
        // title replaces it.
        RispostaProva lenta(200, pagina(QStringLiteral("Pagina lenta")));
        lenta.ritardoMs = 1500;
        server.imposta(QStringLiteral("/lenta.html"), lenta);
        server.imposta(QStringLiteral("/molto-lenta.html"), RispostaProva(200, {}, RispostaProva::Muta));
    }
    // Polls while running the event loop, so the load can go on during the wait. On timeout it
    // returns false, which callers turn into a failure with ASSERT_TRUE.
    bool attendiTitolo(const QString& titolo)
    {
        return QTest::qWaitFor([&] { return finestra.windowTitle() == titolo; }, kAttesa);
    }
    // Reads the entries from index 0 down, so comparing the result with a list checks the order as
    // well as the content.
    QStringList elenco() const
    {
        QStringList voci;
        for (int i = 0; i < finestra.cboAddress()->count(); ++i)
            voci << finestra.cboAddress()->itemText(i);
        return voci;
    }
    // Types the address and presses Enter in the edit line, as a user would. It returns without
    // waiting for the load, so the caller must wait for the caption it expects.
    void vaiA(const QString& percorso)
    {
        QLineEdit* riga = finestra.cboAddress()->lineEdit();
        riga->setText(server.url(percorso).toString());
        QTest::keyClick(riga, Qt::Key_Return);
    }

    // Declared before the window, so it is built first and destroyed last: the server outlives the
    // window that loads from it. GoogleTest builds a new fixture for each test, so requests and
    // list entries do not carry over.
    ServerHttpProva server;
    frmBrowser finestra;
};

TEST_F(Browser, UnIndirizzoInizialeVuotoNonNaviga)
{
    finestra.show();
    // There is no event to wait for when nothing should happen, so a fixed pause gives an unwanted
    // navigation time to show itself.
    QTest::qWait(300);
    EXPECT_EQ(finestra.cboAddress()->count(), 0);
    EXPECT_TRUE(finestra.cboAddress()->currentText().isEmpty());
    EXPECT_TRUE(finestra.brwWebBrowser()->url().isEmpty());
    EXPECT_TRUE(server.richieste.isEmpty());
    EXPECT_NE(finestra.windowTitle(), frmBrowser::kTitoloOccupato);
}

TEST_F(Browser, DuranteIlCaricamentoLaDidascaliaDiceOccupatoPoiIlTitolo)
{
    finestra.setStartingAddress(server.url(QStringLiteral("/lenta.html")).toString());
    finestra.show();
    // Waiting for the request to reach the server proves that the load has started, while the 1500
    // ms delay still holds back the answer. The busy checks below rely on that interval.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.richieste.contains(QStringLiteral("/lenta.html")); }, kAttesa));
    EXPECT_TRUE(finestra.occupato());
    EXPECT_EQ(finestra.windowTitle(), frmBrowser::kTitoloOccupato);
    ASSERT_TRUE(attendiTitolo(QStringLiteral("Pagina lenta")));
    EXPECT_FALSE(finestra.occupato());
    EXPECT_EQ(elenco(), QStringList{server.url(QStringLiteral("/lenta.html")).toString()});
}

TEST_F(Browser, LElencoTieneOgniIndirizzoUnaVoltaIlPiuRecenteInCima)
{
    const QString a = server.url(QStringLiteral("/a.html")).toString(), b = server.url(QStringLiteral("/b.html")).toString();
    finestra.setStartingAddress(a);
    finestra.show();
    ASSERT_TRUE(attendiTitolo(QStringLiteral("Pagina A")));
    EXPECT_EQ(elenco(), QStringList{a});

    vaiA(QStringLiteral("/b.html"));
    ASSERT_TRUE(attendiTitolo(QStringLiteral("Pagina B")));
    EXPECT_EQ(elenco(), (QStringList{b, a}));
    EXPECT_EQ(finestra.cboAddress()->currentIndex(), 0);

    // This address is already second in the list, so it must move to the top: [b, a] becomes [a,
    // b], not [a, b, a].
    vaiA(QStringLiteral("/a.html"));
    ASSERT_TRUE(attendiTitolo(QStringLiteral("Pagina A")));
    EXPECT_EQ(elenco(), (QStringList{a, b}));
    // One Enter, one request: the list choice and the key press do not both navigate.
    EXPECT_EQ(server.richieste.count(QStringLiteral("/a.html")), 2);

    // The visits were A, B, A, so Back leads to B, and its address must move to the top of the
    // list just as a typed one does.
    finestra.comando(QStringLiteral("Back"));
    ASSERT_TRUE(attendiTitolo(QStringLiteral("Pagina B")));
    EXPECT_EQ(elenco(), (QStringList{b, a}));
}

TEST_F(Browser, InterrompiTogliSubitoLaDidascaliaDiOccupato)
{
    finestra.setStartingAddress(server.url(QStringLiteral("/a.html")).toString());
    finestra.show();
    ASSERT_TRUE(attendiTitolo(QStringLiteral("Pagina A")));
    vaiA(QStringLiteral("/molto-lenta.html"));
    // Stop must arrive during a load, so the busy caption has to be seen first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return finestra.windowTitle() == frmBrowser::kTitoloOccupato; }, kAttesa));
    finestra.comando(QStringLiteral("Stop"));
    // No event loop runs between the command and this check, so the caption must change inside
    // comando itself.
    EXPECT_NE(finestra.windowTitle(), frmBrowser::kTitoloOccupato);
    EXPECT_EQ(finestra.windowTitle(), finestra.brwWebBrowser()->title());
    // Lets late signals from the interrupted load arrive; they must not bring the busy caption
    // back.
    QTest::qWait(300);
    EXPECT_NE(finestra.windowTitle(), frmBrowser::kTitoloOccupato);
}

TEST_F(Browser, UnTastoSconosciutoNonFaNulla)
{
    finestra.setStartingAddress(server.url(QStringLiteral("/a.html")).toString());
    finestra.show();
    ASSERT_TRUE(attendiTitolo(QStringLiteral("Pagina A")));
    // Counts page requests only, so that anything else the web engine asks for, such as an icon,
    // cannot upset the comparison.
    const auto pagine = [this] { return server.richieste.filter(QStringLiteral(".html")).size(); };
    const int richieste = pagine();
    finestra.comando(QStringLiteral("Stampa"));
    QTest::qWait(300);
    EXPECT_EQ(pagine(), richieste);
    EXPECT_EQ(finestra.windowTitle(), QStringLiteral("Pagina A"));
}

}  // namespace

namespace {

// The text of the page on show, read back from the web view.
QString testoPagina(QWebEngineView* vista)
{
    QString testo;
    bool letto = false;
    // The text arrives later through the callback, which writes into the locals by reference;
    // hence the wait before returning.
    vista->page()->toPlainText([&](const QString& t) {
        testo = t;
        letto = true;
    });
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(QTest::qWaitFor([&] { return letto; }, kAttesa));
    return testo;
}

TEST_F(Browser, UnaPaginaCheNonSiApreDiceInItalianoPercheENonSparisceDallElenco)
{
    struct Caso {
        const char* nome;
        QUrl indirizzo;
        const char* spiegazione;
    };
    server.imposta(QStringLiteral("/mancante.html"), {404, {}});
    const QUrl chiusa(QStringLiteral("http://127.0.0.1:%1/x.html").arg(ServerHttpProva::portaChiusa()));
    const Caso casi[] = {
        {"porta chiusa", chiusa, "non risponde"},
        {"pagina mancante", server.url(QStringLiteral("/mancante.html")), "errore 404"},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // A new window for each case: both failures end with the same caption, so a reused window
        // would satisfy the wait at once with the previous case's caption.
        frmBrowser browser;
        browser.setStartingAddress(caso.indirizzo.toString());
        browser.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return browser.windowTitle() == QStringLiteral("Pagina non disponibile"); },
                                    kAttesa))
            << qPrintable(browser.windowTitle());
        const QString testo = testoPagina(browser.brwWebBrowser());
        EXPECT_TRUE(testo.contains(QString::fromUtf8(caso.spiegazione))) << qPrintable(testo);
        EXPECT_TRUE(testo.contains(caso.indirizzo.toDisplayString())) << qPrintable(testo);
        EXPECT_EQ(browser.cboAddress()->currentText(), caso.indirizzo.toString());
        // With CORVATTO_SCHERMATE set to a folder, a picture of the page.
        if (const QString cartella = qEnvironmentVariable("CORVATTO_SCHERMATE"); !cartella.isEmpty())
            browser.grab().save(cartella + QStringLiteral("/browser_") + QString::fromLatin1(caso.nome).replace(u' ', u'_') +
                                QStringLiteral(".png"));
    }
}

}  // namespace
