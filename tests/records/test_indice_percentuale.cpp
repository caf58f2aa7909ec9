/*
 * Checks how the monthly index records are inserted, found, deleted, imported and copied for
 * printing, on temporary archives. Rows are seeded with plain SQL, a record object does the work,
 * and the outcome is read back by SQL or through the object. Messages meant for the user end up in
 * the PresentatoreScript list, where a test can count them. The flag gbValoriLimitiCaricati is
 * shared through gStato, so a test that watches it sets it to true first and then looks whether
 * the call cleared it.
 */
#include "LetturaArchivio.h"

#include "comune/StatoProcesso.h"
#include "records/clsIndicePercentuale.h"
#include "support/ArchivioTemporaneo.h"
#include "support/PresentatoreScript.h"

#include <gtest/gtest.h>

namespace {
const QString kDuplicato = QStringLiteral("Attenzione !!!\nPercentuale già presente per il periodo impostato.");

// One index row: year, month, value, Costo Vita, Scala Mobile, automatic.
QString riga(int anno, int mese, double valore, bool cv, bool sm, bool automatico)
{
    // gfFlagSql supplies the SQL text of each flag. The value goes through arg with its default
    // six significant digits, enough for values such as 98.5.
    return QStringLiteral("INSERT INTO IndicePercentuale (Anno, Mese, Percentuale, CostoVita, ScalaMobile, Automatico) "
                          "VALUES (%1, %2, %3, %4, %5, %6)")
        .arg(anno).arg(mese).arg(valore).arg(gfFlagSql(cv)).arg(gfFlagSql(sm)).arg(gfFlagSql(automatico));
}

QStringList mesi()
{
    return gfLeggiRighe(QStringLiteral("SELECT Anno, Mese FROM IndicePercentuale ORDER BY Anno, Mese"));
}
}  // namespace

// NuovoDB writes its own flags, not those of the object: the three set below are the opposite of
// what must be stored, so copying any of them would fail the test.
TEST(IndicePercentuale, NuovoDBScriveUnMeseDiEntrambeLeSerieNonAutomatico)
{
    ArchivioTemporaneo archivio;
    PresentatoreScript presentatore;
    gStato().gbValoriLimitiCaricati = true;
    clsIndicePercentuale indice;
    indice.setAnno(2024);
    indice.setMese(3);
    indice.setPercentuale(119.7);
    indice.setCostoVita(false);
    indice.setScalaMobile(false);
    indice.setAutomatico(true);
    ASSERT_TRUE(indice.NuovoDB());
    EXPECT_GT(indice.ID_IndicePercentuale(), 0);
    EXPECT_FALSE(gStato().gbValoriLimitiCaricati);
    EXPECT_TRUE(presentatore.messaggi.isEmpty());

    // A second object starts without these values, so what it returns can only come from the
    // archive.
    clsIndicePercentuale letto;
    letto.setID_IndicePercentuale(indice.ID_IndicePercentuale());
    ASSERT_TRUE(letto.LetturaPerID_IndicePercentuale());
    EXPECT_EQ(letto.Anno(), 2024);
    EXPECT_EQ(letto.Mese(), 3);
    EXPECT_DOUBLE_EQ(letto.Percentuale(), 119.7);
    EXPECT_TRUE(letto.CostoVita());
    EXPECT_TRUE(letto.ScalaMobile());
    EXPECT_FALSE(letto.Automatico());
}

