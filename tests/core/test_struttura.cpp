/*
 * Takes temporary archives back to older or damaged layouts and watches how the structure check
 * and the upgrade deal with them. CotrollaModificaStruttura gives two answers: its return value
 * says whether the check could run, and gStato().gbModificaStruttura says whether an upgrade is
 * wanted. Where the flag comes up, the tests run AggiornaStrutturaArchivio and then check again,
 * expecting the flag to be down. The flag is process-wide and the helpers open the archive without
 * naming it, so each test builds its ArchivioTemporaneo before anything else. An empty
 * PresentatoreScript::messaggi at the end shows that no step put a message to the user.
 */
#include "comune/StatoProcesso.h"
#include "archive/DBConnectionMaster.h"
#include "archive/StrutturaArchivio.h"
#include "dati/ArchivioPratiche.h"
#include "support/ArchivioTemporaneo.h"
#include "support/PresentatoreScript.h"
#include "support/RigheArchivio.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <gtest/gtest.h>

namespace {
// Rebuilds Stampa_Dettaglio as older archives had it, with the given extra column list.
void stampaDettaglioVecchia(ArchivioTemporaneo& a, const QString& colonneExtra)
{
    // A failing ASSERT_TRUE leaves only this helper, which is why it returns void; the calling
    // test carries on with whatever table is left.
    ASSERT_TRUE(a.esegui(QStringLiteral("DROP TABLE Stampa_Dettaglio")));
    // colonneExtra is pasted straight after the last column, so it must be empty or begin with a
    // comma: ", X VARCHAR(60)" gives a third column, an empty string leaves two.
    ASSERT_TRUE(a.esegui(QStringLiteral("CREATE TABLE Stampa_Dettaglio (ID_StampaDettaglio INTEGER, Note VARCHAR(255)%1)").arg(colonneExtra)));
}

bool haColonna(const QString& nome)
{
    DBConnectionMaster db;
    // The condition is false for every row: the query brings back no data but still carries the
    // column list, so it also works on an empty table.
    auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Stampa_Dettaglio WHERE 0=1"));
    for (int i = 0; i < rs->numeroCampi(); ++i)
        if (rs->nomeCampo(i).compare(nome, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
}  // namespace

// The base case for the others: a newly made archive already has all that the check looks for, so
// a flag raised elsewhere comes from what that test removed.
TEST(Struttura, ArchivioAggiornatoNonCambia)
{
    ArchivioTemporaneo a;
    PresentatoreScript p;
    EXPECT_TRUE(CotrollaModificaStruttura());
    EXPECT_FALSE(gStato().gbModificaStruttura);
}

TEST(Struttura, ArchivioVecchioVieneAggiornatoUnaVolta)
{
    ArchivioTemporaneo a;
    stampaDettaglioVecchia(a, QString());
    PresentatoreScript p;
    ASSERT_TRUE(CotrollaModificaStruttura());
    EXPECT_TRUE(gStato().gbModificaStruttura);
    ASSERT_TRUE(AggiornaStrutturaArchivio());
    EXPECT_TRUE(haColonna(QStringLiteral("MessaggioIndiceMinimo")));
    EXPECT_TRUE(haColonna(QStringLiteral("MessaggioIndiceMassimo")));
    // Nothing in the test lowers the flag raised by the first check, so the upgrade and this
    // second check have to bring it back to false themselves.
    ASSERT_TRUE(CotrollaModificaStruttura());
    EXPECT_FALSE(gStato().gbModificaStruttura);
    // Running it again on an upgraded archive is harmless: its failing statements are ignored.
    EXPECT_TRUE(AggiornaStrutturaArchivio());
    EXPECT_TRUE(p.messaggi.isEmpty());
}

TEST(Struttura, ColonnaInAltreMaiuscoleContaComePresente)
{
    ArchivioTemporaneo a;
    // Only the case of the letters differs from the name used elsewhere. A check that compared
    // exactly would ask for an upgrade that tries to add a column already there.
    stampaDettaglioVecchia(a, QStringLiteral(", messaggioindiceminimo VARCHAR(60)"));
    PresentatoreScript p;
    ASSERT_TRUE(CotrollaModificaStruttura());
    EXPECT_FALSE(gStato().gbModificaStruttura);
}

// The check goes by MessaggioIndiceMinimo: with that column present and MessaggioIndiceMassimo
// absent the flag stays down, so no upgrade is asked for.
TEST(Struttura, SoloLaSecondaMancanteNonVieneRiparata)
{
    ArchivioTemporaneo a;
    stampaDettaglioVecchia(a, QStringLiteral(", MessaggioIndiceMinimo VARCHAR(60)"));
    PresentatoreScript p;
    ASSERT_TRUE(CotrollaModificaStruttura());
    EXPECT_FALSE(gStato().gbModificaStruttura);
}

TEST(Struttura, TabellaMancanteFaFallireIlControllo)
{
    ArchivioTemporaneo a;
    ASSERT_TRUE(a.esegui(QStringLiteral("DROP TABLE Stampa_Dettaglio")));
    PresentatoreScript p;
    // A missing table is not the same as a missing column: the check returns false, where an
    // outdated table returns true and raises the flag.
    EXPECT_FALSE(CotrollaModificaStruttura());
    EXPECT_FALSE(EsisteCampoStampa(QStringLiteral("Stampa_Dettaglio; DROP TABLE Intestatario"), QStringLiteral("x")));
}

// An archive of an earlier version, without the case-file tables: the check asks for the
// upgrade, the upgrade creates them (with their index) in one go and leaves the user's data
// alone, and the next check finds nothing to do.
TEST(Struttura, ArchivioSenzaPraticheRiceveLeTabelle)
{
    ArchivioTemporaneo a(ArchivioTemporaneo::DatiReali);
    // PraticaMovimento goes before Pratica because its rows refer to that table; the opposite
    // order could trip over the reference.
    for (const char* tabella : {"PraticaMovimento", "Pratica", "Stampa_PraticaRiga", "Stampa_Pratica"})
        ASSERT_TRUE(a.esegui(QStringLiteral("DROP TABLE ") + QLatin1String(tabella)));
    ASSERT_TRUE(a.esegui(QStringLiteral("INSERT INTO Intestatario (Nominativo) VALUES ('Studio Rossi')")));
    // Returns -1 when the query cannot be opened, so a missing table is told apart from an empty
    // one, which counts 0.
    const auto conta = [](const QString& sql) {
        DBConnectionMaster db;
        auto rs = db.OpenRecordset(sql);
        return rs->aperto() ? rs->Fields(0).valore().toInt() : -1;
    };
    // Counted before the upgrade and compared after it. The lower bound makes sure there is real
    // data to lose; with an empty table the later comparison would prove little.
    const int indici = conta(QStringLiteral("SELECT COUNT(*) FROM IndicePercentuale"));
    ASSERT_GT(indici, 900);

    PresentatoreScript p;
    ASSERT_TRUE(CotrollaModificaStruttura());
    EXPECT_TRUE(gStato().gbModificaStruttura);
    ASSERT_TRUE(AggiornaStrutturaArchivio());
    // Zero says two things here: the table now exists, since a missing one would give -1, and the
    // upgrade put no rows in it.
    for (const char* tabella : {"Pratica", "PraticaMovimento", "Stampa_Pratica", "Stampa_PraticaRiga"})
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabella)), 0) << tabella;
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'IX_PraticaMovimento_Pratica'")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM IndicePercentuale")), indici);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Intestatario WHERE Nominativo = 'Studio Rossi'")), 1);

    ASSERT_TRUE(CotrollaModificaStruttura());
    EXPECT_FALSE(gStato().gbModificaStruttura);
    EXPECT_TRUE(p.messaggi.isEmpty());
}

