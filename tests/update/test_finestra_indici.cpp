// How current the indices are, as the user sees it: the main window's status bar, and the
// window "Aggiornamento indici ISTAT" running the update against a real HTTP server.

#include "ServerHttpProva.h"

#include "support/ArchivioTemporaneo.h"
#include "support/PresentatoreScript.h"
#include "ui/main/frmMain.h"
#include "update/frmAggiornamentoIndici.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// With CORVATTO_SCHERMATE set, a picture of the window goes there (to look at by eye).
void schermata(QWidget& finestra, const QString& nome)
{
    const QString cartella = qEnvironmentVariable("CORVATTO_SCHERMATE");
    if (cartella.isEmpty())
        return;
    // Lets pending layout and paint events run first, so that the picture shows the window in its
    // final state.
    QApplication::processEvents();
    finestra.grab().save(cartella + QLatin1Char('/') + nome + QStringLiteral(".png"), "PNG");
}

// The address the update is expected to ask for: the /rest/ root, "data/", then the flow and key
// given in SetUp, and the first month wanted. A change to those settings must be repeated here or
// the server has no answer for the request.
const QString kPercorsoIstat =
    QStringLiteral("/rest/data/IT1,169_748_DF_DCSP_FOI1B2025_1,1.0/M.IT.101.4.00ST?startPeriod=2026-01");

QByteArray servizio(const QString& nome)
{
    // The folder macro is joined to "/" at compile time, so the build must define it as a quoted
    // string. A file that cannot be opened gives an empty body, which shows up later as a wrong
    // report.
    QFile f(QStringLiteral(CORVATTO_SERVIZI_DIR "/") + nome);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Old: the month two months after the last index month is already past.
bool vecchio(const QDate& ultimoMese)
{
    const QDate oggi = QDate::currentDate();
    // Compares first days of months, so `ultimoMese` must be the first of its month. For September
    // 2026 the limit is 1 November, and the index counts as old from 1 December 2026.
    return ultimoMese.addMonths(2) < QDate(oggi.year(), oggi.month(), 1);
}

// Each test gets its own archive copy, presenter, server and settings. The windows are locals of
// the tests, so they are gone before these members are destroyed.
class FinestraIndici : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(archivio.valido());
        presentatore = std::make_unique<PresentatoreScript>();
        // Points the service root at the local test server, so the update never leaves the
        // machine.
        impostazioni.istatIndirizzo = server.url(QStringLiteral("/rest/")).toString();
        impostazioni.istatFlusso = QStringLiteral("IT1,169_748_DF_DCSP_FOI1B2025_1,1.0");
        impostazioni.istatChiave = QStringLiteral("M.IT.101.4.00ST");
        impostazioni.istatBase = 2025;
        // Observations with another status are not taken as final.
        impostazioni.istatStatiDefinitivi = {QStringLiteral("A")};
        impostazioni.bceTipoTasso = QStringLiteral("BCE - Rifinanziamento principale");
        impostazioni.timeoutAggiornamentoMs = 10000;
    }

    ArchivioTemporaneo archivio{ArchivioTemporaneo::DatiReali};
    std::unique_ptr<PresentatoreScript> presentatore;
    ServerHttpProva server;
    Impostazioni impostazioni;
};

TEST_F(FinestraIndici, LaBarraDiStatoDiceLUltimoMeseEAvvisaQuandoEVecchio)
{
    frmMain finestra(impostazioni);
    finestra.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&finestra));
    QLabel* pannello = finestra.findChild<QLabel*>(QStringLiteral("pnlIndici"));
    ASSERT_NE(pannello, nullptr);
    EXPECT_EQ(pannello->text(), QStringLiteral("Indici ISTAT a: Settembre 2026"));
    // The red style must appear exactly when the month is old. The expected value is worked out
    // from today's date, so the test holds whatever day it runs.
    EXPECT_EQ(pannello->styleSheet().contains(QStringLiteral("#c00000")), vecchio(QDate(2026, 9, 1)));
    schermata(finestra, QStringLiteral("barra_stato_indici"));
    // The window that brings them up to date is one menu away.
    const QAction* voce = finestra.findChild<QAction*>(QStringLiteral("mnuAggiornamentoIndici"));
    ASSERT_NE(voce, nullptr);
    EXPECT_EQ(voce->text(), QStringLiteral("  Aggiornamento indici &ISTAT"));
    EXPECT_TRUE(voce->isEnabled());

    // Indices entered elsewhere show when the panel is read again.
    ASSERT_TRUE(archivio.esegui(QStringLiteral("INSERT INTO IndicePercentuale (Anno, Mese, Percentuale, CostoVita, ScalaMobile, "
                                               "Automatico) VALUES (2026, 10, 104.5, 1, 1, 1), (2026, 11, 104.4, 1, 1, 1)")));
    // The rows were inserted straight into the archive, behind the window's back, so the panel has
    // to be told to read it again.
    finestra.aggiornaStatoIndici();
    EXPECT_EQ(pannello->text(), QStringLiteral("Indici ISTAT a: Novembre 2026"));
    EXPECT_EQ(pannello->styleSheet().contains(QStringLiteral("#c00000")), vecchio(QDate(2026, 11, 1)));
}