TEST(IndicePercentuale, UnMesePerRigaQualunqueSiaLaSerie)
{
    // The two flags describe the row already stored for 2010/5; anno and mese belong to the month
    // being added. The series plays no part in the check, so 2010/5 is refused for each mix of
    // flags below, while 2010/6 and 2011/5 differ in one half of the key and go in.
    struct Caso {
        const char* nome;
        bool cvEsistente, smEsistente;
        int anno, mese;
        bool inserito;
    };
    const Caso casi[] = {
        {"stesso mese, riga Costo Vita", true, false, 2010, 5, false},
        {"stesso mese, riga Scala Mobile", false, true, 2010, 5, false},
        {"stesso mese, riga automatica di entrambe", true, true, 2010, 5, false},
        {"mese successivo", true, false, 2010, 6, true},
        {"stesso mese, altro anno", true, false, 2011, 5, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ArchivioTemporaneo archivio;
        ASSERT_TRUE(archivio.esegui(riga(2010, 5, 100, c.cvEsistente, c.smEsistente, true)));
        PresentatoreScript presentatore;
        gStato().gbValoriLimitiCaricati = true;
        clsIndicePercentuale indice;
        indice.setAnno(c.anno);
        indice.setMese(static_cast<uint8_t>(c.mese));
        indice.setPercentuale(101);
        EXPECT_EQ(indice.NuovoDB(), c.inserito);
        EXPECT_EQ(gfContaRighe(QStringLiteral("IndicePercentuale")), c.inserito ? 2 : 1);
        // A refused month leaves the engine's limits alone.
        EXPECT_EQ(gStato().gbValoriLimitiCaricati, !c.inserito);
        if (c.inserito) {
            EXPECT_TRUE(presentatore.messaggi.isEmpty());
        } else {
            // ASSERT rather than EXPECT: the lines below index element 0, which must exist.
            ASSERT_EQ(presentatore.messaggi.size(), 1);
            EXPECT_EQ(presentatore.messaggi[0].testo, kDuplicato);
            EXPECT_EQ(presentatore.messaggi[0].titolo, QStringLiteral("Applicazione Corvatto"));
            EXPECT_EQ(presentatore.messaggi[0].stile, vbCritical);
        }
    }
}

TEST(IndicePercentuale, EsistenzaPerAggiornamentoEscludeLaRigaStessa)
{
    ArchivioTemporaneo archivio;
    ASSERT_TRUE(archivio.esegui(riga(2010, 5, 100, true, true, false)));
    ASSERT_TRUE(archivio.esegui(riga(2010, 6, 101, true, true, false)));
    PresentatoreScript presentatore;
    const int idMaggio = gfLeggiValore(QStringLiteral("SELECT ID_IndicePercentuale FROM IndicePercentuale WHERE Mese = 5")).toInt();
    const int idGiugno = gfLeggiValore(QStringLiteral("SELECT ID_IndicePercentuale FROM IndicePercentuale WHERE Mese = 6")).toInt();

    clsIndicePercentuale indice;
    indice.setAnno(2010);
    indice.setMese(5);
    // With May's own id the only 2010/5 row is the object itself, so no duplicate is found. With
    // June's id the same month belongs to another row and counts as one. Each of the two positive
    // answers adds a message, hence 2 at the end.
    indice.setID_IndicePercentuale(idMaggio);
    EXPECT_FALSE(indice.EsistenzaAnnoMese(true));
    EXPECT_TRUE(presentatore.messaggi.isEmpty());
    indice.setID_IndicePercentuale(idGiugno);
    EXPECT_TRUE(indice.EsistenzaAnnoMese(true));
    EXPECT_TRUE(indice.EsistenzaAnnoMese(false));
    EXPECT_EQ(presentatore.messaggi.size(), 2);
}

TEST(IndicePercentuale, DeleteDBDaImportCancellaDalMeseInPoi)
{
    struct Caso {
        int anno, mese;
        bool risultato;
        QStringList restano;
    };
    const QStringList tutti{"2002|12", "2003|1", "2003|5", "2003|6", "2004|1"};
    // The month is compared together with its year: a cut at 2003/6 also removes 2004/1, although
    // 1 is less than 6, and keeps 2003/5. 2004/2 lies after the last row, so nothing goes and the
    // call still succeeds. 2002/12 and month 0 are refused and leave all five rows.
    const Caso casi[] = {
        {2003, 1, true, {"2002|12"}},
        {2003, 6, true, {"2002|12", "2003|1", "2003|5"}},
        {2004, 2, true, tutti},
        {2002, 12, false, tutti},
        {2003, 0, false, tutti},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(c.mese).arg(c.anno).toStdString());
        ArchivioTemporaneo archivio;
        ASSERT_TRUE(archivio.esegui(riga(2002, 12, 99, true, true, true)));
        ASSERT_TRUE(archivio.esegui(riga(2003, 1, 100, true, true, true)));
        // Rows of either series and of both are seeded, because the cut takes them alike.
        ASSERT_TRUE(archivio.esegui(riga(2003, 5, 101, true, false, true)));
        ASSERT_TRUE(archivio.esegui(riga(2003, 6, 102, true, true, false)));  // typed by the user: replaced too
        ASSERT_TRUE(archivio.esegui(riga(2004, 1, 103, false, true, true)));
        PresentatoreScript presentatore;
        clsIndicePercentuale indice;
        EXPECT_EQ(indice.DeleteDBDaImport(c.anno, static_cast<uint8_t>(c.mese)), c.risultato);
        // A refused cut is told by the return value alone; it is not an archive error.
        EXPECT_FALSE(indice.Errore());
        EXPECT_EQ(mesi(), c.restano);
    }
}