// Print tables of earlier versions: the periods without their linking coefficient, the
// case-file rows without the bases of their indices and the chain between them. The check
// asks for the upgrade, the upgrade adds the columns, and a second check is content.
TEST(Struttura, TabelleDiStampaVecchieRicevonoLeColonne)
{
    // Each case holds a table, the statement that creates it in its older form, and the columns
    // the upgrade has to add to it.
    const struct {
        const char* tabella;
        const char* creazione;
        QStringList colonne;
    } casi[] = {
        {"Stampa_Interessi",
         "CREATE TABLE Stampa_Interessi (ID_StampaDettaglio INTEGER, Decorrenza DATE, Totali DOUBLE PRECISION, DiffGGAnno INTEGER)",
         {QStringLiteral("CoefficienteDiRaccordo")}},
        {"Stampa_PraticaRiga",
         "CREATE TABLE Stampa_PraticaRiga (Ordine INTEGER, Genere SMALLINT, IndiceDal DOUBLE PRECISION, IndiceAl DOUBLE PRECISION, "
         "Coefficiente DOUBLE PRECISION)",
         {QStringLiteral("Raccordo"), QStringLiteral("BaseDal"), QStringLiteral("BaseAl")}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.tabella);
        // A new archive for each case, so that only one table is out of date at a time and each
        // one has to raise the flag by itself.
        ArchivioTemporaneo a;
        ASSERT_TRUE(a.esegui(QStringLiteral("DROP TABLE ") + QLatin1String(c.tabella)));
        ASSERT_TRUE(a.esegui(QString::fromLatin1(c.creazione)));
        // Reads the columns from the database's own description of the table, over a connection
        // opened at each call, so the same lambda serves before and after the upgrade. It is true
        // only when all the listed columns are there; the false expected first means that at least
        // one is missing.
        const auto presenti = [&c] {
            DBConnectionMaster db;
            const QSqlRecord r = db.database().record(QString::fromLatin1(c.tabella));
            return std::all_of(c.colonne.cbegin(), c.colonne.cend(), [&r](const QString& n) { return r.contains(n); });
        };
        PresentatoreScript p;
        EXPECT_FALSE(presenti());
        ASSERT_TRUE(CotrollaModificaStruttura());
        EXPECT_TRUE(gStato().gbModificaStruttura);
        ASSERT_TRUE(AggiornaStrutturaArchivio());
        EXPECT_TRUE(presenti());
        ASSERT_TRUE(CotrollaModificaStruttura());
        EXPECT_FALSE(gStato().gbModificaStruttura);
        EXPECT_TRUE(p.messaggi.isEmpty());
    }
}

