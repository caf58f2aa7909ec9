// The ready archive against the data files it comes from.

#include "archive/DatiRiferimento.h"
#include "archive/CampiDB.h"
#include "archive/DBConnectionMaster.h"
#include "support/ArchivioTemporaneo.h"
#include "support/PresentatoreScript.h"

#include <QDir>
#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {
// Reads a data file into rows of fields, split by the program's own gfDividiRigaCsv. The heading
// line is dropped and blank lines are skipped, so the size of the result is the number of data
// rows and can be compared with a COUNT(*).
QVector<QStringList> csv(const QString& nome)
{
    QFile f(QDir(QStringLiteral(CORVATTO_DATA_DIR)).filePath(nome));
    // EXPECT and not ASSERT, because gtest's fatal checks need a function that returns void.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << qPrintable(nome);
    QTextStream in(&f);
    in.readLine();
    QVector<QStringList> righe;
    while (!in.atEnd()) {
        const QString r = in.readLine();
        if (!r.trimmed().isEmpty())
            righe << gfDividiRigaCsv(r);
    }
    return righe;
}

// Gives each test an archive filled with the real data. The order of the members matters: the
// archive is built before the message collector and the connection, and destroyed after them.
class ArchivioReale : public ::testing::Test {
protected:
    ArchivioTemporaneo archivio{ArchivioTemporaneo::DatiReali};
    PresentatoreScript presentatore;
    DBConnectionMaster db;

    // Runs a query and returns the first field of its first row as a number. There is no
    // MoveFirst, so it relies on a freshly opened recordset standing on its first row. An error is
    // reported with the engine's text.
    long conta(const QString& sql, const QVariantList& p = {})
    {
        auto rs = db.OpenRecordset(sql, p);
        EXPECT_TRUE(rs->aperto()) << qPrintable(rs->errore());
        return gfCampoLong(rs->Fields(0));
    }
    // Finds a rate type by its description, so the tests do not depend on the ids the archive gave
    // out. It goes through conta because an id, like a count, is one number in one row.
    int idTipo(const QString& descrizione)
    {
        return conta(QStringLiteral("SELECT ID_TassoInteresse FROM TassoInteresse WHERE Descrizione = ?"), {descrizione});
    }
};
}  // namespace

TEST_F(ArchivioReale, IndiciMensiliComeNelFile)
{
    ASSERT_TRUE(archivio.valido());
    const auto righe = csv(QStringLiteral("foi_mensile.csv"));
    // The flags are part of the condition, so a month stored without them is missing from the
    // count.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM IndicePercentuale WHERE CostoVita AND Automatico")), righe.size());
    auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM IndicePercentuale ORDER BY Anno, Mese"));
    rs->MoveFirst();
    EXPECT_EQ(gfCampoLong(rs->Fields(QStringLiteral("Anno"))), 1947);
    EXPECT_EQ(gfCampoByte(rs->Fields(QStringLiteral("Mese"))), 1);
    EXPECT_DOUBLE_EQ(gfCampoDouble(rs->Fields(QStringLiteral("Percentuale"))), 51.68);
    EXPECT_FALSE(gfCampoBooleano(rs->Fields(QStringLiteral("ScalaMobile"))));
    rs->MoveLast();
    // Compares the newest month of the archive with the last line of the file, which holds as long
    // as the file is in date order.
    EXPECT_EQ(gfCampoLong(rs->Fields(QStringLiteral("Anno"))), righe.last()[0].toInt());
    EXPECT_EQ(gfCampoByte(rs->Fields(QStringLiteral("Mese"))), righe.last()[1].toInt());
    EXPECT_DOUBLE_EQ(gfCampoDouble(rs->Fields(QStringLiteral("Percentuale"))), righe.last()[2].toDouble());
    // Every 37th month, against the file.
    for (int i = 0; i < righe.size(); i += 37) {
        // The step of 37 shares no factor with 12, so the sample moves through the calendar. With
        // no gaps in the file, rows 0, 37 and 74 are January 1947, February 1950 and March 1953.
        auto m = db.OpenRecordset(QStringLiteral("SELECT Percentuale FROM IndicePercentuale WHERE Anno = ? AND Mese = ?"),
                                  {righe[i][0].toInt(), righe[i][1].toInt()});
        // Exactly one row means the month is neither lost nor stored twice. The check is fatal
        // because the next line reads that row.
        ASSERT_EQ(m->RecordCount(), 1) << qPrintable(righe[i].join(','));
        EXPECT_DOUBLE_EQ(gfCampoDouble(m->Fields(0)), righe[i][2].toDouble()) << qPrintable(righe[i].join(','));
    }
    // Scala Mobile from January 1957 on.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM IndicePercentuale WHERE ScalaMobile AND Anno < 1957")), 0);
    // With no flagged row before 1957, equal counts mean that the flag is set on every month from
    // 1957 on.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM IndicePercentuale WHERE ScalaMobile")),
              conta(QStringLiteral("SELECT COUNT(*) FROM IndicePercentuale WHERE Anno >= 1957")));
}

