// The CSV text of the data services and the rows of one SDMX series in it, offline.

#include "update/OsservazioniSdmx.h"
#include "update/RichiestaServizio.h"
#include "update/TestoCsv.h"

#include <gtest/gtest.h>

namespace {

// Each case pairs a text with the exact rows expected, so a wrong split, a lost empty field or an
// extra blank row fails the comparison.
TEST(TestoCsv, CampiTraVirgoletteRigheEFineRiga)
{
    struct Caso {
        const char* nome;
        QByteArray testo;
        QVector<QStringList> righe;
    };
    // The BOM literal is split in two on purpose: a hex escape takes as many hex digits as follow,
    // so "\xBF" joined to "a,b" would swallow the "a".
    const Caso casi[] = {
        {"semplice", "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}},
        {"CRLF e senza a capo finale", "a,b\r\n1,2", {{"a", "b"}, {"1", "2"}}},
        {"BOM UTF-8", "\xEF\xBB\xBF" "a,b\n", {{"a", "b"}}},
        {"virgola e virgolette raddoppiate tra virgolette", "x,\"base 2015=100, \"\"FOI\"\"\"\n", {{"x", "base 2015=100, \"FOI\""}}},
        {"a capo tra virgolette", "x,\"due\nrighe\"\n", {{"x", "due\nrighe"}}},
        {"campi vuoti", "a,,\n", {{"a", "", ""}}},
        {"righe vuote saltate", "a\n\n\r\nb\n", {{"a"}, {"b"}}},
        {"accenti", "Attività,Città\n", {{QStringLiteral("Attività"), QStringLiteral("Città")}}},
    };
    for (const Caso& c : casi) {
        // Names the failing case in the output. The ASSERT below ends the whole test at the first
        // text that cannot be read.
        SCOPED_TRACE(c.nome);
        QVector<QStringList> righe;
        QString problema;
        ASSERT_TRUE(gfLeggiCsv(c.testo, righe, problema)) << problema.toStdString();
        EXPECT_EQ(righe, c.righe);
    }
}

TEST(TestoCsv, UnTestoTroncatoOMalformatoNonSiLegge)
{
    // In the first text the opening quote is never closed, as in a download cut short. In the
    // second a letter follows the closing quote. Both must be refused with a reason instead of
    // giving guessed rows.
    for (const QByteArray& testo : {QByteArray("a,\"b\n1,2\n"), QByteArray("a,\"b\"c\n")}) {
        QVector<QStringList> righe;
        QString problema;
        EXPECT_FALSE(gfLeggiCsv(testo, righe, problema)) << testo.toStdString();
        EXPECT_FALSE(problema.isEmpty());
    }
}

TEST(OsservazioniSdmx, LaChiaveScegliLaSerieEAmmetteAlternativeEJolly)
{
    // The key positions are matched to FREQ and REF_AREA; the leading KEY column takes no part.
    const QByteArray csv = "KEY,FREQ,REF_AREA,TIME_PERIOD,OBS_VALUE\n"
                           "X,M,IT,2026-01,1.5\n"
                           "X,M,FR,2026-01,2.5\n"
                           "X,Q,DE,2026-01,3.5\n";
    struct Caso {
        const char* chiave;
        int prese;
    };
    // Dots separate the dimensions, "+" lists alternatives and an empty position accepts any
    // value. So ".IT+DE" takes the monthly IT row and the quarterly DE row, 2 of 3, and "." takes
    // all 3.
    for (const Caso& c : {Caso{"M.IT", 1}, Caso{"M.IT+FR", 2}, Caso{".IT+DE", 2}, Caso{".", 3}}) {
        SCOPED_TRACE(c.chiave);
        LetturaSdmx lettura;
        ErroreAggiornamento errore;
        ASSERT_TRUE(gfLeggiSdmxCsv(csv, QString::fromLatin1(c.chiave), {}, lettura, errore));
        EXPECT_EQ(lettura.osservazioni.size(), c.prese);
        // A row that does not match is kept among the discarded ones, so the two lists together
        // must account for the 3 data rows.
        EXPECT_EQ(lettura.osservazioni.size() + lettura.scartate.size(), 3);
    }
}

TEST(OsservazioniSdmx, IValoriSonoDecimaliEsattiColPunto)
{
    // Five rows, of which only the first is usable: the others have a decimal comma, NaN, blanks,
    // and a status outside the accepted list.
    const QByteArray csv = "KEY,FREQ,TIME_PERIOD,OBS_VALUE,OBS_STATUS\n"
                           "X,M,2026-01,104.3,A\n"
                           "X,M,2026-02,\"1,5\",\n"
                           "X,M,2026-03,NaN,\n"
                           "X,M,2026-04,  ,\n"
                           "X,M,2026-05,7,E\n";
    LetturaSdmx lettura;
    ErroreAggiornamento errore;
    ASSERT_TRUE(gfLeggiSdmxCsv(csv, QStringLiteral("M"), {QStringLiteral("A")}, lettura, errore));
    ASSERT_EQ(lettura.osservazioni.size(), 1);
    // The value is held as the fraction 1043/10, not as a binary floating point number, which
    // could not store 104.3 exactly.
    EXPECT_EQ(lettura.osservazioni[0].valore, gfFrazione(1043, 10));
    EXPECT_EQ(lettura.osservazioni[0].riga, 2);
    ASSERT_EQ(lettura.scartate.size(), 4);
    EXPECT_EQ(lettura.scartate[0].motivo, QStringLiteral("valore non numerico \"1,5\""));
    EXPECT_EQ(lettura.scartate[1].motivo, QStringLiteral("valore non numerico \"NaN\""));
    EXPECT_EQ(lettura.scartate[2].motivo, QStringLiteral("valore mancante"));
    // The value 7 is a good number, so this row is discarded for its status alone.
    EXPECT_EQ(lettura.scartate[3].motivo, QStringLiteral("dato non definitivo (OBS_STATUS \"E\")"));
}

TEST(IndirizzoServizio, RadiceConOSenzaBarraENessunaRisalita)
{
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("startPeriod"), QStringLiteral("2026-01"));
    // One expected address for both spellings of the root: the slash is added when missing and not
    // doubled when present.
    const QString atteso = QStringLiteral("https://h.it/SDMXWS/rest/data/IT1,FLUSSO,1.0/M.IT.101?startPeriod=2026-01");
    EXPECT_EQ(gfIndirizzoServizio(QStringLiteral("https://h.it/SDMXWS/rest/"), QStringLiteral("data/IT1,FLUSSO,1.0/M.IT.101"), q)
                  .toString(),
              atteso);
    EXPECT_EQ(gfIndirizzoServizio(QStringLiteral("https://h.it/SDMXWS/rest"), QStringLiteral("data/IT1,FLUSSO,1.0/M.IT.101"), q)
                  .toString(),
              atteso);
    // A setting cannot lead the request elsewhere on the host.
    EXPECT_FALSE(gfIndirizzoServizio(QStringLiteral("https://h.it/rest/"), QStringLiteral("data/../../admin"), q).isValid());
    // "?" and "#" in the resource must stay part of the path and not start a query or a fragment.
    // path() returns decoded text, so they appear here as written.
    EXPECT_EQ(gfIndirizzoServizio(QStringLiteral("https://h.it/rest/"), QStringLiteral("data/a?b#c"), {}).path(),
              QStringLiteral("/rest/data/a?b#c"));
}

}  // namespace