// Case files saved before labour credits and debts of value: the upgrade adds the columns of
// the natures, every saved value stays as it was, and each file reads back as the money debt
// it always was.
TEST(Struttura, PraticheSalvateRicevonoLaNaturaSenzaCambiare)
{
    ArchivioTemporaneo a;
    ASSERT_TRUE(a.esegui(QStringLiteral("DROP TABLE PraticaMovimento")));
    ASSERT_TRUE(a.esegui(QStringLiteral("DROP TABLE Pratica")));
    // The older layout, without the columns of the natures. The new table numbers its rows from 1,
    // which is why the movement below can name ID_Pratica 1 and the file is later read back with
    // leggi(1).
    ASSERT_TRUE(a.esegui(QStringLiteral(
        "CREATE TABLE Pratica (ID_Pratica INTEGER PRIMARY KEY AUTOINCREMENT, Nome VARCHAR(100) NOT NULL, Note VARCHAR(2000), "
        "Tasso SMALLINT NOT NULL DEFAULT 0, ID_TassoInteresse INTEGER, DescrizioneTipo VARCHAR(50), TassoFisso DOUBLE PRECISION, "
        "DomandaGiudiziale DATE, Imputazione SMALLINT NOT NULL DEFAULT 0, CalcoloAl DATE, "
        "AnniBisestili366 BOOLEAN NOT NULL DEFAULT 0)")));
    ASSERT_TRUE(a.esegui(QStringLiteral(
        "CREATE TABLE PraticaMovimento (ID_PraticaMovimento INTEGER PRIMARY KEY AUTOINCREMENT, ID_Pratica INTEGER NOT NULL "
        "REFERENCES Pratica (ID_Pratica), Ordine INTEGER NOT NULL, DataMovimento DATE NOT NULL, Tipo SMALLINT NOT NULL, "
        "Importo DOUBLE PRECISION NOT NULL, Descrizione VARCHAR(200))")));
    ASSERT_TRUE(a.esegui(QStringLiteral(
        "INSERT INTO Pratica (Nome, Note, Tasso, TassoFisso, DomandaGiudiziale, Imputazione, CalcoloAl, AnniBisestili366) "
        "VALUES ('Fornitura Rossi', 'nota', 4, 3.5, '2024-03-15', 1, '2024-12-31', 1)")));
    ASSERT_TRUE(a.esegui(QStringLiteral("INSERT INTO PraticaMovimento (ID_Pratica, Ordine, DataMovimento, Tipo, Importo, "
                                        "Descrizione) VALUES (1, 1, '2022-12-31', 0, 10000, 'fattura')")));
    // Flattens the saved rows of both tables into one list of texts. The columns are named one by
    // one because SELECT * would also return those added by the upgrade, and the lists before and
    // after could not match.
    const auto righe = [] {
        DBConnectionMaster db;
        QSqlQuery q(db.database());
        QStringList t;
        for (const char* sql : {"SELECT Nome, Note, Tasso, TassoFisso, DomandaGiudiziale, Imputazione, CalcoloAl, AnniBisestili366 "
                                "FROM Pratica",
                                "SELECT ID_Pratica, Ordine, DataMovimento, Tipo, Importo, Descrizione FROM PraticaMovimento"}) {
            // EXPECT and not ASSERT: the lambda returns a value, and ASSERT works only in
            // functions returning void.
            EXPECT_TRUE(q.exec(QString::fromLatin1(sql)));
            while (q.next())
                for (int i = 0; i < q.record().count(); ++i)
                    t << q.value(i).toString();
        }
        return t;
    };
    const QStringList prima = righe();

    PresentatoreScript p;
    ASSERT_TRUE(CotrollaModificaStruttura());
    EXPECT_TRUE(gStato().gbModificaStruttura);
    EXPECT_TRUE(gfMancanzeStruttura().join(QLatin1Char(' ')).contains(QStringLiteral("la colonna Natura di Pratica")));
    ASSERT_TRUE(AggiornaStrutturaArchivio());
    EXPECT_EQ(righe(), prima);
    ASSERT_TRUE(CotrollaModificaStruttura());
    EXPECT_FALSE(gStato().gbModificaStruttura);

    PraticaSalvata letta;
    QString errore;
    ASSERT_TRUE(ArchivioPratiche().leggi(1, letta, errore)) << errore.toStdString();
    // The old rows never held these three values, so what is read comes from the upgrade: the
    // money nature, no public employee, and no judgment date.
    EXPECT_EQ(letta.pratica.natura, NaturaPratica::Denaro);
    EXPECT_FALSE(letta.pratica.dipendentePubblico);
    EXPECT_FALSE(letta.pratica.sentenza.isValid());
    EXPECT_EQ(letta.pratica.nome, QStringLiteral("Fornitura Rossi"));
    EXPECT_EQ(letta.pratica.tasso, SceltaTassoPratica::Fisso);
    // The stored 3.5 must come back as the exact fraction 7/2, not as a nearby value.
    EXPECT_EQ(letta.pratica.tassoFisso, Esatto(7, 2));
    EXPECT_EQ(letta.pratica.domandaGiudiziale, QDate(2024, 3, 15));
    EXPECT_TRUE(letta.anniBisestili366);
    ASSERT_EQ(letta.pratica.movimenti.size(), 1);
    EXPECT_EQ(letta.pratica.movimenti[0].importo, 10000);
    EXPECT_TRUE(p.messaggi.isEmpty());
}

