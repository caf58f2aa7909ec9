// The update window: the seven status rows with their pictures, fonts and colours before,
// during and after an update, the outcome on the buttons, and a window that cannot be
// closed while the update waits for the server.

#include "DatiSostituiti.h"
#include "DumpArchivio.h"
#include "ServerHttpProva.h"

#include "support/ArchivioTemporaneo.h"
#include "support/PresentatoreScript.h"
#include "update/frmAggiornamentoInternet.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The same path goes to the test server and into the window's address, so a change here keeps both
// in step.
const QString kPercorso = QStringLiteral("/Tassi2011.xml");
// Black marks a row that is finished or not yet reached, blue the row in progress, and red the row
// where the update stopped.
const QColor kNero(Qt::black), kBlu(0, 0, 192), kRosso(192, 0, 0);

// The three looks a row can have. Semplice is 8 point and not bold, Fatta is 8 point bold with its
// picture and OK label, and Corrente is 10 point bold without them.
enum class Stato { Semplice, Fatta, Corrente };

// Members are destroyed in reverse order of declaration, so the window goes before the server, the
// presenter and the archive. Keep `finestra` below those three.
class FinestraAggiornamento : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(archivio.valido());
        // Taken before a window exists, this dump is the baseline that the failed update is
        // compared with.
        prima = gfDumpCompleto(archivio.percorso());
        presentatore = std::make_unique<PresentatoreScript>();
    }
    // The answer is registered before the window is built. Opening sends no request, so a test can
    // still act between apri and conferma.
    void apri(const QByteArray& corpo, RispostaProva::Modo modo = RispostaProva::Completa, int timeoutMs = 10000)
    {
        server.imposta(kPercorso, RispostaProva(200, corpo, modo));
        finestra = std::make_unique<frmAggiornamentoInternet>(server.url(kPercorso), timeoutMs);
        finestra->show();
    }
    template <typename T>
    T* figlio(const QString& nome) const
    {
        T* w = finestra->findChild<T*>(nome);
        // EXPECT rather than ASSERT, because an ASSERT macro returns without a value and cannot be
        // used in a function that returns a pointer. A wrong name is printed with the failure.
        EXPECT_NE(w, nullptr) << nome.toStdString();
        return w;
    }
    QLabel* etichetta(int riga) const { return figlio<QLabel>(QStringLiteral("lblStato%1").arg(riga)); }

    // isVisible is true only when the parents are shown too, so these checks make sense only after
    // apri has called show.
    void verificaRiga(int riga, Stato stato, const QColor& colore) const
    {
        // Adds the row number to each failure below, since the same checks run for several rows.
        SCOPED_TRACE(riga);
        QLabel* l = etichetta(riga);
        EXPECT_EQ(figlio<QLabel>(QStringLiteral("imgFatto%1").arg(riga))->isVisible(), stato == Stato::Fatta);
        EXPECT_EQ(figlio<QLabel>(QStringLiteral("lblOK%1").arg(riga))->isVisible(), stato == Stato::Fatta);
        EXPECT_EQ(l->font().bold(), stato != Stato::Semplice);
        EXPECT_EQ(l->font().pointSize(), stato == Stato::Corrente ? 10 : 8);
        EXPECT_EQ(l->palette().color(QPalette::WindowText), colore);
    }

    ArchivioTemporaneo archivio{ArchivioTemporaneo::DatiReali};
    std::unique_ptr<PresentatoreScript> presentatore;
    ServerHttpProva server;
    std::unique_ptr<frmAggiornamentoInternet> finestra;
    QString prima;
};

// One index month and nothing for the other two tables. Percentages in this format have a decimal
// comma, here 119,6.
const QByteArray kFileMinimo =
    "<Tassi><IndicePercentuale><Anno>2003</Anno><Mese>1</Mese><Percentuale>119,6</Percentuale>"
    "<CostoVita>1</CostoVita><ScalaMobile>1</ScalaMobile></IndicePercentuale></Tassi>";

