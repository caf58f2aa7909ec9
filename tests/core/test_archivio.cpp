/*
 * Exercises the archive layer inside the test process: opening and sharing the connection, silent
 * failures, transactions, moving through and editing recordsets, and reading and writing fields.
 * The archive to open comes from process-wide state, set by the temporary archive or by
 * gfPuntaArchivio, so that step has to come before a DBConnectionMaster is created. Connections
 * are kept in one shared manager, which is why several objects can work on the same one. Where a
 * PresentatoreScript is present it collects the messages meant for the user, letting the tests
 * prove that this layer shows none and leaves that to the start-up code.
 */
#include "app/Avvio.h"
#include "comune/StatoProcesso.h"
#include "comune/Traccia.h"
#include "archive/CampiDB.h"
#include "archive/ConnectionManager.h"
#include "archive/DBConnectionMaster.h"
#include "support/ArchivioTemporaneo.h"
#include "support/PresentatoreScript.h"

#include <gtest/gtest.h>

namespace {
// Returns -1 when the query cannot be opened, so a failure never looks like an empty table. The
// table name is joined to the SQL because a name cannot be bound as a parameter; pass fixed names
// only.
long contaRighe(DBConnectionMaster& db, const QString& tabella)
{
    auto rs = db.OpenRecordset(QStringLiteral("SELECT COUNT(*) AS n FROM ") + tabella);
    return rs->aperto() ? gfCampoLong(rs->Fields(QStringLiteral("n"))) : -1;
}
}  // namespace

TEST(Connessione, DueOggettiCondividonoUnaConnessione)
{
    ArchivioTemporaneo archivio;
    ASSERT_TRUE(archivio.valido());
    DBConnectionMaster a;
    DBConnectionMaster b;
    EXPECT_TRUE(a.connesso());
    // Two objects, one entry in the manager: the second object reuses the connection of the first.
    EXPECT_EQ(ConnectionManager::istanza().count(), 1);
    EXPECT_EQ(a.database().connectionName(), b.database().connectionName());
}

TEST(Connessione, StringaUgualeAMenoDelleMaiuscole)
{
    ArchivioTemporaneo archivio;
    // Creating this object registers the connection that the lookup below has to find.
    DBConnectionMaster a;
    EXPECT_TRUE(ConnectionManager::istanza().GetConnection(gStato().gsConnessioneArchivio.toLower()).has_value());
    // A string that was never registered yields an empty optional.
    EXPECT_FALSE(ConnectionManager::istanza().GetConnection(QStringLiteral("DBQ=altro")).has_value());
}

TEST(Connessione, StringaConPasswordVuota)
{
    // Builds text only, so the path need not exist. An empty password still leaves the PWD= key in
    // place.
    EXPECT_EQ(gfCostruisciConnessione(QStringLiteral("/p/Deltavia.db"), QString()),
              QStringLiteral("DRIVER={Microsoft Access Driver (*.mdb)};UID=;PWD=;DBQ=/p/Deltavia.db;MaxBufferSize=512;PageTimeout=5;"));
}

// The archive layer only says why it could not open the archive; the start-up tells the
// user (1045 / 1046) and ends.
TEST(Connessione, ArchivioMancanteOIllegibileLoDiceAlChiamante)
{
    QTemporaryDir dir;
    const QString mancante = dir.filePath(QStringLiteral("Deltavia.db"));
    QFile nonDb(dir.filePath(QStringLiteral("rotto.db")));
    ASSERT_TRUE(nonDb.open(QIODevice::WriteOnly));
    nonDb.write(QByteArray(4096, 'x'));
    nonDb.close();
    // A missing file, a file that is no database and an empty path must all end in the same error.
    for (const QString& percorso : {mancante, nonDb.fileName(), QString()}) {
        SCOPED_TRACE(percorso.toStdString());
        // A new collector in each round, so that the count of messages starts from zero.
        PresentatoreScript p;
        gfPuntaArchivio(percorso);
        {
            DBConnectionMaster db;
            EXPECT_FALSE(db.connesso());
            EXPECT_EQ(db.erroreConnessione(), ErroreConnessione::NonValidoONonTrovato);
            EXPECT_TRUE(gStato().gbErroreConnessione);
            // After a failed connection the object stays usable: calls report failure, and
            // OpenRecordset still returns a recordset that can be asked whether it is open.
            EXPECT_FALSE(db.BeginTransazione());
            EXPECT_FALSE(db.OpenRecordset(QStringLiteral("SELECT 1"))->aperto());
        }
        // Nothing has been shown up to here; the single message comes from gfApriArchivio below.
        EXPECT_TRUE(p.messaggi.isEmpty());
        EXPECT_FALSE(gfApriArchivio());
        ASSERT_EQ(p.messaggi.size(), 1);
        EXPECT_EQ(p.messaggi[0].testo, QStringLiteral("File dati non valido o non trovato.\nImpossibile continuare."));
        EXPECT_EQ(p.messaggi[0].stile, 16);
        // Opening a database can create the file as a side effect, and an empty archive would then
        // hide the loss of the real one.
        EXPECT_FALSE(QFile::exists(mancante)) << "un archivio mancante non va creato";
    }
    gfChiudiArchivio();
}