// An archive of the version before the government bonds' yields: the upgrade adds the marker
// column and the empty rate type, once, and every other row stays as it was.
TEST(Struttura, TipoRendimentiTitoliAggiuntoSenzaToccareAltro)
{
    ArchivioTemporaneo a(ArchivioTemporaneo::DatiReali);
    ASSERT_TRUE(a.esegui(QStringLiteral("INSERT INTO Intestatario (Nominativo, Localita) VALUES ('Studio Rossi', 'Bologna')")));
    ASSERT_TRUE(gfArchivioPrimaDeiRendimenti([&a](const QString& sql) { return a.esegui(sql); }));
    gfChiudiArchivio();
    // Taken after the archive has been brought back to its earlier state: this list is what the
    // final comparison starts from, so it must not yet hold the new rate type.
    const QStringList prima = gfRigheArchivio();
    ASSERT_GT(prima.size(), 1000);

    PresentatoreScript p;
    gfImpostaScalaPause(0);
    ASSERT_TRUE(CotrollaModificaStruttura());
    EXPECT_TRUE(gStato().gbModificaStruttura);
    EXPECT_TRUE(gfMancanzeStruttura().join(QLatin1Char(' ')).contains(QStringLiteral("RendimentoTitoliStato")));
    ASSERT_TRUE(AggiornaStrutturaArchivio());
    ASSERT_TRUE(AggiornaStrutturaArchivio());   // a second run adds nothing
    // Lowered by hand, so that the expectation below tests one thing: that the check does not
    // raise it again.
    gStato().gbModificaStruttura = false;
    ASSERT_TRUE(CotrollaModificaStruttura());
    EXPECT_FALSE(gStato().gbModificaStruttura);
    gfVerificaSoloTipoRendimentiAggiunto(prima);
    EXPECT_TRUE(p.messaggi.isEmpty());
}
