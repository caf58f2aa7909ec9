// The archive layer on a firm's PostgreSQL archive: creation with the ready data, the
// refusals of the creating command, values read back as written, the structure upgrade.

#include "ArchivioPostgresProva.h"

#include "comune/Helpers.h"
#include "comune/Presentatore.h"
#include "comune/StatoProcesso.h"
#include "archive/DBConnectionMaster.h"
#include "archive/StrutturaArchivio.h"
#include "dati/ArchivioPratiche.h"
#include "support/ArchivioTemporaneo.h"
#include "support/RigheArchivio.h"

#include <QProcess>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// What a finished command left behind. The -1 marks a crash and cannot be mistaken for the codes
// 0, 1 and 2 that the tests expect.
struct Uscita {
    int codice = -1;
    QString testo;
    QString errori;
};

// Runs the real command as a separate process, with the data folder as its first argument and the
// caller's arguments after it. It blocks for at most 120000 ms, that is two minutes.
Uscita creaArchivio(const QStringList& argomenti)
{
    QProcess p;
    p.start(QStringLiteral(CORVATTO_TOOLS_DIR "/corvatto-crea-archivio"), QStringList{QStringLiteral(CORVATTO_DATA_DIR)} + argomenti);
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// Returns -1 when the query fails, which keeps a missing table apart from an empty one, whose
// count is 0. The name is joined into the text because SQL takes no bound parameter for a table,
// so pass fixed names only.
qlonglong conta(QSqlDatabase db, const QString& tabella)
{
    QSqlQuery q(db);
    return q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + tabella) && q.next() ? q.value(0).toLongLong() : -1;
}

// Rows of each reference table of the SQLite ready archive, built from the same files.
QMap<QString, qlonglong> righeDiRiferimento()
{
    // Opening this archive moves the process state to the SQLite file, which is why
    // DBConnectionMaster below needs no argument. A caller working on PostgreSQL has to call
    // punta() again afterwards.
    ArchivioTemporaneo sqlite(ArchivioTemporaneo::DatiReali);
    DBConnectionMaster db;
    QMap<QString, qlonglong> righe;
    for (const char* t : {"IndicePercentuale", "IndiceRaccordo", "TassoInteresse", "TassoDettaglio"})
        righe.insert(QString::fromLatin1(t), conta(db.database(), QString::fromLatin1(t)));
    return righe;
}

// The upgrade as the program runs it at start-up: wanted before, done, not wanted after.
void aggiornaStruttura()
{
    // A failed ASSERT leaves only this function, not the test that called it, so callers wrap the
    // call in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(CotrollaModificaStruttura());
    EXPECT_TRUE(gStato().gbModificaStruttura);
    ASSERT_TRUE(AggiornaStrutturaArchivio());
    gfChiudiArchivio();
    // Lowered by hand after the upgrade, so that a raised flag at the end can only come from the
    // second check.
    gStato().gbModificaStruttura = false;
    ASSERT_TRUE(CotrollaModificaStruttura());
    EXPECT_FALSE(gStato().gbModificaStruttura);
}

}  // namespace

TEST(ArchivioPostgres, IlComandoCreaLArchivioConIDatiProntiEPoiRifiutaDiToccarlo)
{
    ArchivioPostgresProva vuoto(ArchivioPostgresProva::SenzaTabelle);
    ASSERT_TRUE(vuoto.valido());
    const QMap<QString, qlonglong> attese = righeDiRiferimento();
    // Keeps the later comparison meaningful: two archives with empty or unreadable index tables
    // would also have equal counts.
    ASSERT_GT(attese.value(QStringLiteral("IndicePercentuale")), 900);

    Uscita u = creaArchivio({QStringLiteral("--postgresql"), vuoto.conninfo()});
    ASSERT_EQ(u.codice, 0) << u.errori.toStdString();
    EXPECT_TRUE(u.testo.contains(QStringLiteral("Archivio creato: ") + vuoto.archivio().descrizione())) << u.testo.toStdString();

    // Brings the process state back from the SQLite file, where righeDiRiferimento() had moved it,
    // to the database just filled.
    vuoto.punta();
    // Opens a connection object at each call, so the second use counts the tables again after the
    // refused run. It walks the keys of the expected map, hence both maps hold the same tables and
    // differ only if a count does.
    const auto righe = [&] {
        DBConnectionMaster db;
        QMap<QString, qlonglong> r;
        for (auto it = attese.cbegin(); it != attese.cend(); ++it)
            r.insert(it.key(), conta(db.database(), it.key()));
        return r;
    };
    EXPECT_EQ(righe(), attese);
    gfChiudiArchivio();

    // Run again on the same database: refused, with the reason, and nothing changed.
    u = creaArchivio({QStringLiteral("--postgresql"), vuoto.conninfo()});
    // Code 1 is a refusal that came from the database; a connection line that cannot be accepted
    // gives 2, as in RigheDiConnessioneRifiutate.
    EXPECT_EQ(u.codice, 1);
    EXPECT_TRUE(u.errori.contains(QStringLiteral("contiene già le tabelle dell'archivio"))) << u.errori.toStdString();
    vuoto.punta();
    EXPECT_EQ(righe(), attese);
}