// Collects everything traced during good, failing and refused operations, then searches it for the
// password and for the key that precedes it in the connection string.
TEST(Connessione, LaTracciaNonRiceveMaiPasswordNeStringa)
{
    QStringList righe;
    // The receiver holds a reference to righe, so it has to be removed before that list goes out
    // of scope.
    gfImpostaRicevitoreTraccia([&](int, const QString& t, const QString& m) { righe << t << m; });
    const QString segreto = QStringLiteral("Segretissima-42");
    {
        ArchivioTemporaneo archivio;
        gfPuntaArchivio(archivio.percorso(), segreto);
        PresentatoreScript p;
        DBConnectionMaster db;
        // This query and the next statement are meant to fail, because error messages are where
        // SQL or connection details tend to end up.
        db.OpenRecordset(QStringLiteral("SELECT * FROM TabellaCheNonEsiste"));
        db.ExecuteSqlText(QStringLiteral("garbage"));
        // The archive does not exist here, which covers the failed connection as well, again with
        // a password in the string.
        gfPuntaArchivio(archivio.cartella() + QStringLiteral("/manca.db"), segreto);
        DBConnectionMaster fallita;
        EXPECT_FALSE(fallita.connesso());
    }
    gfImpostaRicevitoreTraccia({});
    // With no lines traced the loop would pass without having checked anything.
    ASSERT_FALSE(righe.isEmpty());
    for (const QString& r : righe) {
        EXPECT_FALSE(r.contains(segreto)) << qPrintable(r);
        EXPECT_FALSE(r.contains(QStringLiteral("PWD="))) << qPrintable(r);
    }
}

TEST(Istruzioni, ErroreSilenziosoERecordAggiornati)
{
    ArchivioTemporaneo archivio;
    PresentatoreScript p;
    DBConnectionMaster db;
    EXPECT_TRUE(db.ExecuteSqlText(QStringLiteral("INSERT INTO Intestatario (Nominativo) VALUES (?)"), {QStringLiteral("Studio d'Amico")}));
    EXPECT_TRUE(db.ExecuteSqlText(QStringLiteral("INSERT INTO Intestatario (Nominativo) VALUES (?)"), {QStringLiteral("Altro")}));
    EXPECT_TRUE(db.ExecuteSqlText(QStringLiteral("UPDATE Intestatario SET Cap = ?"), {QStringLiteral("00100")}));
    // The update has no WHERE, so it touches both inserted rows.
    EXPECT_EQ(db.RecordAggiornati(), 2);
    EXPECT_FALSE(db.ExecuteSqlText(QStringLiteral("ALTER TABLE Stampa_Dettaglio ADD COLUMN MessaggioIndiceMinimo VARCHAR(60)")));
    // A failed statement resets the count; otherwise the 2 from the previous update would still be
    // read.
    EXPECT_EQ(db.RecordAggiornati(), 0);
    EXPECT_TRUE(p.messaggi.isEmpty());
    // An apostrophe in a bound value is just data.
    auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Intestatario WHERE Nominativo = ?"), {QStringLiteral("Studio d'Amico")});
    EXPECT_EQ(rs->RecordCount(), 1);
}