TEST_F(FinestraIndici, F1ApreLaGuidaDellAggiornamento)
{
    frmAggiornamentoIndici finestra(impostazioni);
    finestra.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&finestra));
    QTest::keyClick(&finestra, Qt::Key_F1);
    // The presenter records the help request instead of opening the help, and ASSERT guards the
    // read of its first entry.
    ASSERT_EQ(presentatore->guide.size(), 1);
    EXPECT_EQ(presentatore->guide[0], 1400);
}

TEST_F(FinestraIndici, IlBottoneAggiornaEMostraIlResoconto)
{
    // The answer must be in place before the click, because the click runs the whole update and
    // the report is read right after it.
    server.imposta(kPercorsoIstat, {200, servizio(QStringLiteral("istat_ott_nov_2026.csv"))});
    frmAggiornamentoIndici finestra(impostazioni);
    finestra.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&finestra));
    EXPECT_EQ(finestra.statoIndici()->text(), QStringLiteral("Indici ISTAT a: Settembre 2026"));
    QTest::mouseClick(finestra.bottoneIstat(), Qt::LeftButton);
    const QString rapporto = finestra.rapporto()->toPlainText();
    // The counts fit a request from January 2026: January to September are the 9 months already
    // stored, October and November the 2 new ones.
    EXPECT_TRUE(rapporto.startsWith(QStringLiteral("Indici ISTAT: 2 aggiunti, 9 già in archivio"))) << rapporto.toStdString();
    // A row of another series is left out and named in the report with its line and month, while
    // the rest of the update still goes through. The text is cut at MEASURE, so the test does not
    // depend on the remaining wording.
    EXPECT_TRUE(rapporto.contains(QStringLiteral("riga 13 (2026-10): serie diversa da quella richiesta (MEASURE")));
    // The label follows the update without the window being reopened.
    EXPECT_EQ(finestra.statoIndici()->text(), QStringLiteral("Indici ISTAT a: Novembre 2026"));
    // A successful update speaks only through the report; no message box is raised.
    EXPECT_TRUE(presentatore->messaggi.isEmpty());
    schermata(finestra, QStringLiteral("aggiornamento_indici"));
}

TEST_F(FinestraIndici, UnGuastoSiVedeNelMessaggioENelResoconto)
{
    // An HTTP error with an empty body, so the message can come only from the status code.
    server.imposta(kPercorsoIstat, {429, ""});
    frmAggiornamentoIndici finestra(impostazioni);
    finestra.show();
    QTest::mouseClick(finestra.bottoneIstat(), Qt::LeftButton);
    ASSERT_EQ(presentatore->messaggi.size(), 1);
    EXPECT_EQ(presentatore->messaggi[0].stile, vbCritical);
    // The code opens the message as its number and is repeated in the sentence. Only the beginning
    // is compared.
    EXPECT_TRUE(presentatore->messaggi[0].testo.startsWith(QStringLiteral("429: Il server di aggiornamento ha risposto con il codice 429")));
    EXPECT_TRUE(finestra.rapporto()->toPlainText().startsWith(
        QStringLiteral("Indici ISTAT: aggiornamento non riuscito, l'archivio è rimasto com'era.")));
    // Nothing was written, so the label must still name the month it had before.
    EXPECT_EQ(finestra.statoIndici()->text(), QStringLiteral("Indici ISTAT a: Settembre 2026"));
}

}  // namespace