TEST(ArchivioPostgres, UnDatabaseConAncheUnaSolaTabellaDellArchivioRestaComEra)
{
    ArchivioPostgresProva db(ArchivioPostgresProva::SenzaTabelle);
    ASSERT_TRUE(db.valido());
    ASSERT_TRUE(db.esegui(QStringLiteral("CREATE TABLE Pratica (Nome TEXT)")));
    const Uscita u = creaArchivio({QStringLiteral("--postgresql"), db.conninfo()});
    EXPECT_EQ(u.codice, 1);
    // PostgreSQL folds unquoted names to lower case, so the table created as Pratica is reported
    // as pratica.
    EXPECT_TRUE(u.errori.contains(QStringLiteral("(pratica)"))) << u.errori.toStdString();
    // Only the firm's own table is there: the creation left nothing behind.
    EXPECT_TRUE(db.esegui(QStringLiteral("SELECT Nome FROM Pratica")));
    // The failure is the proof: the statement would succeed if the creation had left this table.
    EXPECT_FALSE(db.esegui(QStringLiteral("SELECT 1 FROM IndicePercentuale")));
}

TEST(ArchivioPostgres, RigheDiConnessioneRifiutate)
{
    QString perche;
    ASSERT_TRUE(gfServerProvaPronto(perche)) << perche.toStdString();
    // The temporary object creates a database and drops it at the end of this statement; just the
    // port is kept. With the real port, the last case below reaches a running server and is
    // refused for its database name, not for a closed port.
    const QString porta = QString::number(ArchivioPostgresProva(ArchivioPostgresProva::SenzaTabelle).archivio().porta);
    // One connection line with the exit code and a piece of the error text it must give. The rows
    // with code 2 fail on the line itself; the one with code 1 fails on connecting.
    struct Caso {
        const char* nome;
        QString conninfo;
        int codice;
        QString motivo;
    };
    const Caso casi[] = {
        {"password sulla riga", QStringLiteral("host=127.0.0.1 dbname=x password=Segreta99"), 2, QStringLiteral("PGPASSWORD")},
        {"senza database", QStringLiteral("host=127.0.0.1 user=corvatto"), 2, QStringLiteral("dbname")},
        {"porta non numerica", QStringLiteral("port=abc dbname=x"), 2, QStringLiteral("porta non valida")},
        {"chiave sconosciuta", QStringLiteral("dbname=x sslmode=disable"), 2, QStringLiteral("sslmode")},
        {"apice non chiuso", QStringLiteral("dbname='x"), 2, QStringLiteral("apice")},
        {"database inesistente", QStringLiteral("host=127.0.0.1 port=%1 user=corvatto dbname=non_esiste").arg(porta), 1,
         QStringLiteral("impossibile collegarsi")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const Uscita u = creaArchivio({QStringLiteral("--postgresql"), c.conninfo});
        EXPECT_EQ(u.codice, c.codice);
        EXPECT_TRUE(u.errori.contains(c.motivo)) << u.errori.toStdString();
        // Checked on all rows, though it matters for the first: the message must point to
        // PGPASSWORD without repeating the password typed on the line.
        EXPECT_FALSE(u.errori.contains(QStringLiteral("Segreta99")));
    }
}

TEST(ArchivioPostgres, IValoriSiRileggonoComeScrittiELaChiaveTornaAllInserimento)
{
    ArchivioPostgresProva a;
    ASSERT_TRUE(a.valido());
    DBConnectionMaster db;
    ASSERT_TRUE(db.connesso());
    // The query for id 0 is there to obtain a recordset with the table's columns, on which
    // AddNew() can work without loading the existing rows.
    auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM IndiceRaccordo WHERE ID_IndiceRaccordo = ?"), {0});
    ASSERT_TRUE(rs->aperto()) << rs->errore().toStdString();
    rs->AddNew();
    const double coefficiente = 0.1 + 0.2;   // not representable in few digits: must come back bit for bit
    rs->Fields(QStringLiteral("Decorrenza")).impostaValore(QDate(2099, 2, 28));
    rs->Fields(QStringLiteral("Coefficiente")).impostaValore(coefficiente);
    rs->Fields(QStringLiteral("CostoVita")).impostaValore(true);
    rs->Fields(QStringLiteral("ScalaMobile")).impostaValore(false);
    ASSERT_TRUE(rs->Update()) << rs->errore().toStdString();
    // The insert gives no key, so the server makes it and Update() must bring it back into the
    // recordset. A key that did not return would read as 0 and fail the next check.
    const qlonglong id = rs->valore(QStringLiteral("ID_IndiceRaccordo")).toLongLong();
    EXPECT_GT(id, 11);

    auto letto = db.OpenRecordset(QStringLiteral("SELECT * FROM IndiceRaccordo WHERE ID_IndiceRaccordo = ?"), {id});
    ASSERT_EQ(letto->RecordCount(), 1);
    // Compared as a QVariant holding a QDate, so a date that came back as plain text would not be
    // equal.
    EXPECT_EQ(letto->valore(QStringLiteral("Decorrenza")), QVariant(QDate(2099, 2, 28)));
    // An exact comparison on purpose. The sum is 0.30000000000000004; a store or a driver that
    // kept 15 digits would give 0.3, which is a different double.
    EXPECT_EQ(letto->valore(QStringLiteral("Coefficiente")).toDouble(), coefficiente);
    EXPECT_EQ(letto->valore(QStringLiteral("CostoVita")), QVariant(true));
    EXPECT_EQ(letto->valore(QStringLiteral("ScalaMobile")), QVariant(false));
    EXPECT_EQ(letto->valore(QStringLiteral("Automatico")), QVariant(false));   // the schema's default
    EXPECT_EQ(letto->Fields(QStringLiteral("Decorrenza")).tipo(), TipoCampo::Data);
}

TEST(ArchivioPostgres, LAggiornamentoDellaStrutturaCambiaLeTabelleCondivise)
{
    ArchivioPostgresProva a;
    ASSERT_TRUE(a.valido());
    gfImpostaScalaPause(0);
    // The untouched copy must need no upgrade; otherwise the raised flag further down would not be
    // due to the table and column dropped there.
    ASSERT_TRUE(CotrollaModificaStruttura());
    EXPECT_FALSE(gStato().gbModificaStruttura);
    // DROP and ALTER need an exclusive lock on the table and wait for any other session that holds
    // it in a transaction, so the program's connection is closed before they run elsewhere.
    gfChiudiArchivio();

    // An archive of an earlier version: without the case-file tables and the messages of
    // the detail print.
    ASSERT_TRUE(a.esegui(QStringLiteral("DROP TABLE Stampa_PraticaRiga")));
    ASSERT_TRUE(a.esegui(QStringLiteral("ALTER TABLE Stampa_Dettaglio DROP COLUMN MessaggioIndiceMinimo")));
    ASSERT_TRUE(CotrollaModificaStruttura());
    EXPECT_TRUE(gStato().gbModificaStruttura);
    ASSERT_TRUE(AggiornaStrutturaArchivio());
    gfChiudiArchivio();

    // Every desk sees the new structure.
    EXPECT_TRUE(a.esegui(QStringLiteral("SELECT MessaggioIndiceMinimo FROM public.Stampa_Dettaglio")));
    EXPECT_TRUE(a.esegui(QStringLiteral("SELECT Ordine FROM public.Stampa_PraticaRiga")));
    gStato().gbModificaStruttura = false;
    ASSERT_TRUE(CotrollaModificaStruttura());
    EXPECT_FALSE(gStato().gbModificaStruttura);
}

// Case files saved before the natures: on the shared archive too the upgrade adds their
// columns, the saved file keeps every value and reads as a money debt; a debt of value saved
// afterwards reads back whole.
TEST(ArchivioPostgres, LePraticheRicevonoLaNaturaEUnDebitoDiValoreSiRilegge)
{
    ArchivioPostgresProva a;
    ASSERT_TRUE(a.valido());
    gfImpostaScalaPause(0);
    PraticaSalvata vecchia;
    vecchia.pratica.nome = QStringLiteral("Fornitura Rossi");
    vecchia.pratica.calcoloAl = QDate(2024, 12, 31);
    vecchia.pratica.movimenti = {{QDate(2022, 12, 31), TipoMovimento::Credito, Esatto(10000), QStringLiteral("fattura")}};
    QString errore;
    // Saving also fills vecchia.pratica.id, which the read after the upgrade relies on.
    ASSERT_TRUE(ArchivioPratiche().salva(vecchia, errore)) << errore.toStdString();
    gfChiudiArchivio();
    // The columns go after the file is saved, and their values with them. What is read later for
    // the nature is therefore what the upgrade supplies for existing rows.
    for (const char* colonna : {"Natura", "DipendentePubblico", "DannoImporto", "DannoValoriAl", "DannoDataFatto",
                                "InteressiValore", "Sentenza"})
        ASSERT_TRUE(a.esegui(QStringLiteral("ALTER TABLE Pratica DROP COLUMN ") + QLatin1String(colonna)));
    // Needed to stop this test when an ASSERT fails inside the function; a plain call would carry
    // on with a half-upgraded archive.
    ASSERT_NO_FATAL_FAILURE(aggiornaStruttura());

    PraticaSalvata letta;
    ASSERT_TRUE(ArchivioPratiche().leggi(vecchia.pratica.id, letta, errore)) << errore.toStdString();
    EXPECT_EQ(letta.pratica.natura, NaturaPratica::Denaro);
    EXPECT_EQ(letta.pratica.nome, vecchia.pratica.nome);
    EXPECT_EQ(letta.pratica.calcoloAl, vecchia.pratica.calcoloAl);
    ASSERT_EQ(letta.pratica.movimenti.size(), 1);
    EXPECT_EQ(letta.pratica.movimenti[0].importo, 10000);

    PraticaSalvata danno;
    danno.pratica.nome = QStringLiteral("Sinistro Bianchi");
    danno.pratica.natura = NaturaPratica::Valore;
    // 10000012 over 100 is 100000.12, an amount with cents that a binary double cannot hold
    // exactly. The equality below thus shows whether the archive keeps exact amounts.
    danno.pratica.danno = {gfFrazione(10000012, 100), QDate(2024, 1, 1), QDate(2019, 5, 15)};
    danno.pratica.periodicita = PeriodicitaValore::Mensile;
    danno.pratica.sentenza = QDate(2024, 6, 30);
    ASSERT_TRUE(ArchivioPratiche().salva(danno, errore)) << errore.toStdString();
    // Reads into the object that still holds the first case file. The two files differ in nature
    // and name, so a nature left over from the first read would fail the next check.
    ASSERT_TRUE(ArchivioPratiche().leggi(danno.pratica.id, letta, errore)) << errore.toStdString();
    EXPECT_EQ(letta.pratica.natura, NaturaPratica::Valore);
    EXPECT_EQ(letta.pratica.danno.importo, danno.pratica.danno.importo);
    EXPECT_EQ(letta.pratica.danno.valoriAl, danno.pratica.danno.valoriAl);
    EXPECT_EQ(letta.pratica.danno.dataFatto, danno.pratica.danno.dataFatto);
    EXPECT_EQ(letta.pratica.periodicita, PeriodicitaValore::Mensile);
    EXPECT_EQ(letta.pratica.sentenza, danno.pratica.sentenza);
}

// The shared archive of the version before the government bonds' yields: the upgrade adds the
// marker column and the empty rate type, and every other row stays as it was.
TEST(ArchivioPostgres, IlTipoDeiRendimentiTitoliArrivaSenzaToccareAltro)
{
    ArchivioPostgresProva a;
    ASSERT_TRUE(a.valido());
    gfImpostaScalaPause(0);
    // The helper receives a function that runs SQL on this database, so its statements go through
    // a connection apart from the program's.
    ASSERT_TRUE(gfArchivioPrimaDeiRendimenti([&a](const QString& sql) { return a.esegui(sql); }));
    // Taken after the archive has been set back and before the upgrade: this is the state that the
    // final check compares with.
    const QStringList prima = gfRigheArchivio();
    // An empty or nearly empty snapshot would make "nothing else changed" true without showing
    // anything.
    ASSERT_GT(prima.size(), 1000);
    gfChiudiArchivio();

    ASSERT_NO_FATAL_FAILURE(aggiornaStruttura());
    gfVerificaSoloTipoRendimentiAggiunto(prima);
}