TEST_F(ArchivioReale, CoefficientiDiRaccordoSenzaIlFattore1992)
{
    const auto righe = csv(QStringLiteral("foi_raccordi.csv"));
    // One row of the file is left out of the archive, the factor of 1 February 1992, hence the
    // size less one; the next check looks for that date and expects nothing.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM IndiceRaccordo WHERE CostoVita AND ScalaMobile AND Automatico")),
              righe.size() - 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM IndiceRaccordo WHERE Decorrenza = ?"), {QDate(1992, 2, 1)}), 0);
    auto rs = db.OpenRecordset(QStringLiteral("SELECT Coefficiente FROM IndiceRaccordo WHERE Decorrenza = ?"), {QDate(2011, 1, 1)});
    EXPECT_DOUBLE_EQ(gfCampoDouble(rs->Fields(0)), 1.373);
    // Descending order puts the newest date in the first row, where Fields(0) reads it without a
    // MoveLast.
    rs = db.OpenRecordset(QStringLiteral("SELECT Decorrenza FROM IndiceRaccordo ORDER BY Decorrenza DESC"));
    // A fixed date and not one read from the file: when the data gain a later factor, this line
    // has to change with them.
    EXPECT_EQ(gfCampoData(rs->Fields(0)), QDate(2026, 1, 1));
}

TEST_F(ArchivioReale, TassiLegaliAttraversoLaVista)
{
    const auto righe = csv(QStringLiteral("tassi_legali.csv"));
    auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM V_TassoLegale ORDER BY Decorrenza"));
    // Equal counts show that the view neither drops nor doubles a rate. Being fatal, the check
    // also protects the moves to the first and last row below.
    ASSERT_EQ(rs->RecordCount(), righe.size());
    rs->MoveFirst();
    EXPECT_EQ(gfCampoData(rs->Fields(QStringLiteral("Decorrenza"))), QDate(1942, 4, 21));
    EXPECT_DOUBLE_EQ(gfCampoDouble(rs->Fields(QStringLiteral("Tasso"))), 5.0);
    rs->MoveLast();
    EXPECT_EQ(gfCampoData(rs->Fields(QStringLiteral("Decorrenza"))), QDate(2026, 1, 1));
    EXPECT_DOUBLE_EQ(gfCampoDouble(rs->Fields(QStringLiteral("Tasso"))), 1.6);
}

