// Filling the print tables from the last calculation.
#include "FixtureMotore.h"

#include "comune/StatoProcesso.h"
#include "archive/DBConnectionMaster.h"
#include "engine/BusinessRoulesManager.h"
#include "print/StampaDettaglio.h"
#include "support/PresentatoreScript.h"

#include <gtest/gtest.h>

namespace {

class StampaTest : public ::testing::Test {
protected:
    // Prepares everything but the mode, which each test sets for itself. The data are those of a
    // three-month revaluation at 3.5 %, plus one letterhead row that a print may copy.
    void SetUp() override
    {
        fixture::tassiLegali(a, {{QDate(2001, 1, 1), 3.5}});
        fixture::indice(a, 2001, 1, 100.0);
        fixture::indice(a, 2001, 2, 110.0);
        fixture::indice(a, 2001, 3, 123.456);
        ASSERT_TRUE(a.esegui(QStringLiteral("INSERT INTO Intestatario (Nominativo, Localita) VALUES ('Studio Rossi', 'Torino')")));
        p = std::make_unique<PresentatoreScript>();
        m.setCapitale(1000.0);
        m.setDecorrenza(QDate(2001, 1, 15));
        m.setScadenza(QDate(2001, 3, 10));
        m.setNote(QStringLiteral("nota dell'utente"));
    }
    // The caller owns the recordset. In a chained call the temporary lives until the end of the
    // full expression, long enough to read a count or a value.
    std::unique_ptr<Recordset> leggi(const QString& sql) { return db.OpenRecordset(sql); }

    ArchivioTemporaneo a;
    std::unique_ptr<PresentatoreScript> p;
    BusinessRoulesManager m;
    // The tag opens the connection on the print tables, which are separate from the archive in a.
    // Rows written by a print are read through db, source rows are changed through a.
    DBConnectionMaster db{DBConnectionMaster::TabelleDiStampa{}};
};

}  // namespace

TEST_F(StampaTest, RivalutazioneMensileCopiaTesataERighe)
{
    m.setScheda(kSchedaRivalutazione);
    m.setRivalutazioneInteresse(kInteresseMensile);
    m.setDescrizioneIndice(QStringLiteral("Costo vita"));
    m.setDescrizioneIndiceDecorrenza(QStringLiteral("Gennaio 2001"));
    ASSERT_TRUE(m.Elabora());
    // Copies the results the manager holds, so a successful Elabora must come first. The second
    // argument chooses whether the letterhead is copied as well.
    ASSERT_TRUE(gfInserisciStampaDettaglio(m, false));

    auto t = leggi(QStringLiteral("SELECT * FROM Stampa_Dettaglio"));
    ASSERT_EQ(t->RecordCount(), 1);
    EXPECT_EQ(t->valore(QStringLiteral("ID_StampaDettaglio")).toInt(), 1);
    EXPECT_EQ(t->valore(QStringLiteral("Note")).toString(), QStringLiteral("nota dell'utente"));
    EXPECT_EQ(t->valore(QStringLiteral("Decorrenza")).toDate(), QDate(2001, 1, 15));
    // The test never sets the decimals: two is what the manager starts with.
    EXPECT_EQ(t->valore(QStringLiteral("Decimali")).toInt(), 2);
    // 1000 + 235.00 + 5.26: the stored capital includes the interest, as the manager reports it.
    EXPECT_DOUBLE_EQ(t->valore(QStringLiteral("CapitaleRivalutato")).toDouble(), 1240.26);
    EXPECT_DOUBLE_EQ(t->valore(QStringLiteral("Interessi")).toDouble(), 5.26);
    EXPECT_DOUBLE_EQ(t->valore(QStringLiteral("Rivalutazione")).toDouble(), 235.0);
    EXPECT_DOUBLE_EQ(t->valore(QStringLiteral("IndiceScadenza")).toDouble(), 123.456);
    EXPECT_DOUBLE_EQ(t->valore(QStringLiteral("CoefficienteDiRivalutazione")).toDouble(), 1.235);
    EXPECT_EQ(t->valore(QStringLiteral("DescrizioneIndice")).toString(), QStringLiteral("Costo vita"));
    EXPECT_EQ(t->valore(QStringLiteral("DescrizioneIndiceDecorrenza")).toString(), QStringLiteral("Gennaio 2001"));
    // Columns that belong to another mode stay Null, so a report can tell "does not apply" from a
    // zero or an empty text.
    EXPECT_TRUE(t->valore(QStringLiteral("CapitaleFinale")).isNull()) << "colonna del calcolo inverso";
    EXPECT_TRUE(t->valore(QStringLiteral("DescrizioneDurataAnno")).isNull());
    EXPECT_FALSE(t->valore(QStringLiteral("MessaggioIndiceMinimo")).isNull()) << "testo vuoto, non Null";
    EXPECT_EQ(t->valore(QStringLiteral("MessaggioIndiceMinimo")).toString(), QString());

    // SQL promises no row order without ORDER BY, and MoveLast below relies on March being last.
    auto r = leggi(QStringLiteral("SELECT * FROM Stampa_Interessi ORDER BY Decorrenza"));
    ASSERT_EQ(r->RecordCount(), m.rstInteresse().RecordCount());
    r->MoveLast();
    EXPECT_EQ(r->valore(QStringLiteral("DescrizioneDecorrenza")).toString(), QStringLiteral("3/2001"));
    EXPECT_EQ(r->valore(QStringLiteral("Scadenza")).toDate(), QDate(2001, 3, 10));
    // The step of the last month alone, 1235 - 1100, not the 235.00 of the whole span.
    EXPECT_DOUBLE_EQ(r->valore(QStringLiteral("Rivalutazione")).toDouble(), 135.0);
    EXPECT_DOUBLE_EQ(r->valore(QStringLiteral("Totali")).toDouble(), 1240.26);
    EXPECT_EQ(r->valore(QStringLiteral("DiffGGAnno")).toInt(), 365);
    EXPECT_EQ(r->valore(QStringLiteral("DiffGGDate")).toInt(), 10);

    EXPECT_EQ(leggi(QStringLiteral("SELECT * FROM Stampa_Intestatario"))->RecordCount(), 0) << "argomento false";
}

