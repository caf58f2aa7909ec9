// The everyday ISTAT calculations printed: their table into Stampa_Tabella, rendered by
// rptTabella.rpt to a real PDF and read back as text.
#include "SupportoStampa.h"
#include "archive/DBConnectionMaster.h"
#include "engine/FonteDatiMemoria.h"
#include "print/StampaTabellaEsportazione.h"
#include "print/TabelleCalcoliIstat.h"
#include "support/ArchivioTemporaneo.h"
#include "support/DatiInMemoria.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Loads the real index data, computes the updated rent and turns it into the table that both tests
// print. It uses EXPECT because gtest's ASSERT macros need a function returning void, so after a
// failure it still returns a table.
TabellaEsportazione canoneTardivo()
{
    FonteDatiMemoria fonte;
    EXPECT_TRUE(gfCaricaDatiReali(fonte));
    IndiciFoi indici(fonte);
    // The share of 3/4 is what separates the last two figures of each printed period: a change of
    // 7,8 % counts for 7,8 x 3/4 = 5,850.
    const RichiestaCanone richiesta{Esatto(1000), QDate(2022, 6, 1), gfFrazione(3, 4), false, QDate(2025, 7, 15), 2};
    RisultatoCanone r;
    QString errore;
    EXPECT_TRUE(gfAggiornaCanone(indici, richiesta, r, errore)) << qPrintable(errore);
    return gfTabellaCanone(fonte, richiesta, r);
}

// Returns -1 when the recordset does not open, so a table that cannot be read is not taken for one
// with no rows.
int righeStampa()
{
    DBConnectionMaster db{DBConnectionMaster::TabelleDiStampa{}};
    auto rs = db.OpenRecordset(QStringLiteral("SELECT Riga FROM Stampa_Tabella"));
    return rs->aperto() ? rs->RecordCount() : -1;
}

}  // namespace

// The table is first stored in the archive and then rendered by the report; only the title is
// handed over directly, as a formula.
TEST(StampaCalcoliIstat, CanoneTardivoInPdf)
{
    ArchivioTemporaneo archivio;   // Stampa_Tabella is made on first use
    ASSERT_TRUE(archivio.valido());
    const TabellaEsportazione t = canoneTardivo();
    QString errore;
    ASSERT_TRUE(gfRiempiStampaTabella(t, errore)) << qPrintable(errore);
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(QStringLiteral("canone.pdf"));
    ErroreReport erroreReport;
    ASSERT_TRUE(reportInPdf(QStringLiteral("rptTabella.rpt"), {{QStringLiteral("Titolo"), t.titolo}}, file, &erroreReport))
        << qPrintable(erroreReport.testo);
    // A copy to look at when CORVATTO_PDF_PROVA names a folder.
    if (const QString cartella = qEnvironmentVariable("CORVATTO_PDF_PROVA"); !cartella.isEmpty())
        QFile::copy(file, QDir(cartella).filePath(QStringLiteral("rptTabella.pdf")));
    const QString testo = testoPdf(file);
    // Runs of blanks are collapsed so that column spacing does not matter. Looking up a string in
    // this list compares it with a whole line, so the figures of a period must stand together in
    // order, with nothing else on the line.
    QStringList righe;
    for (const QString& r : testo.split(QLatin1Char('\n')))
        righe << r.simplified();
    EXPECT_TRUE(testo.contains(QStringLiteral("Aggiornamento ISTAT del canone")));
    // 1.000 rises by three quarters of the 16,1 % ISTAT change, that is by 12,075 %, which gives
    // 1.120,75.
    EXPECT_TRUE(righe.contains(QStringLiteral("Nuovo canone € 1.120,75"))) << qPrintable(testo);
    EXPECT_TRUE(righe.contains(QStringLiteral("Variazione ISTAT 16,1 %"))) << qPrintable(testo);
    // The four yearly periods, each with its indices and its change.
    EXPECT_TRUE(righe.contains(QStringLiteral("Giugno 2021 Giugno 2022 103,8 111,9 1,000 7,8 5,850"))) << qPrintable(testo);
    // 121,3 / 119,5 is 1,0151, printed as 1,5 %, and three quarters of that is 1,125.
    EXPECT_TRUE(righe.contains(QStringLiteral("Giugno 2024 Giugno 2025 119,5 121,3 1,000 1,5 1,125"))) << qPrintable(testo);
}

TEST(StampaCalcoliIstat, UnaNuovaStampaSostituisceLaPrecedente)
{
    ArchivioTemporaneo archivio;
    const TabellaEsportazione t = canoneTardivo();
    QString errore;
    ASSERT_TRUE(gfRiempiStampaTabella(t, errore));
    // The second fill uses the same table on the same archive. If it added to the first instead of
    // replacing it, the row count would double and the check below would fail.
    ASSERT_TRUE(gfRiempiStampaTabella(t, errore));
    // header + 4 periods + notes, once
    EXPECT_EQ(righeStampa(), 1 + t.righe.size() + t.note.size());
}