TEST(Transazioni, CommitRollbackEDistruzione)
{
    ArchivioTemporaneo archivio;
    PresentatoreScript p;
    // Objects on the same archive share one connection, so this reader would also see rows not yet
    // committed. A count of 0 below therefore proves a rollback, not mere isolation.
    DBConnectionMaster lettore;
    {
        // Commit and rollback without a begun transaction must do nothing.
        DBConnectionMaster mai;
        mai.CommitTransazione();
        mai.RollBackTransazione();
        EXPECT_FALSE(mai.transazioneAperta());
    }
    {
        DBConnectionMaster db;
        ASSERT_TRUE(db.BeginTransazione());
        db.ExecuteSqlText(QStringLiteral("INSERT INTO Intestatario (Nominativo) VALUES ('perso')"));
    }  // destroyed with its transaction open: rolled back
    EXPECT_EQ(contaRighe(lettore, QStringLiteral("Intestatario")), 0);
    {
        DBConnectionMaster db;
        // The guard begins the transaction and, unless conferma() is called, undoes it when
        // destroyed. It is declared after db so that it is destroyed first, while db still exists.
        TransazioneGuard guardia(db);
        db.ExecuteSqlText(QStringLiteral("INSERT INTO Intestatario (Nominativo) VALUES ('annullato')"));
    }
    EXPECT_EQ(contaRighe(lettore, QStringLiteral("Intestatario")), 0);
    {
        DBConnectionMaster db;
        TransazioneGuard guardia(db);
        db.ExecuteSqlText(QStringLiteral("INSERT INTO Intestatario (Nominativo) VALUES ('tenuto')"));
        // Once confirmed, the guard's destructor leaves the row in place, as the count of 1 shows.
        EXPECT_TRUE(guardia.conferma());
    }
    EXPECT_EQ(contaRighe(lettore, QStringLiteral("Intestatario")), 1);
}

TEST(Recordset, AggiungeAggiornaScorreELeggeIlContatore)
{
    ArchivioTemporaneo archivio;
    PresentatoreScript p;
    DBConnectionMaster db;
    // The condition is never true, so the recordset has the table's fields but no rows: a starting
    // point for AddNew that loads no data.
    auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM IndiceRaccordo WHERE 0=1"));
    ASSERT_TRUE(rs->aperto());
    bool vuoto = false;
    gfRecordsetVuoto(*rs, vuoto);
    EXPECT_TRUE(vuoto);
    // Writes three rows dated 2000, 2001 and 2002 with coefficients 1.5, 2.5 and 3.5, which the
    // moves below rely on.
    for (int i = 0; i < 3; ++i) {
        rs->AddNew();
        EXPECT_TRUE(gfAggiornaCampo(rs->Fields(QStringLiteral("Decorrenza")), QDate(2000 + i, 1, 1)));
        EXPECT_TRUE(gfAggiornaCampo(rs->Fields(QStringLiteral("Coefficiente")), 1.5 + i));
        EXPECT_TRUE(gfAggiornaCampo(rs->Fields(QStringLiteral("CostoVita")), true));
        ASSERT_TRUE(rs->Update()) << qPrintable(rs->errore());
        // The key generated by the database can be read straight after Update, without a new
        // query.
        EXPECT_GT(gfCampoLong(rs->Fields(QStringLiteral("ID_IndiceRaccordo"))), 0);
    }
    auto letto = db.OpenRecordset(QStringLiteral("SELECT * FROM IndiceRaccordo ORDER BY Decorrenza"));
    long conta = 0;
    vuoto = false;
    gfContaRecord(*letto, conta, vuoto);
    EXPECT_EQ(conta, 3);
    EXPECT_FALSE(vuoto);
    letto->MoveLast();
    EXPECT_EQ(gfCampoData(letto->Fields(QStringLiteral("Decorrenza"))), QDate(2002, 1, 1));
    letto->MovePrevious();
    // One step back from 2002 is the 2001 row, 1.5 + 1 = 2.5. The field name is in lower case on
    // purpose: the lookup ignores case.
    EXPECT_DOUBLE_EQ(gfCampoDouble(letto->Fields(QStringLiteral("coefficiente"))), 2.5);
    EXPECT_TRUE(gfCampoBooleano(letto->Fields(QStringLiteral("CostoVita"))));
    // Never written by the loop, so an unset flag reads as false.
    EXPECT_FALSE(gfCampoBooleano(letto->Fields(QStringLiteral("ScalaMobile"))));
    // From the second row, the first step reaches the first row and the next one goes past it,
    // which sets BOF.
    letto->MovePrevious();
    letto->MovePrevious();
    EXPECT_TRUE(letto->BOF());
    // Returns to a real record, the one for 2000, since there is no current row to edit before the
    // beginning.
    letto->MoveFirst();
    ASSERT_TRUE(gfAggiornaCampo(letto->Fields(QStringLiteral("Coefficiente")), 9.75));
    ASSERT_TRUE(letto->Update());
    // A separate query shows that the change reached the table and not just the open recordset.
    auto riletto = db.OpenRecordset(QStringLiteral("SELECT Coefficiente FROM IndiceRaccordo WHERE Decorrenza = ?"), {QDate(2000, 1, 1)});
    EXPECT_DOUBLE_EQ(gfCampoDouble(riletto->Fields(QStringLiteral("Coefficiente"))), 9.75);
}

