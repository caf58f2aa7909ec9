// Two desks on one shared archive: a change never overwrites unseen another desk's, a
// transaction that loses against another changes nothing, a locked row is waited for and
// then refused, and each desk prints from its own print tables.

#include "ArchivioPostgresProva.h"

#include "archive/DBConnectionMaster.h"
#include "print/DatiReport.h"
#include "records/clsIndicePercentuale.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {
QueryReport query(const QString& sql)
{
    QueryReport q;
    q.nome = QStringLiteral("prova");
    q.sql = sql;
    return q;
}

const QString kGennaio2000 = QStringLiteral("SELECT * FROM IndicePercentuale WHERE Anno = 2000 AND Mese = 1");
const QString kPercentualeGennaio2000 = QStringLiteral("SELECT Percentuale FROM IndicePercentuale WHERE Anno = 2000 AND Mese = 1");
}  // namespace

TEST(DuePostazioni, UnaRigaCambiataDallAltraPostazioneNonVieneSovrascrittaSenzaVederla)
{
    ArchivioPostgresProva a;
    ASSERT_TRUE(a.valido());
    const AltraPostazione altra(a);
    ASSERT_TRUE(altra.aperta());
    DBConnectionMaster db;

    auto rs = db.OpenRecordset(kGennaio2000);
    ASSERT_EQ(rs->RecordCount(), 1);
    // The other desk changes the same month after this one read it.
    ASSERT_TRUE(altra.esegui(QStringLiteral("UPDATE IndicePercentuale SET Percentuale = 150.5 WHERE Anno = 2000 AND Mese = 1")));
    rs->Fields(QStringLiteral("Percentuale")).impostaValore(200.25);
    EXPECT_FALSE(rs->Update());
    EXPECT_TRUE(rs->inConflitto());
    EXPECT_EQ(altra.valore(kPercentualeGennaio2000).toDouble(), 150.5);

    // Read again, the change goes through.
    rs = db.OpenRecordset(kGennaio2000);
    rs->Fields(QStringLiteral("Percentuale")).impostaValore(200.25);
    EXPECT_TRUE(rs->Update()) << rs->errore().toStdString();
    EXPECT_FALSE(rs->inConflitto());
    EXPECT_EQ(altra.valore(kPercentualeGennaio2000).toDouble(), 200.25);
}

TEST(DuePostazioni, DueAggiornamentiInsiemeNonAggiungonoDueVolteLoStessoPeriodo)
{
    ArchivioPostgresProva a;
    ASSERT_TRUE(a.valido());
    const AltraPostazione altra(a);
    ASSERT_TRUE(altra.aperta());
    DBConnectionMaster db;
    const QString ultimo = QStringLiteral("SELECT MAX(Decorrenza) FROM TassoDettaglio WHERE ID_TassoInteresse = 1");
    const QString nuovo = QStringLiteral("INSERT INTO TassoDettaglio (ID_TassoInteresse, Decorrenza, Tasso, Automatico) "
                                         "SELECT 1, MAX(Decorrenza) + 365, 9.5, TRUE FROM TassoDettaglio WHERE ID_TassoInteresse = 1");
    const QVariant primaDecorrenza = altra.valore(ultimo);
    const qlonglong periodi = altra.valore(QStringLiteral("SELECT COUNT(*) FROM TassoDettaglio")).toLongLong();

    // Both desks read the last period and add the next one, as an update of the rates does.
    TransazioneGuard transazione(db);
    ASSERT_TRUE(transazione.iniziata());
    ASSERT_TRUE(db.OpenRecordset(ultimo)->aperto());
    ASSERT_TRUE(altra.esegui(QStringLiteral("BEGIN ISOLATION LEVEL SERIALIZABLE")));
    ASSERT_TRUE(altra.valore(ultimo).isValid());
    ASSERT_TRUE(altra.esegui(nuovo));
    const bool inseritoQui = db.ExecuteSqlText(nuovo);
    ASSERT_TRUE(altra.esegui(QStringLiteral("COMMIT")));
    EXPECT_FALSE(inseritoQui && transazione.conferma());
    EXPECT_TRUE(db.inConflitto());

    // One new period, the other desk's; this desk's change left nothing behind.
    EXPECT_EQ(altra.valore(QStringLiteral("SELECT COUNT(*) FROM TassoDettaglio")).toLongLong(), periodi + 1);
    EXPECT_EQ(altra.valore(ultimo).toDate(), primaDecorrenza.toDate().addDays(365));
}