TEST_F(StampaTest, InteresseLegaleDescrizioniVuoteSonoNullEIntestatarioCopiato)
{
    m.setScheda(kSchedaInteresseLegale);
    m.setDuraraGiorniAnno(kAnnoCivile);
    m.setAnatocismo(kAnatocismoTrimestrale);
    // Only this description is set; the one for the greater damage is left empty to show that an
    // empty description is stored as Null.
    m.setDescrizioneDurataAnno(QStringLiteral("365 giorni - Anno Civile"));
    ASSERT_TRUE(m.Elabora());
    ASSERT_TRUE(gfInserisciStampaDettaglio(m, true));
    auto t = leggi(QStringLiteral("SELECT * FROM Stampa_Dettaglio"));
    ASSERT_EQ(t->RecordCount(), 1);
    EXPECT_TRUE(t->valore(QStringLiteral("DescrizioneMaggiorDanno")).isNull());
    EXPECT_EQ(t->valore(QStringLiteral("DescrizioneDurataAnno")).toString(), QStringLiteral("365 giorni - Anno Civile"));
    // The amount belongs to this mode, so it is stored as 0 even though its description is Null.
    EXPECT_DOUBLE_EQ(t->valore(QStringLiteral("MaggiorDanno")).toDouble(), 0.0);
    EXPECT_TRUE(t->valore(QStringLiteral("Rivalutazione")).isNull()) << "colonna della rivalutazione";
    auto r = leggi(QStringLiteral("SELECT * FROM Stampa_Interessi"));
    EXPECT_EQ(r->RecordCount(), m.rstInteresse().RecordCount());
    // Period labels such as "3/2001" come from revaluation rows; legal interest rows have none.
    EXPECT_TRUE(r->valore(QStringLiteral("DescrizioneDecorrenza")).isNull());
    auto i = leggi(QStringLiteral("SELECT * FROM Stampa_Intestatario"));
    ASSERT_EQ(i->RecordCount(), 1);
    EXPECT_EQ(i->valore(QStringLiteral("Nominativo")).toString(), QStringLiteral("Studio Rossi"));
}