TEST_F(FinestraAggiornamento, AllAperturaTutteLeRigheSonoSemplici)
{
    apri(kFileMinimo);
    EXPECT_EQ(finestra->windowTitle(), QStringLiteral("Aggiornamento Automatico da Internet"));
    const QStringList etichette{"Collegamento", "Lettura Indice Istat", "Lettura Indice di Raccordo", "Lettura Tasso Interesse",
                                "Scrittura Indice Istat", "Scrittura Indice di Raccordo", "Scrittura Tasso Interesse"};
    // The list above is indexed by row, so it needs an entry for each of the kRighe rows, in the
    // order the window shows them.
    for (int i = 0; i < frmAggiornamentoInternet::kRighe; ++i) {
        EXPECT_EQ(etichetta(i)->text(), etichette[i]);
        verificaRiga(i, Stato::Semplice, kNero);
    }
    EXPECT_FALSE(figlio<QWidget>(QStringLiteral("imgInCorso"))->isVisible());
    EXPECT_FALSE(figlio<QLabel>(QStringLiteral("lblInCorso"))->isVisible());
    EXPECT_FALSE(figlio<QLabel>(QStringLiteral("imgErrore"))->isVisible());
    EXPECT_EQ(figlio<QPushButton>(QStringLiteral("cmdConferma"))->text(), QStringLiteral("&Conferma"));
    EXPECT_EQ(figlio<QPushButton>(QStringLiteral("cmdAnnulla"))->text(), QStringLiteral("&Annulla"));
    EXPECT_TRUE(presentatore->messaggi.isEmpty());
    // Showing the window must not contact the server; the request belongs to Conferma.
    EXPECT_TRUE(server.richieste.isEmpty());
}

TEST_F(FinestraAggiornamento, UnClicSuUnaRigaMostraLAvanzamentoAQuellaRiga)
{
    apri(kFileMinimo);
    // The click alone moves the current row, with no update running: rows 0 and 1 turn to done,
    // row 2 becomes current and row 3 stays plain.
    QTest::mouseClick(etichetta(2), Qt::LeftButton);
    verificaRiga(0, Stato::Fatta, kNero);
    verificaRiga(1, Stato::Fatta, kNero);
    verificaRiga(2, Stato::Corrente, kBlu);
    verificaRiga(3, Stato::Semplice, kNero);
    EXPECT_EQ(finestra->rigaCorrente(), 2);
}

TEST_F(FinestraAggiornamento, ConfermaRiuscita)
{
    // The one-month file is a complete update only of an archive without later data.
    ASSERT_TRUE(gfTogliDatiSostituiti(archivio.percorso()));
    apri(kFileMinimo);
    QTest::mouseClick(figlio<QPushButton>(QStringLiteral("cmdConferma")), Qt::LeftButton);
    for (int i = 0; i < frmAggiornamentoInternet::kRighe; ++i)
        verificaRiga(i, Stato::Fatta, kNero);
    EXPECT_FALSE(figlio<QWidget>(QStringLiteral("imgInCorso"))->isVisible());
    EXPECT_FALSE(figlio<QLabel>(QStringLiteral("lblInCorso"))->isVisible());
    EXPECT_FALSE(figlio<QLabel>(QStringLiteral("imgErrore"))->isVisible());
    EXPECT_FALSE(figlio<QPushButton>(QStringLiteral("cmdConferma"))->isEnabled());
    EXPECT_EQ(figlio<QPushButton>(QStringLiteral("cmdAnnulla"))->text(), QStringLiteral("Esci"));
    // ASSERT, because the lines below read the second message and would index past the end of a
    // shorter list. The outcome is the last of the two.
    ASSERT_EQ(presentatore->messaggi.size(), 2);
    EXPECT_EQ(presentatore->messaggi[1].titolo, QStringLiteral("Avviso !!!"));
    EXPECT_EQ(presentatore->messaggi[1].testo, QStringLiteral("Aggiornamento terminato con successo."));
    // Counted before and after the second conferma, so a repeated update would show up as a second
    // request.
    EXPECT_EQ(server.richieste.size(), 1);
    // Used once: a second Conferma does nothing.
    finestra->conferma();
    EXPECT_EQ(server.richieste.size(), 1);
}

