/*
 * Checks how a rate period is saved, loaded, deleted and imported, reading the archive back after
 * each operation instead of relying on the object alone. Each test builds its own temporary
 * archive, fills it with the same three types and seven periods, and then creates the presenter
 * that collects the messages shown. The expected counts start from those seven rows. The reload
 * flags in gStato() outlive a single test, so a test that checks one lowers it first.
 */
#include "LetturaArchivio.h"

#include "comune/StatoProcesso.h"
#include "records/clsTassoDettaglio.h"
#include "support/ArchivioTemporaneo.h"
#include "support/PresentatoreScript.h"

#include <gtest/gtest.h>

namespace {
// The tests compare the message whole, with its title line and line break, so any change of
// wording must be made here too.
const QString kDecorrenzaUsata =
    QStringLiteral("Applicazione Corvatto\nPer la tipologia di tasso esiste già un tasso con la stessa data di decorrenza.");

// Types 1 legal (automatic), 2 prime rate (automatic), 3 typed by the user; a few periods
// around 01/01/2003.
void tipiDiProva(ArchivioTemporaneo& archivio)
{
    // Types come before periods because the archive refuses a period whose type does not exist.
    // Periods carry no explicit id, so tests look it up with idDi. Two rows are there for the
    // import tests: 2002-12-31 falls one day before the cut-off, and 2005-03-01 is a non-automatic
    // period of an automatic type. Adding a row changes the expected counts of 6, 7 and 8.
    const char* righe[] = {
        "INSERT INTO TassoInteresse (ID_TassoInteresse, Descrizione, Automatico, TassoLegale) VALUES (1, 'Interesse Legale', TRUE, TRUE)",
        "INSERT INTO TassoInteresse (ID_TassoInteresse, Descrizione, Automatico, PrimeRate) VALUES (2, 'Prime Rate', TRUE, TRUE)",
        "INSERT INTO TassoInteresse (ID_TassoInteresse, Descrizione) VALUES (3, 'Tasso dell''utente')",
        "INSERT INTO TassoDettaglio (ID_TassoInteresse, Decorrenza, Tasso, Automatico) VALUES (1, '2002-01-01', 3, TRUE)",
        "INSERT INTO TassoDettaglio (ID_TassoInteresse, Decorrenza, Tasso, Automatico) VALUES (1, '2003-01-01', 3, TRUE)",
        "INSERT INTO TassoDettaglio (ID_TassoInteresse, Decorrenza, Tasso, Automatico) VALUES (1, '2004-01-01', 2.5, TRUE)",
        "INSERT INTO TassoDettaglio (ID_TassoInteresse, Decorrenza, Tasso, Automatico) VALUES (2, '2002-12-31', 6, TRUE)",
        "INSERT INTO TassoDettaglio (ID_TassoInteresse, Decorrenza, Tasso, Automatico) VALUES (2, '2005-03-01', 6.5, FALSE)",
        "INSERT INTO TassoDettaglio (ID_TassoInteresse, Decorrenza, Tasso, Automatico) VALUES (3, '2001-01-01', 9, FALSE)",
        "INSERT INTO TassoDettaglio (ID_TassoInteresse, Decorrenza, Tasso, Automatico) VALUES (3, '2006-01-01', 8, FALSE)",
    };
    // ASSERT_TRUE needs a function that returns void. When it fails it leaves only this function,
    // and the calling test carries on.
    for (const char* r : righe)
        ASSERT_TRUE(archivio.esegui(QLatin1String(r))) << r;
}

// One string per row, columns joined by '|' and booleans as 1 or 0, for instance
// "1|2002-01-01|3|1". The ORDER BY keeps the comparison independent of insertion order.
QStringList periodi()
{
    return gfLeggiRighe(QStringLiteral(
        "SELECT ID_TassoInteresse, Decorrenza, Tasso, Automatico FROM TassoDettaglio ORDER BY ID_TassoInteresse, Decorrenza"));
}

// Gives 0 when no period matches, which the delete test uses as proof that the row is gone. It
// suits pairs of type and date that occur once; the import test creates repeated pairs and
// therefore reads the rows themselves.
int idDi(int tipo, const QDate& decorrenza)
{
    return gfLeggiValore(QStringLiteral("SELECT ID_TassoDettaglio FROM TassoDettaglio WHERE ID_TassoInteresse = ? AND Decorrenza = ?"),
                         {tipo, decorrenza})
        .toInt();
}
}  // namespace