// Unlike NuovoDB, the import insert keeps the flags as set: 1, 0 and 1 come back in the row below.
TEST(IndicePercentuale, NuovoDBDaImportScriveLeColonneDalleProprieta)
{
    ArchivioTemporaneo archivio;
    PresentatoreScript presentatore;
    gStato().gbValoriLimitiCaricati = true;
    clsIndicePercentuale indice;
    indice.setAnno(2003);
    indice.setMese(1);
    indice.setPercentuale(120.3);
    indice.setCostoVita(true);
    indice.setScalaMobile(false);
    indice.setAutomatico(true);
    ASSERT_TRUE(indice.NuovoDBDaImport());
    EXPECT_GT(indice.ID_IndicePercentuale(), 0);
    EXPECT_EQ(gfLeggiRighe(QStringLiteral("SELECT Anno, Mese, Percentuale, CostoVita, ScalaMobile, Automatico FROM IndicePercentuale")),
              QStringList{"2003|1|120.3|1|0|1"});
    // The new months must reach the engine's limits.
    EXPECT_FALSE(gStato().gbValoriLimitiCaricati);

    // No check of its own: a month already present is refused by the archive, reported as an
    // error; a shared archive takes it for another desk's insert of the same month.
    clsIndicePercentuale doppio;
    doppio.setAnno(2003);
    doppio.setMese(1);
    EXPECT_FALSE(doppio.NuovoDBDaImport());
    EXPECT_TRUE(doppio.Errore());
    EXPECT_EQ(doppio.NumeroErrore(), ArchivioTemporaneo::suPostgres() ? RecordRiferimento::kErroreConflitto
                                                                      : RecordRiferimento::kErroreArchivio);
    EXPECT_FALSE(doppio.DescrizioneErrore().isEmpty());
    // The import path reports through Errore and NumeroErrore and shows nothing, and the first row
    // stays the only one.
    EXPECT_TRUE(presentatore.messaggi.isEmpty());
    EXPECT_EQ(gfContaRighe(QStringLiteral("IndicePercentuale")), 1);
}

TEST(IndicePercentuale, LetturaUltimoPeriodoConsultaSoloCostoVita)
{
    struct Caso {
        const char* nome;
        QStringList righe;
        bool trovato;
        int anno, mese;
    };
    // Rows with only Scala Mobile are skipped: in the last case 2010/11 is the newest row, but the
    // newest with Costo Vita is 2010/3. It wins over 2009/12 because the year counts before the
    // month.
    const Caso casi[] = {
        {"solo Scala Mobile", {riga(2010, 1, 1, false, true, true), riga(2010, 2, 1, false, true, true)}, false, 0, 0},
        {"tabella vuota", {}, false, 0, 0},
        {"Scala Mobile più recente",
         {riga(2009, 12, 1, true, true, true), riga(2010, 3, 1, true, false, true), riga(2010, 11, 1, false, true, true),
          riga(2008, 7, 1, true, true, true)},
         true, 2010, 3},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ArchivioTemporaneo archivio;
        for (const QString& r : c.righe)
            ASSERT_TRUE(archivio.esegui(r));
        PresentatoreScript presentatore;
        clsIndicePercentuale indice;
        // Neither start value is an expected result, so the zeros of the not found cases prove
        // that the call overwrites both arguments even when it returns false.
        int32_t anno = 77;
        uint8_t mese = 7;
        EXPECT_EQ(indice.LetturaUltimoPeriodo(anno, mese), c.trovato);
        EXPECT_EQ(anno, c.anno);
        EXPECT_EQ(mese, c.mese);
    }
}

// The May row is automatic and goes all the same; clsIndiceRaccordo treats its automatic rows
// differently.
TEST(IndicePercentuale, DeleteCancellaQualunqueRigaEAzzeraILimiti)
{
    ArchivioTemporaneo archivio;
    ASSERT_TRUE(archivio.esegui(riga(2010, 5, 100, true, true, true)));
    ASSERT_TRUE(archivio.esegui(riga(2010, 6, 101, true, true, false)));
    PresentatoreScript presentatore;
    const int id = gfLeggiValore(QStringLiteral("SELECT ID_IndicePercentuale FROM IndicePercentuale WHERE Mese = 5")).toInt();
    gStato().gbValoriLimitiCaricati = true;
    clsIndicePercentuale indice;
    indice.setID_IndicePercentuale(id);
    EXPECT_TRUE(indice.DeleteIndicePercentuale());
    EXPECT_EQ(mesi(), QStringList{"2010|6"});
    EXPECT_FALSE(gStato().gbValoriLimitiCaricati);
    // A row that is not there: nothing to delete, still success.
    EXPECT_TRUE(indice.DeleteIndicePercentuale());
    EXPECT_EQ(gfContaRighe(QStringLiteral("IndicePercentuale")), 1);
}