TEST_F(FinestraAggiornamento, ConfermaFallitaInScritturaSegnaLaRigaInRosso)
{
    // This file has a linking index but no monthly index. Connection and reading, rows 0 to 3,
    // therefore pass, and the first writing step, row 4, is where it stops.
    apri("<Tassi><IndiceRaccordo><D>01/01/2011</D><C>1,373</C></IndiceRaccordo></Tassi>");
    finestra->conferma();
    for (int i = 0; i < 4; ++i)
        verificaRiga(i, Stato::Fatta, kNero);
    // The failed row keeps the size and weight of the current row and changes only its colour from
    // blue to red.
    verificaRiga(4, Stato::Corrente, kRosso);
    verificaRiga(5, Stato::Semplice, kNero);
    verificaRiga(6, Stato::Semplice, kNero);
    auto* inCorso = figlio<QLabel>(QStringLiteral("lblInCorso"));
    EXPECT_TRUE(inCorso->isVisible());
    EXPECT_EQ(inCorso->text(), QStringLiteral("Errore"));
    EXPECT_EQ(inCorso->palette().color(QPalette::WindowText), kRosso);
    EXPECT_TRUE(figlio<QLabel>(QStringLiteral("imgErrore"))->isVisible());
    EXPECT_FALSE(figlio<QWidget>(QStringLiteral("imgInCorso"))->isVisible());
    EXPECT_FALSE(figlio<QPushButton>(QStringLiteral("cmdConferma"))->isEnabled());
    // After a failure the button keeps its first caption; it becomes "Esci" only on success.
    EXPECT_EQ(figlio<QPushButton>(QStringLiteral("cmdAnnulla"))->text(), QStringLiteral("&Annulla"));
    // An update that fails while writing must leave the archive exactly as it was, so the complete
    // dumps are compared.
    EXPECT_EQ(gfDumpCompleto(archivio.percorso()), prima);
}

TEST_F(FinestraAggiornamento, MentreAttendeIlServerLaFinestraNonSiChiudeEIlSegnoGira)
{
    // The server accepts the request and stays mute, so conferma waits until the 1500 ms limit
    // runs out.
    apri({}, RispostaProva::Muta, 1500);
    // The starting values are the failing ones. If the timer never fired during the wait, the
    // expectations below would fail instead of passing by chance.
    bool visibileDurante = false, correnteDurante = false, chiusaDurante = true;
    // At 400 ms the wait is still on, with more than a second left. The callback can run only
    // because conferma keeps the event loop going while it waits.
    QTimer::singleShot(400, [&] {
        visibileDurante = finestra->findChild<QWidget*>(QStringLiteral("imgInCorso"))->isVisible();
        correnteDurante = etichetta(0)->palette().color(QPalette::WindowText) == kBlu;
        // close is attempted in the middle of the wait, and the window must refuse it and stay
        // visible.
        finestra->close();
        chiusaDurante = !finestra->isVisible();
    });
    finestra->conferma();
    EXPECT_TRUE(visibileDurante);
    EXPECT_TRUE(correnteDurante);
    EXPECT_FALSE(chiusaDurante);
    EXPECT_TRUE(finestra->isVisible());
    // The timeout counts as a failure of the connection row, so row 0 ends red and no later row is
    // reached.
    verificaRiga(0, Stato::Corrente, kRosso);
    // Once it is over, closing works.
    finestra->close();
    EXPECT_FALSE(finestra->isVisible());
}

}  // namespace