TEST(DuePostazioni, UnaRigaBloccataDallAltraPostazioneVieneAttesaPoiRifiutata)
{
    ArchivioPostgresProva a;
    ASSERT_TRUE(a.valido());
    const AltraPostazione altra(a);
    ASSERT_TRUE(altra.aperta());
    DBConnectionMaster db;
    const double prima = altra.valore(kPercentualeGennaio2000).toDouble();
    ASSERT_TRUE(altra.esegui(QStringLiteral("BEGIN")));
    ASSERT_TRUE(altra.esegui(QStringLiteral("UPDATE IndicePercentuale SET Percentuale = 1 WHERE Anno = 2000 AND Mese = 1")));

    QElapsedTimer attesa;
    attesa.start();
    EXPECT_FALSE(db.ExecuteSqlText(QStringLiteral("UPDATE IndicePercentuale SET Percentuale = 2 WHERE Anno = 2000 AND Mese = 1")));
    EXPECT_TRUE(db.archivioInUso());
    EXPECT_GE(attesa.elapsed(), kAttesaArchivioBloccatoMs - 100);

    ASSERT_TRUE(altra.esegui(QStringLiteral("ROLLBACK")));
    EXPECT_EQ(altra.valore(kPercentualeGennaio2000).toDouble(), prima);
    // Once the other desk is done, the change goes through.
    EXPECT_TRUE(db.ExecuteSqlText(QStringLiteral("UPDATE IndicePercentuale SET Percentuale = 2 WHERE Anno = 2000 AND Mese = 1")));
}

TEST(DuePostazioni, OgniPostazioneStampaLeProprieRighe)
{
    ArchivioPostgresProva a;
    ASSERT_TRUE(a.valido());
    const AltraPostazione altra(a);
    ASSERT_TRUE(altra.aperta());

    // This desk fills its print of the Costo Vita indices while the other prints one row.
    clsIndicePercentuale indici;
    ASSERT_TRUE(indici.InserisciPerStampa(1));
    ASSERT_TRUE(altra.esegui(QStringLiteral("DELETE FROM Stampa_IndicePercentuale")));
    ASSERT_TRUE(altra.esegui(QStringLiteral("INSERT INTO Stampa_IndicePercentuale (Anno, Mese, Percentuale) VALUES (1800, 1, 1)")));

    TabellaReport tabella;
    QString errore;
    ASSERT_TRUE(gfLeggiDatiReport(query(QStringLiteral("SELECT Anno, Mese FROM Stampa_IndicePercentuale ORDER BY Anno")),
                                  tabella, errore))
        << errore.toStdString();
    const qlonglong mesi = altra.valore(QStringLiteral("SELECT COUNT(*) FROM IndicePercentuale WHERE CostoVita")).toLongLong();
    EXPECT_EQ(tabella.righe.size(), mesi);
    ASSERT_FALSE(tabella.righe.isEmpty());
    EXPECT_EQ(tabella.righe.first().first().toInt(), 1947);
    EXPECT_EQ(altra.valore(QStringLiteral("SELECT COUNT(*) FROM Stampa_IndicePercentuale")).toLongLong(), 1);
    // The shared print table stays empty: nothing of either desk is left there.
    EXPECT_EQ(altra.valore(QStringLiteral("SELECT COUNT(*) FROM public.Stampa_IndicePercentuale")).toLongLong(), 0);

    // A report only reads: a query that would change the shared archive is refused.
    const QString contatore = QStringLiteral("SELECT last_value FROM indicepercentuale_id_indicepercentuale_seq");
    const qlonglong primaDelReport = altra.valore(contatore).toLongLong();
    EXPECT_FALSE(gfLeggiDatiReport(
        query(QStringLiteral("SELECT nextval('indicepercentuale_id_indicepercentuale_seq') FROM Stampa_IndicePercentuale")), tabella,
        errore));
    EXPECT_EQ(altra.valore(contatore).toLongLong(), primaDelReport);
    DBConnectionMaster db;
    EXPECT_TRUE(db.ExecuteSqlText(QStringLiteral("DELETE FROM Stampa_IndicePercentuale")));
}
