// Two desks on one shared archive: a change never overwrites unseen another desk's, a
// transaction that loses against another changes nothing, a locked row is waited for and
// then refused, and each desk prints from its own print tables.

#include "ArchivioPostgresProva.h"

#include "app/Avvio.h"
#include "comune/StatoProcesso.h"
#include "archive/DBConnectionMaster.h"
#include "engine/BusinessRoulesManager.h"
#include "print/DatiReport.h"
#include "records/clsIndicePercentuale.h"
#include "records/clsTassoDettaglio.h"

#include <QElapsedTimer>
#include <future>
#include <thread>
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
// This desk (the program's connection) and another one on the same archive.
class DuePostazioni : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(a.valido());
        ASSERT_TRUE(altra.aperta());
    }
    ArchivioPostgresProva a;
    AltraPostazione altra{a};
};
}  // namespace

TEST_F(DuePostazioni, UnaRigaCambiataDallAltraPostazioneNonVieneSovrascrittaSenzaVederla)
{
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

TEST_F(DuePostazioni, UnPeriodoApertoInModificaECambiatoDallAltraPostazioneNonVieneSovrascritto)
{
    const QString tasso = QStringLiteral("SELECT Tasso FROM TassoDettaglio WHERE ID_TassoDettaglio = %1");
    const int id = altra.valore(QStringLiteral("SELECT MIN(ID_TassoDettaglio) FROM TassoDettaglio")).toInt();
    ASSERT_GT(id, 0);
    clsTassoDettaglio periodo;
    periodo.setID_TassoDettaglio(id);
    ASSERT_TRUE(periodo.LetturaPerID_TassoDettaglio());
    const QDate decorrenza = periodo.Decorrenza();

    // The other desk saves a new rate while this desk's window is open; the window then
    // saves a new date with the rate it loaded.
    ASSERT_TRUE(altra.esegui(QStringLiteral("UPDATE TassoDettaglio SET Tasso = 42.5 WHERE ID_TassoDettaglio = ?"), {id}));
    periodo.setDecorrenza(decorrenza.addDays(1));
    EXPECT_FALSE(periodo.SalvaDB(false, false));
    EXPECT_EQ(periodo.NumeroErrore(), RecordRiferimento::kErroreConflitto);
    EXPECT_TRUE(ConnectionManager::istanza().ultimaModificaInConflitto());
    EXPECT_EQ(altra.valore(tasso.arg(id)).toDouble(), 42.5);

    // Loaded again, the entry goes through and keeps the other desk's rate.
    ASSERT_TRUE(periodo.LetturaPerID_TassoDettaglio());
    periodo.setDecorrenza(decorrenza.addDays(1));
    EXPECT_TRUE(periodo.SalvaDB(false, false)) << periodo.DescrizioneErrore().toStdString();
    EXPECT_EQ(altra.valore(tasso.arg(id)).toDouble(), 42.5);
    EXPECT_EQ(altra.valore(QStringLiteral("SELECT Decorrenza FROM TassoDettaglio WHERE ID_TassoDettaglio = %1").arg(id)).toDate(),
              decorrenza.addDays(1));

    // Deleted by the other desk meanwhile: the same refusal, nothing written back.
    ASSERT_TRUE(altra.esegui(QStringLiteral("DELETE FROM TassoDettaglio WHERE ID_TassoDettaglio = ?"), {id}));
    periodo.setTasso(1.25);
    EXPECT_FALSE(periodo.SalvaDB(false, false));
    EXPECT_EQ(periodo.NumeroErrore(), RecordRiferimento::kErroreConflitto);
    EXPECT_FALSE(altra.valore(tasso.arg(id)).isValid());
}

TEST_F(DuePostazioni, DueAggiornamentiInsiemeNonAggiungonoDueVolteLoStessoPeriodo)
{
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

TEST_F(DuePostazioni, UnaRigaBloccataDallAltraPostazioneVieneAttesaPoiRifiutata)
{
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

TEST_F(DuePostazioni, OgniPostazioneStampaLeProprieRighe)
{
    // This desk fills its print of the Costo Vita indices while the other, an older program,
    // prints one row into the archive's own print table.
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
    // Columns by the names the report wrote, not as the server folds them.
    EXPECT_EQ(tabella.colonne, (QStringList{QStringLiteral("Anno"), QStringLiteral("Mese")}));
    // This desk wrote nothing into the archive: its print table holds the other's row only.
    EXPECT_EQ(altra.valore(QStringLiteral("SELECT COUNT(*) FROM Stampa_IndicePercentuale")).toLongLong(), 1);

    // A report only reads: a query that would change the shared archive is refused.
    const QString contatore = QStringLiteral("SELECT last_value FROM indicepercentuale_id_indicepercentuale_seq");
    const qlonglong primaDelReport = altra.valore(contatore).toLongLong();
    EXPECT_FALSE(gfLeggiDatiReport(
        query(QStringLiteral("SELECT nextval('indicepercentuale_id_indicepercentuale_seq') FROM Stampa_IndicePercentuale")), tabella,
        errore));
    EXPECT_EQ(altra.valore(contatore).toLongLong(), primaDelReport);
}

TEST_F(DuePostazioni, LoStessoMeseInseritoInsiemeDaDuePostazioniNonSiDuplica)
{
    // The other desk inserts the month and confirms a moment later, while this desk is
    // storing the same month: its check could not see it yet.
    std::promise<void> inserito;
    std::thread concorrente([this, &inserito] {
        const AltraPostazione b(a);
        b.esegui(QStringLiteral("BEGIN"));
        b.esegui(QStringLiteral("INSERT INTO IndicePercentuale (Anno, Mese, Percentuale, CostoVita, ScalaMobile) "
                                "VALUES (2099, 1, 111.5, TRUE, TRUE)"));
        inserito.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        b.esegui(QStringLiteral("COMMIT"));
    });
    inserito.get_future().wait();
    clsIndicePercentuale mese;
    mese.setAnno(2099);
    mese.setMese(1);
    mese.setPercentuale(222.5);
    const bool salvato = mese.NuovoDB();
    concorrente.join();

    EXPECT_FALSE(salvato);
    EXPECT_EQ(mese.NumeroErrore(), RecordRiferimento::kErroreConflitto);
    EXPECT_TRUE(ConnectionManager::istanza().ultimaModificaInConflitto());
    EXPECT_EQ(altra.valore(QStringLiteral("SELECT COUNT(*) FROM IndicePercentuale WHERE Anno = 2099")).toLongLong(), 1);
    EXPECT_EQ(altra.valore(QStringLiteral("SELECT Percentuale FROM IndicePercentuale WHERE Anno = 2099")).toDouble(), 111.5);
}

TEST_F(DuePostazioni, IlCalcoloSuccessivoVedeITassiCambiatiDallAltraPostazione)
{
    gfAvvioStatoProcesso();
    gStato().giDecimali = 2;
    BusinessRoulesManager motore;
    motore.setSilenzioso(true);
    motore.setScheda(kSchedaInteresseLegale);
    motore.setCapitale(10000);
    motore.setDecorrenza(QDate(2020, 1, 1));
    motore.setScadenza(QDate(2023, 12, 31));
    const auto interesse = [&] {
        gfRileggiArchivioCondiviso();
        EXPECT_TRUE(motore.Elabora());
        return motore.Interesse();
    };
    const double prima = interesse();
    ASSERT_GT(prima, 0);

    // The other desk raises every legal rate by one point.
    ASSERT_TRUE(altra.esegui(QStringLiteral("UPDATE TassoDettaglio SET Tasso = Tasso + 1 WHERE ID_TassoInteresse IN "
                                            "(SELECT ID_TassoInteresse FROM TassoInteresse WHERE TassoLegale)")));
    // Four years at one point more on 10.000: 400 more, give or take the day count.
    EXPECT_NEAR(interesse() - prima, 400.0, 1.0);
}