TEST(TassoDettaglio, UnaDecorrenzaPerTipo)
{
    struct Caso {
        const char* nome;
        int tipo;
        QDate decorrenza;
        bool salvato;
    };
    // 2006-01-01 is taken only by type 3. The second case shows that the type is part of the
    // check, the third that one day's difference is enough.
    const Caso casi[] = {
        {"stessa data, stesso tipo", 3, QDate(2006, 1, 1), false},
        {"stessa data, altro tipo", 2, QDate(2006, 1, 1), true},
        {"data nuova, stesso tipo", 3, QDate(2006, 1, 2), true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Rebuilt for each case, otherwise the row saved by the second case would still be there
        // and the third would count 9 instead of 8.
        ArchivioTemporaneo archivio;
        tipiDiProva(archivio);
        PresentatoreScript presentatore;
        clsTassoDettaglio periodo;
        periodo.setID_TassoInteresse(c.tipo);
        periodo.setDecorrenza(c.decorrenza);
        periodo.setTasso(7.5);
        // The first argument asks for a new row, the second says whether the rate is a legal one.
        EXPECT_EQ(periodo.SalvaDB(true, false), c.salvato);
        EXPECT_EQ(gfContaRighe(QStringLiteral("TassoDettaglio")), c.salvato ? 8 : 7);
        if (c.salvato) {
            EXPECT_TRUE(presentatore.messaggi.isEmpty());
            // After an insert the object carries the id the archive assigned.
            EXPECT_EQ(periodo.ID_TassoDettaglio(), idDi(c.tipo, c.decorrenza));
        } else {
            // ASSERT rather than EXPECT, because the next lines index the first message and need
            // it to exist.
            ASSERT_EQ(presentatore.messaggi.size(), 1);
            EXPECT_EQ(presentatore.messaggi[0].testo, kDecorrenzaUsata);
            EXPECT_EQ(presentatore.messaggi[0].stile, vbCritical);
        }
    }
}

TEST(TassoDettaglio, ModificaDiUnPeriodo)
{
    struct Caso {
        const char* nome;
        QDate nuovaData;
        double nuovoTasso;
        bool salvato;
    };
    // The first case keeps the period's own date, which must not count as a duplicate of itself.
    // The last moves 2001-01-01 onto 2006-01-01, held by the other period of type 3.
    const Caso casi[] = {
        {"stessa data, altro tasso", QDate(2001, 1, 1), 9.5, true},
        {"data libera", QDate(2001, 6, 1), 9, true},
        {"data di un altro periodo del tipo", QDate(2006, 1, 1), 9, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ArchivioTemporaneo archivio;
        tipiDiProva(archivio);
        PresentatoreScript presentatore;
        clsTassoDettaglio periodo;
        const int id = idDi(3, QDate(2001, 1, 1));
        periodo.setID_TassoDettaglio(id);
        ASSERT_TRUE(periodo.LetturaPerID_TassoDettaglio());
        EXPECT_EQ(periodo.ID_TassoInteresse(), 3);
        EXPECT_DOUBLE_EQ(periodo.Tasso(), 9);
        periodo.setDecorrenza(c.nuovaData);
        periodo.setTasso(c.nuovoTasso);
        EXPECT_EQ(periodo.SalvaDB(false, false), c.salvato);
        EXPECT_EQ(periodo.ID_TassoDettaglio(), id);
        // In the refused case the new date belongs to the other period, so idDi returns that one's
        // id and the comparison is false, as c.salvato is.
        EXPECT_EQ(idDi(3, c.nuovaData) == id, c.salvato);
        EXPECT_EQ(presentatore.messaggi.size(), c.salvato ? 0 : 1);
        EXPECT_EQ(gfContaRighe(QStringLiteral("TassoDettaglio")), 7);
    }
}

TEST(TassoDettaglio, SalvaDBNonScriveAutomatico)
{
    ArchivioTemporaneo archivio;
    tipiDiProva(archivio);
    PresentatoreScript presentatore;
    // An automatic period changed from the screen stays automatic.
    clsTassoDettaglio esistente;
    esistente.setID_TassoDettaglio(idDi(1, QDate(2004, 1, 1)));
    ASSERT_TRUE(esistente.LetturaPerID_TassoDettaglio());
    EXPECT_FALSE(esistente.Automatico());  // not loaded
    esistente.setTasso(2.75);
    ASSERT_TRUE(esistente.SalvaDB(false, true));
    // A new one is the user's, whatever the property says.
    clsTassoDettaglio nuovo;
    nuovo.setID_TassoInteresse(1);
    nuovo.setDecorrenza(QDate(2008, 1, 1));
    nuovo.setTasso(3);
    nuovo.setAutomatico(true);
    ASSERT_TRUE(nuovo.SalvaDB(true, true));
    // The date filter leaves out the 2002 and 2003 periods, so only the edited row and the new one
    // remain: the first keeps its flag 1, the second gets 0 despite setAutomatico(true).
    EXPECT_EQ(gfLeggiRighe(QStringLiteral("SELECT Decorrenza, Tasso, Automatico FROM TassoDettaglio "
                                          "WHERE ID_TassoInteresse = 1 AND Decorrenza >= '2004-01-01' ORDER BY Decorrenza")),
              (QStringList{"2004-01-01|2.75|1", "2008-01-01|3|0"}));
}

TEST(TassoDettaglio, SalvaDBRicaricaITassiLegaliSoloSeRichiesto)
{
    struct Caso {
        bool nuovo, legale, ricarica;
    };
    // Every case saves a period of type 1, the legal one. The reload therefore follows the
    // argument passed to SalvaDB, not the type's row, and does not depend on whether the period is
    // new.
    const Caso casi[] = {
        {true, true, true},
        {true, false, false},
        {false, true, true},
        {false, false, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << "nuovo " << c.nuovo << " legale " << c.legale);
        ArchivioTemporaneo archivio;
        tipiDiProva(archivio);
        PresentatoreScript presentatore;
        // Without this the flag raised by the first case would still be up in the second, which
        // expects it down.
        gStato().gbRicaricaTassiLegali = false;
        clsTassoDettaglio periodo;
        if (!c.nuovo) {
            periodo.setID_TassoDettaglio(idDi(1, QDate(2004, 1, 1)));
            ASSERT_TRUE(periodo.LetturaPerID_TassoDettaglio());
        }
        periodo.setID_TassoInteresse(1);
        periodo.setDecorrenza(QDate(2009, 1, 1));
        periodo.setTasso(3);
        ASSERT_TRUE(periodo.SalvaDB(c.nuovo, c.legale));
        EXPECT_EQ(gStato().gbRicaricaTassiLegali, c.ricarica);
    }
}

TEST(TassoDettaglio, SalvaDBDiUnTipoInesistenteERifiutatoDallArchivio)
{
    ArchivioTemporaneo archivio;
    tipiDiProva(archivio);
    PresentatoreScript presentatore;
    clsTassoDettaglio periodo;
    // Type 42 is not among the test rows. Here the archive itself refuses the write, hence
    // kErroreArchivio, and the count stays at 7.
    periodo.setID_TassoInteresse(42);
    periodo.setDecorrenza(QDate(2009, 1, 1));
    periodo.setTasso(3);
    EXPECT_FALSE(periodo.SalvaDB(true, false));
    EXPECT_TRUE(periodo.Errore());
    EXPECT_EQ(periodo.NumeroErrore(), RecordRiferimento::kErroreArchivio);
    EXPECT_EQ(gfContaRighe(QStringLiteral("TassoDettaglio")), 7);
}

TEST(TassoDettaglio, DeleteDBDaImportTogliePeriodiRecentiDeiTipiAutomatici)
{
    ArchivioTemporaneo archivio;
    tipiDiProva(archivio);
    PresentatoreScript presentatore;
    gStato().gbRicaricaTassiInteresse = false;
    gStato().gbRicaricaTassiLegali = false;
    clsTassoDettaglio periodo;
    // The date is included in the deletion: type 1 loses 2003-01-01 and 2004-01-01, type 2 loses
    // 2005-03-01, and 2002-12-31 stays. Four of the seven periods remain.
    ASSERT_TRUE(periodo.DeleteDBDaImport(QDate(2003, 1, 1)));
    EXPECT_FALSE(periodo.Errore());
    // From 01/01/2003 on, of types 1 and 2, whatever the period's own flag; type 3 untouched.
    EXPECT_EQ(periodi(), (QStringList{"1|2002-01-01|3|1", "2|2002-12-31|6|1", "3|2001-01-01|9|0", "3|2006-01-01|8|0"}));
    EXPECT_TRUE(gStato().gbRicaricaTassiInteresse);
    EXPECT_TRUE(gStato().gbRicaricaTassiLegali);
}

TEST(TassoDettaglio, NuovoDBDaImportSenzaControlli)
{
    ArchivioTemporaneo archivio;
    tipiDiProva(archivio);
    PresentatoreScript presentatore;
    gStato().gbRicaricaTassiLegali = false;
    // Both rounds insert the same type and date, already taken by the 6.5 period. SalvaDB would
    // refuse them; the import adds them without a message, which leaves three rows for that date.
    for (int volta = 0; volta < 2; ++volta) {
        clsTassoDettaglio periodo;
        periodo.setID_TassoInteresse(2);
        periodo.setDecorrenza(QDate(2005, 3, 1));
        periodo.setTasso(6.75);
        // Unlike SalvaDB, the import writes this flag, as the "6.75|1" rows below show.
        periodo.setAutomatico(true);
        ASSERT_TRUE(periodo.NuovoDBDaImport());
        // The test rows take the first seven ids, so a larger one belongs to a row added here.
        EXPECT_GT(periodo.ID_TassoDettaglio(), 7);
    }
    EXPECT_TRUE(presentatore.messaggi.isEmpty());
    EXPECT_EQ(gfLeggiRighe(QStringLiteral("SELECT Tasso, Automatico FROM TassoDettaglio WHERE ID_TassoInteresse = 2 "
                                          "AND Decorrenza = '2005-03-01' ORDER BY ID_TassoDettaglio")),
              (QStringList{"6.5|0", "6.75|1", "6.75|1"}));
    // Raised although type 2 is not a legal rate: the import does not distinguish.
    EXPECT_TRUE(gStato().gbRicaricaTassiLegali);
}

TEST(TassoDettaglio, DeleteTassoDettaglio)
{
    ArchivioTemporaneo archivio;
    tipiDiProva(archivio);
    PresentatoreScript presentatore;
    gStato().gbRicaricaTassiLegali = false;
    clsTassoDettaglio periodo;
    // Setting the id is enough to delete; the period is not loaded first.
    periodo.setID_TassoDettaglio(idDi(1, QDate(2003, 1, 1)));
    ASSERT_TRUE(periodo.DeleteTassoDettaglio());
    EXPECT_EQ(gfContaRighe(QStringLiteral("TassoDettaglio")), 6);
    EXPECT_EQ(idDi(1, QDate(2003, 1, 1)), 0);
    // The screen raises the legal-rate reload itself.
    EXPECT_FALSE(gStato().gbRicaricaTassiLegali);
}