// A missing id is an ordinary false, not an error, and the read must not clear what the object
// held: 1999 and 3.5 stay.
TEST(IndicePercentuale, LetturaPerIDNonTrovataLasciaLeProprieta)
{
    ArchivioTemporaneo archivio;
    PresentatoreScript presentatore;
    clsIndicePercentuale indice;
    indice.setID_IndicePercentuale(42);
    indice.setAnno(1999);
    indice.setPercentuale(3.5);
    EXPECT_FALSE(indice.LetturaPerID_IndicePercentuale());
    EXPECT_FALSE(indice.Errore());
    EXPECT_EQ(indice.Anno(), 1999);
    EXPECT_DOUBLE_EQ(indice.Percentuale(), 3.5);
}

TEST(IndicePercentuale, InserisciPerStampaCopiaLaSerieInOrdine)
{
    struct Caso {
        int tipologia;
        bool risultato;
        QStringList stampa;
    };
    // Type 1 copies the rows flagged Costo Vita and type 2 those flagged Scala Mobile, so 2002/1,
    // which has both flags, appears in both lists. Types 3 and 0 return false, yet the print table
    // is emptied of the seeded 1990 row in these cases too.
    const Caso casi[] = {
        {1, true, {"2001|12|98.5", "2002|1|99", "2002|2|100"}},
        {2, true, {"2002|1|99", "2002|3|101"}},
        {3, false, {}},
        {0, false, {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tipologia);
        ArchivioTemporaneo archivio;
        ASSERT_TRUE(archivio.esegui(riga(2002, 2, 100, true, false, true)));
        ASSERT_TRUE(archivio.esegui(riga(2002, 1, 99, true, true, true)));
        ASSERT_TRUE(archivio.esegui(riga(2002, 3, 101, false, true, true)));
        ASSERT_TRUE(archivio.esegui(riga(2001, 12, 98.5, true, false, true)));
        // Rows of an earlier print never survive.
        ASSERT_TRUE(gfEseguiStampa(QStringLiteral(
            "INSERT INTO Stampa_IndicePercentuale (ID_IndicePercentuale, Anno, Mese, Percentuale) VALUES (999, 1990, 1, 1)")));
        PresentatoreScript presentatore;
        clsIndicePercentuale indice;
        EXPECT_EQ(indice.InserisciPerStampa(c.tipologia), c.risultato);
        EXPECT_FALSE(indice.Errore());
        EXPECT_EQ(gfLeggiRigheStampa(QStringLiteral("SELECT Anno, Mese, Percentuale FROM Stampa_IndicePercentuale ORDER BY Anno, Mese")),
                  c.stampa);
    }
}

TEST(IndicePercentuale, InserisciPerStampaSenzaRigheDellaSerie)
{
    ArchivioTemporaneo archivio;
    // The only row belongs to Costo Vita, so type 2 is valid but has nothing to copy; that also
    // counts as false.
    ASSERT_TRUE(archivio.esegui(riga(2002, 2, 100, true, false, true)));
    PresentatoreScript presentatore;
    clsIndicePercentuale indice;
    EXPECT_FALSE(indice.InserisciPerStampa(2));
    EXPECT_EQ(gfContaRigheStampa(QStringLiteral("Stampa_IndicePercentuale")), 0);
}

// The base changes of the printed series come with it: only the chosen series' coefficients.
TEST(IndicePercentuale, InserisciPerStampaPortaIRaccordiDellaSerie)
{
    ArchivioTemporaneo archivio;
    // One index row is needed, since a series without rows makes the call return false.
    ASSERT_TRUE(archivio.esegui(riga(2002, 2, 100, true, false, true)));
    // One coefficient for each series: a copy that ignored the chosen one would bring two rows
    // into the print table instead of the 1967 one.
    ASSERT_TRUE(archivio.esegui(QStringLiteral(
        "INSERT INTO IndiceRaccordo (Decorrenza, Coefficiente, CostoVita, ScalaMobile, Automatico)"
        " VALUES ('1967-01-01', 1.274, TRUE, FALSE, TRUE), ('1971-01-01', 1.116, FALSE, TRUE, TRUE)")));
    PresentatoreScript presentatore;
    clsIndicePercentuale indice;
    ASSERT_TRUE(indice.InserisciPerStampa(1));
    EXPECT_FALSE(indice.Errore());
    EXPECT_EQ(gfLeggiRigheStampa(QStringLiteral("SELECT Decorrenza, Coefficiente FROM Stampa_IndiceRaccordo")),
              QStringList{QStringLiteral("1967-01-01|1.274")});
}