TEST_F(ArchivioReale, TipiDiTassoEPeriodi)
{
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TassoInteresse")), 6);
    // The yields of government bonds: typed by the user, so neither automatic nor filled.
    const int rendimenti = idTipo(DescrizioniTassi::kRendimentiTitoli);
    // Id and flags stand in one condition, so a single wrong flag among those listed turns the
    // count from 1 to 0.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TassoInteresse WHERE ID_TassoInteresse = ? AND RendimentoTitoliStato "
                                   "AND NOT Automatico AND NOT TassoLegale AND NOT TassoFisso AND NOT InteressiMoratori AND "
                                   "NOT IsNascondiTasso"),
                    {rendimenti}),
              1);
    // Together with the check above, this makes the bond yields the one type that carries the
    // flag.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TassoInteresse WHERE RendimentoTitoliStato")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TassoDettaglio WHERE ID_TassoInteresse = ?"), {rendimenti}), 0);
    const int fisso = idTipo(DescrizioniTassi::kFisso);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TassoInteresse WHERE TassoFisso AND ID_TassoInteresse = ?"), {fisso}), 1);
    // The fixed rate has a row among the types but no dated periods.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TassoDettaglio WHERE ID_TassoInteresse = ?"), {fisso}), 0);

    const auto semestri = csv(QStringLiteral("tassi_bce_231.csv"));
    const int moratori = idTipo(DescrizioniTassi::kMoratori);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TassoDettaglio WHERE ID_TassoInteresse = ?"), {moratori}), semestri.size());
    // Read through a recordset of its own because conta would turn the date into a number.
    auto primo = db.OpenRecordset(QStringLiteral("SELECT MIN(Decorrenza) FROM TassoDettaglio WHERE ID_TassoInteresse = ?"), {moratori});
    EXPECT_EQ(gfCampoData(primo->Fields(0)), QDate(2002, 7, 1));

    const int nascosto = idTipo(DescrizioniTassi::kMoratoriNascosto);
    // This type is marked both automatic and hidden, and is told apart from the visible
    // late-payment rate by its description.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TassoInteresse WHERE ID_TassoInteresse = ? AND Automatico AND "
                                   "InteressiMoratori AND IsNascondiTasso AND NOT TassoLegale AND NOT PrimeRate AND "
                                   "NOT TassoSconto AND NOT TassoFisso"),
                    {nascosto}),
              1);
    auto rs = db.OpenRecordset(QStringLiteral("SELECT Decorrenza, Tasso FROM TassoDettaglio WHERE ID_TassoInteresse = ? ORDER BY Decorrenza"),
                               {nascosto});
    rs->MoveFirst();
    // The hidden series starts on 1 January 2013 at 8.75, more than ten years after the visible
    // one, whose first period is 1 July 2002.
    EXPECT_EQ(gfCampoData(rs->Fields(0)), QDate(2013, 1, 1));
    EXPECT_DOUBLE_EQ(gfCampoDouble(rs->Fields(1)), 8.75);
    rs->MoveLast();
    EXPECT_EQ(gfCampoData(rs->Fields(0)), QDate(2026, 7, 1));
    EXPECT_DOUBLE_EQ(gfCampoDouble(rs->Fields(1)), 10.40);

    const int bce = idTipo(DescrizioniTassi::kBce);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TassoDettaglio WHERE ID_TassoInteresse = ?"), {bce}),
              csv(QStringLiteral("tassi_bce_mro.csv")).size());
}

TEST(DatiRiferimento, NonSovrascriveUnArchivioEsistenteEFileRottiNonLascianoNulla)
{
    QTemporaryDir dir;
    const QString percorso = dir.filePath(QStringLiteral("Deltavia.db"));
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The content is not a database at all: the mere presence of a file at the path has to stop
    // the creation.
    f.write("dati dell'utente");
    f.close();
    EXPECT_FALSE(gfCreaArchivioDiRiferimento(QStringLiteral(CORVATTO_DATA_DIR), percorso).ok);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Byte for byte the same, so the refusal came before anything was written.
    EXPECT_EQ(f.readAll(), QByteArray("dati dell'utente"));
    f.close();

    // The broken set is built in a folder of its own, leaving the real data files untouched. All
    // five are copied, so the line added below is the one difference from a good set.
    QTemporaryDir datiRotti;
    for (const char* nome : {"foi_mensile.csv", "foi_raccordi.csv", "tassi_legali.csv", "tassi_bce_231.csv", "tassi_bce_mro.csv"})
        QFile::copy(QDir(QStringLiteral(CORVATTO_DATA_DIR)).filePath(QString::fromLatin1(nome)),
                    datiRotti.filePath(QString::fromLatin1(nome)));
    QFile rotto(datiRotti.filePath(QStringLiteral("tassi_legali.csv")));
    // QFile::copy carries the permissions over, and a copy of a read-only source could not be
    // opened for appending.
    QFile::setPermissions(rotto.fileName(), QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(rotto.open(QIODevice::Append));
    // Neither the date nor the rate can be read. The line stands last, after rows that are good.
    rotto.write("32/13/2030,abc\n");
    rotto.close();
    const QString nuovo = dir.filePath(QStringLiteral("nuovo.db"));
    const auto esito = gfCreaArchivioDiRiferimento(datiRotti.path(), nuovo);
    EXPECT_FALSE(esito.ok);
    EXPECT_FALSE(esito.errore.isEmpty());
    // A half-filled file left here would block the next attempt, since an existing archive is
    // refused.
    EXPECT_FALSE(QFile::exists(nuovo));
}

TEST(DatiRiferimento, RigheCsvConVirgolette)
{
    // The comma inside the quotes does not split and the doubled quote becomes one, so the line
    // gives three fields, the last being a, b"c.
    EXPECT_EQ(gfDividiRigaCsv(QStringLiteral("01/01/1967,1.274,\"a, b\"\"c\"")),
              (QStringList{QStringLiteral("01/01/1967"), QStringLiteral("1.274"), QStringLiteral("a, b\"c")}));
}