// gfAggiornaCampo returns whether it changed the field, so a false here means "same value
// already", not an error. The readers turn Null or unsuitable content into a neutral value.
TEST(CampiDB, ScritturaSoloSeCambiaELettoriSicuri)
{
    ArchivioTemporaneo archivio;
    PresentatoreScript p;
    DBConnectionMaster db;
    db.ExecuteSqlText(QStringLiteral("INSERT INTO Intestatario (Nominativo, Cap) VALUES ('abc', 'x1')"));
    db.ExecuteSqlText(QStringLiteral("INSERT INTO Stampa_Dettaglio (ID_StampaDettaglio, Decimali) VALUES (1, 5)"));
    auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Intestatario"));
    // An empty string is stored as Null, so clearing 'abc' counts as a change.
    EXPECT_TRUE(gfAggiornaCampo(rs->Fields(QStringLiteral("Nominativo")), QString()));
    EXPECT_TRUE(rs->Fields(QStringLiteral("Nominativo")).isNull());
    // The address is already Null, which an empty string equals, so nothing is written.
    EXPECT_FALSE(gfAggiornaCampo(rs->Fields(QStringLiteral("Indirizzo")), QString()));
    EXPECT_FALSE(gfAggiornaCampo(rs->Fields(QStringLiteral("Cap")), QStringLiteral("x1")));
    EXPECT_TRUE(gfAggiornaCampo(rs->Fields(QStringLiteral("Cap")), QStringLiteral("x2")));
    ASSERT_TRUE(rs->Update());
    // Null reads back as an empty string, so callers need no separate check.
    EXPECT_EQ(gfCampoTesto(rs->Fields(QStringLiteral("Nominativo"))), QString());
    EXPECT_EQ(gfCampoTesto(rs->Fields(QStringLiteral("Cap"))), QStringLiteral("x2"));
    EXPECT_EQ(gfCampoLong(rs->Fields(QStringLiteral("Cap"))), 0) << "testo non numerico";
    EXPECT_EQ(gfCampoLong(rs->Fields(QStringLiteral("Fax"))), 0) << "Null";

    // Stampa_Dettaglio has no key: it can be read but not updated in place.
    auto stampa = db.OpenRecordset(QStringLiteral("SELECT * FROM Stampa_Dettaglio"));
    EXPECT_FALSE(gfAggiornaCampo(stampa->Fields(QStringLiteral("Decimali")), 5));
    EXPECT_TRUE(gfAggiornaCampo(stampa->Fields(QStringLiteral("Decorrenza")), QDate(2001, 1, 1)));
    // Null over Null is no change either.
    EXPECT_FALSE(gfAggiornaCampo(stampa->Fields(QStringLiteral("Scadenza")), QVariant()));
    EXPECT_EQ(gfCampoByte(stampa->Fields(QStringLiteral("Decimali"))), 5);
    EXPECT_DOUBLE_EQ(gfCampoDouble(stampa->Fields(QStringLiteral("Capitale"))), 0.0);
    // A Null date has no neutral value like 0, so it comes back as an invalid QDate that callers
    // have to test.
    EXPECT_FALSE(gfCampoData(stampa->Fields(QStringLiteral("Scadenza"))).isValid());
}