TEST_F(StampaTest, CalcoloInversoSenzaRigheEConTassoInPercentuale)
{
    // Rows of an earlier print must go.
    m.setScheda(kSchedaInteresseLegale);
    ASSERT_TRUE(m.Elabora());
    // This first print fills all three tables, letterhead included, so the zero counts at the end
    // prove a clean-up and not tables that were empty anyway.
    ASSERT_TRUE(gfInserisciStampaDettaglio(m, true));
    m.setScheda(kSchedaCalcoloInverso);
    m.setCapitale(1000);
    m.setCapitaleFinale(1100);
    m.setDecorrenza(QDate(2001, 1, 1));
    m.setScadenza(QDate(2002, 1, 1));
    ASSERT_TRUE(m.Elabora());
    ASSERT_TRUE(gfInserisciStampaDettaglio(m, false));
    auto t = leggi(QStringLiteral("SELECT * FROM Stampa_Dettaglio"));
    // One row, not two: the new print replaces the old header instead of adding to it.
    ASSERT_EQ(t->RecordCount(), 1);
    // 100 of gain on 1000 over 365 days is 10 %, stored as 10.0 and not as the fraction 0.10.
    EXPECT_DOUBLE_EQ(t->valore(QStringLiteral("TassoInteresseMedio")).toDouble(), 10.0);
    EXPECT_DOUBLE_EQ(t->valore(QStringLiteral("CapitaleFinale")).toDouble(), 1100.0);
    EXPECT_TRUE(t->valore(QStringLiteral("Interessi")).isNull());
    EXPECT_EQ(leggi(QStringLiteral("SELECT * FROM Stampa_Interessi"))->RecordCount(), 0);
    // The old letterhead goes even though this call passes false: the argument governs copying,
    // not clearing.
    EXPECT_EQ(leggi(QStringLiteral("SELECT * FROM Stampa_Intestatario"))->RecordCount(), 0);
}

TEST_F(StampaTest, CapitaleTotalmenteRivalutatoNessunaRigaEIntestatarioVuoto)
{
    // With the source table empty, asking for the letterhead has nothing to copy; that is not a
    // failure, so the call still returns true.
    ASSERT_TRUE(a.esegui(QStringLiteral("DELETE FROM Intestatario")));
    m.setScheda(kSchedaRivalutazione);
    m.setRivalutazioneInteresse(kInteresseTotalmenteRivalutato);
    ASSERT_TRUE(m.Elabora());
    EXPECT_TRUE(gfInserisciStampaDettaglio(m, true));
    // This interest option produces a total but no detail rows, so there are none to print.
    EXPECT_EQ(leggi(QStringLiteral("SELECT * FROM Stampa_Interessi"))->RecordCount(), 0);
    EXPECT_EQ(leggi(QStringLiteral("SELECT * FROM Stampa_Intestatario"))->RecordCount(), 0);
}

TEST_F(StampaTest, TabellaDiStampaMancanteFalso)
{
    m.setScheda(kSchedaInteresseLegale);
    ASSERT_TRUE(m.Elabora());
    // Renamed through db, since the print tables live on that connection; the calculation above is
    // already complete and is not affected.
    ASSERT_TRUE(db.ExecuteSqlText(QStringLiteral("ALTER TABLE Stampa_Interessi RENAME TO Stampa_Interessi_Via")));
    EXPECT_FALSE(gfInserisciStampaDettaglio(m, false));
    EXPECT_TRUE(p->messaggi.isEmpty()) << "il messaggio è del chiamante";
    // Puts the table back. The two checks above are EXPECT, not ASSERT, so that this line is
    // reached even when they fail.
    ASSERT_TRUE(db.ExecuteSqlText(QStringLiteral("ALTER TABLE Stampa_Interessi_Via RENAME TO Stampa_Interessi")));
}

// The archive's own print tables are neither written nor needed: older programs that share
// the archive may still have them, this one prints from its own.
TEST_F(StampaTest, LeTabelleDiStampaDellArchivioNonServono)
{
    // Dropped through a, so only the archive's copies disappear; those read through db remain.
    for (const char* tabella : {"Stampa_Dettaglio", "Stampa_Interessi", "Stampa_Intestatario"})
        ASSERT_TRUE(a.esegui(QStringLiteral("DROP TABLE %1").arg(QLatin1String(tabella))));
    m.setScheda(kSchedaInteresseLegale);
    ASSERT_TRUE(m.Elabora());
    ASSERT_TRUE(gfInserisciStampaDettaglio(m, true));
    EXPECT_EQ(leggi(QStringLiteral("SELECT * FROM Stampa_Dettaglio"))->RecordCount(), 1);
    EXPECT_EQ(leggi(QStringLiteral("SELECT * FROM Stampa_Interessi"))->RecordCount(), m.rstInteresse().RecordCount());
    // The letterhead still comes from the archive's Intestatario table, which was not dropped;
    // only the destination is the program's own.
    EXPECT_EQ(leggi(QStringLiteral("SELECT Nominativo FROM Stampa_Intestatario"))->valore(QStringLiteral("Nominativo")).toString(),
              QStringLiteral("Studio Rossi"));
}
