/*
 * Checks how a rate type is saved, found, copied, deleted and prepared for printing, together with
 * the periods that depend on it. Copy and delete touch two tables, so their tests also make the
 * second step fail and verify that both tables and the object are as before. Most tests start from
 * three types and four periods in a temporary archive, and compare whole rows as text. The reload
 * flag in gStato() is lowered before an operation whenever its effect on the flag is checked.
 */
#include "LetturaArchivio.h"

#include "comune/Presentatore.h"
#include "comune/StatoProcesso.h"
#include "archive/DBConnectionMaster.h"
#include "records/clsTassoInteresse.h"
#include "support/ArchivioTemporaneo.h"
#include "support/PresentatoreScript.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {
// Shown both when SalvaDB meets a description already in use and when a repeated copy would
// produce one.
const QString kDescrizioneUsata =
    QStringLiteral("Applicazione Corvatto\nEsiste già una tipologia di tasso con la stessa descrizione.");

// Rate types 1 "Tasso Legale" (automatic, legal) with three periods, 2 "Tasso d'interesse
// bancario" with one period, 3 "  Sconto  " (stored with blanks) without periods.
void tipiDiProva(ArchivioTemporaneo& archivio)
{
    // Type 3 keeps two blanks on each side of its description, which separates the trimmed
    // comparison made on saving from the exact one made by LetturaPerDescrizione. Type 2 has an
    // apostrophe, so text passed to a query unescaped would show up. The expected totals rest on
    // these three types and four periods.
    const char* righe[] = {
        "INSERT INTO TassoInteresse (ID_TassoInteresse, Descrizione, Automatico, TassoLegale) VALUES (1, 'Tasso Legale', TRUE, TRUE)",
        "INSERT INTO TassoInteresse (ID_TassoInteresse, Descrizione, PrimeRate) VALUES (2, 'Tasso d''interesse bancario', TRUE)",
        "INSERT INTO TassoInteresse (ID_TassoInteresse, Descrizione, TassoSconto) VALUES (3, '  Sconto  ', TRUE)",
        "INSERT INTO TassoDettaglio (ID_TassoInteresse, Decorrenza, Tasso, Automatico) VALUES (1, '1990-12-16', 10, TRUE)",
        "INSERT INTO TassoDettaglio (ID_TassoInteresse, Decorrenza, Tasso, Automatico) VALUES (1, '1997-01-01', 5, TRUE)",
        "INSERT INTO TassoDettaglio (ID_TassoInteresse, Decorrenza, Tasso, Automatico) VALUES (1, '1999-01-01', 2.5, TRUE)",
        "INSERT INTO TassoDettaglio (ID_TassoInteresse, Decorrenza, Tasso, Automatico) VALUES (2, '2001-01-01', 7.25, FALSE)",
    };
    for (const char* r : righe)
        ASSERT_TRUE(archivio.esegui(QLatin1String(r))) << r;
}

// The periods of one type in date order, as "date|rate|automatic", so a copy can be compared with
// its source line by line.
QStringList periodi(int idTipo)
{
    return gfLeggiRighe(
        QStringLiteral("SELECT Decorrenza, Tasso, Automatico FROM TassoDettaglio WHERE ID_TassoInteresse = ? ORDER BY Decorrenza"),
        {idTipo});
}

// Reads the whole table, so comparing two results also reveals a row added or left behind by a
// failed operation.
QStringList tipi()
{
    return gfLeggiRighe(QStringLiteral(
        "SELECT ID_TassoInteresse, Descrizione, Automatico, TassoLegale, PrimeRate, TassoSconto FROM TassoInteresse ORDER BY ID_TassoInteresse"));
}

// What tipi() returns right after tipiDiProva; the two must be changed together. The blanks around
// "Sconto" are part of the value.
const QStringList kTipiDiProva{"1|Tasso Legale|1|1|0|0", "2|Tasso d'interesse bancario|0|0|1|0", "3|  Sconto  |0|0|0|1"};
}  // namespace

TEST(TassoInteresse, SalvaDBNuovoEModifica)
{
    ArchivioTemporaneo archivio;
    PresentatoreScript presentatore;
    gStato().gbRicaricaTassiInteresse = false;
    clsTassoInteresse tipo;
    tipo.setID_TassoInteresse(55);  // ignored for a new type
    tipo.setDescrizione(QStringLiteral("Mora dell'anno"));
    tipo.setPrimeRate(true);
    ASSERT_TRUE(tipo.SalvaDB(true));
    EXPECT_GT(tipo.ID_TassoInteresse(), 0);
    // The archive assigns the id of a new type and the object takes it over, replacing the 55 set
    // above.
    EXPECT_NE(tipo.ID_TassoInteresse(), 55);
    EXPECT_TRUE(gStato().gbRicaricaTassiInteresse);
    // Columns the class does not carry get the archive's default.
    EXPECT_EQ(gfLeggiRighe(QStringLiteral("SELECT Descrizione, PrimeRate, TassoFisso, InteressiMoratori, IsNascondiTasso FROM TassoInteresse")),
              QStringList{"Mora dell'anno|1|0|0|0"});

    // Lowered again because the insert raised it; otherwise the unchanged save below could not be
    // told from one that writes.
    gStato().gbRicaricaTassiInteresse = false;
    // A second object starts empty, so the values checked after loading come from the archive and
    // not from the setters above.
    clsTassoInteresse modifica;
    modifica.setID_TassoInteresse(tipo.ID_TassoInteresse());
    ASSERT_TRUE(modifica.LetturaPerID_TassoInteresse());
    EXPECT_EQ(modifica.Descrizione(), QStringLiteral("Mora dell'anno"));
    EXPECT_TRUE(modifica.PrimeRate());
    // Saving unchanged writes nothing and raises no reload.
    ASSERT_TRUE(modifica.SalvaDB(false));
    EXPECT_FALSE(gStato().gbRicaricaTassiInteresse);
    modifica.setDescrizione(QStringLiteral("Mora dell'anno 2024"));
    ASSERT_TRUE(modifica.SalvaDB(false));
    EXPECT_TRUE(gStato().gbRicaricaTassiInteresse);
    // The description is passed as a bound value, so its apostrophe needs no doubling, unlike in
    // the SQL literals of the test rows.
    EXPECT_EQ(gfContaRighe(QStringLiteral("TassoInteresse"), QStringLiteral("Descrizione = ?"), {QStringLiteral("Mora dell'anno 2024")}), 1);
    EXPECT_TRUE(presentatore.messaggi.isEmpty());
}

TEST(TassoInteresse, DescrizioneUnicaSenzaSpaziInTestaEInCoda)
{
    struct Caso {
        const char* descrizione;
        bool salvato;
    };
    // Blanks at either end are ignored on both sides of the comparison: "  Tasso Legale " meets
    // "Tasso Legale", and "Sconto" meets the stored "  Sconto  ". What remains must match in full,
    // so "Tasso Legale bis" and the bank rate followed by 2 are accepted. The apostrophe in
    // "O'Brien" must reach the archive intact.
    const Caso casi[] = {
        {"Tasso Legale", false},
        {"  Tasso Legale ", false},
        {"Sconto", false},  // the stored one carries the blanks
        {"Tasso d'interesse bancario", false},
        {"Tasso d'interesse bancario 2", true},
        {"Tasso Legale bis", true},
        {"O'Brien", true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.descrizione);
        // A new archive for each case keeps the count at 3 before the save; an accepted
        // description would otherwise stay for the cases that follow.
        ArchivioTemporaneo archivio;
        tipiDiProva(archivio);
        PresentatoreScript presentatore;
        clsTassoInteresse tipo;
        tipo.setDescrizione(QString::fromUtf8(c.descrizione));
        EXPECT_EQ(tipo.SalvaDB(true), c.salvato);
        EXPECT_EQ(gfContaRighe(QStringLiteral("TassoInteresse")), c.salvato ? 4 : 3);
        if (c.salvato) {
            EXPECT_TRUE(presentatore.messaggi.isEmpty());
            EXPECT_EQ(gfContaRighe(QStringLiteral("TassoInteresse"), QStringLiteral("Descrizione = ?"), {QString::fromUtf8(c.descrizione)}), 1);
        } else {
            ASSERT_EQ(presentatore.messaggi.size(), 1);
            EXPECT_EQ(presentatore.messaggi[0].testo, kDescrizioneUsata);
            EXPECT_EQ(presentatore.messaggi[0].stile, vbCritical);
        }
    }
}

TEST(TassoInteresse, ModificaNonEDuplicatoDiSeStesso)
{
    ArchivioTemporaneo archivio;
    tipiDiProva(archivio);
    PresentatoreScript presentatore;
    clsTassoInteresse tipo;
    tipo.setID_TassoInteresse(2);
    ASSERT_TRUE(tipo.LetturaPerID_TassoInteresse());
    // Once trimmed, this equals the description type 2 already has. The save passes because the
    // row being edited is left out of the duplicate check.
    tipo.setDescrizione(QStringLiteral(" Tasso d'interesse bancario"));
    EXPECT_TRUE(tipo.SalvaDB(false));
    // This one collides with type 3 after trimming, so the save is refused with a message.
    tipo.setDescrizione(QStringLiteral("Sconto"));
    EXPECT_FALSE(tipo.SalvaDB(false));
    EXPECT_EQ(presentatore.messaggi.size(), 1);
    // The leading blank is still there: trimming serves the comparison only, and the text is
    // stored as entered. The refused "Sconto" left the row alone.
    EXPECT_EQ(gfLeggiValore(QStringLiteral("SELECT Descrizione FROM TassoInteresse WHERE ID_TassoInteresse = 2")).toString(),
              QStringLiteral(" Tasso d'interesse bancario"));
}

TEST(TassoInteresse, ModificaDiUnTipoInesistente)
{
    ArchivioTemporaneo archivio;
    PresentatoreScript presentatore;
    clsTassoInteresse tipo;
    // The archive holds no types at all. Saving an edit to a missing row must fail with
    // kErroreNessunRecord and must not fall back to an insert, so the count stays 0.
    tipo.setID_TassoInteresse(9);
    tipo.setDescrizione(QStringLiteral("Nessuno"));
    EXPECT_FALSE(tipo.SalvaDB(false));
    EXPECT_TRUE(tipo.Errore());
    EXPECT_EQ(tipo.NumeroErrore(), RecordRiferimento::kErroreNessunRecord);
    EXPECT_EQ(gfContaRighe(QStringLiteral("TassoInteresse")), 0);
}

TEST(TassoInteresse, LetturaPerDescrizioneEsatta)
{
    struct Caso {
        const char* descrizione;
        int id;  // 0: not found
    };
    // Here blanks matter, unlike in the duplicate check on saving: "Sconto" finds nothing while "
    // Sconto  " finds type 3. The trailing apostrophe in the last case must be treated as text and
    // not break the query.
    const Caso casi[] = {
        {"Tasso d'interesse bancario", 2},
        {"  Sconto  ", 3},
        {"Sconto", 0},
        {"Tasso Legale", 1},
        {"Tasso Legale'", 0},
    };
    // One archive serves all the cases because reading changes nothing.
    ArchivioTemporaneo archivio;
    tipiDiProva(archivio);
    PresentatoreScript presentatore;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.descrizione);
        clsTassoInteresse tipo;
        tipo.setDescrizione(QString::fromUtf8(c.descrizione));
        EXPECT_EQ(tipo.LetturaPerDescrizione(), c.id != 0);
        // A description that is not found leaves the id at 0, and the lookup returns false without
        // setting an error.
        EXPECT_EQ(tipo.ID_TassoInteresse(), c.id);
        EXPECT_FALSE(tipo.Errore());
    }
    clsTassoInteresse legale;
    legale.setDescrizione(QStringLiteral("Tasso Legale"));
    ASSERT_TRUE(legale.LetturaPerDescrizione());
    EXPECT_TRUE(legale.Automatico());
    EXPECT_TRUE(legale.TassoLegale());
    EXPECT_FALSE(legale.PrimeRate());
    EXPECT_FALSE(legale.TassoSconto());
}

TEST(TassoInteresse, CopiaConTuttiIPeriodiEOgniFlagFalso)
{
    ArchivioTemporaneo archivio;
    tipiDiProva(archivio);
    PresentatoreScript presentatore;
    gStato().gbRicaricaTassiInteresse = false;
    clsTassoInteresse tipo;
    tipo.setID_TassoInteresse(1);
    ASSERT_TRUE(tipo.LetturaPerID_TassoInteresse());
    // The id selects the type whose periods are copied; the argument supplies the description,
    // which gets "COPIA DI " in front. On success the object stands for the copy and no longer for
    // type 1.
    ASSERT_TRUE(tipo.GeneraDaTassoEsistente(QStringLiteral("Tasso Legale")));
    EXPECT_FALSE(tipo.Errore());
    const int nuovo = tipo.ID_TassoInteresse();
    EXPECT_GT(nuovo, 3);
    EXPECT_EQ(tipo.Descrizione(), QStringLiteral("COPIA DI Tasso Legale"));
    EXPECT_FALSE(tipo.Automatico() || tipo.TassoLegale() || tipo.PrimeRate() || tipo.TassoSconto());
    // Includes columns the class does not carry, to show that they too are false in the copy.
    EXPECT_EQ(gfLeggiRighe(QStringLiteral("SELECT Descrizione, Automatico, TassoLegale, PrimeRate, TassoSconto, TassoFisso, "
                                          "InteressiMoratori, IsNascondiTasso FROM TassoInteresse WHERE ID_TassoInteresse = ?"),
                           {nuovo}),
              QStringList{"COPIA DI Tasso Legale|0|0|0|0|0|0|0"});
    // Same dates and rates; the copies are the user's, not automatic.
    EXPECT_EQ(periodi(nuovo), (QStringList{"1990-12-16|10|0", "1997-01-01|5|0", "1999-01-01|2.5|0"}));
    // The source keeps its three periods, still automatic. With the three copies and the one
    // period of type 2 the table holds 7.
    EXPECT_EQ(periodi(1), (QStringList{"1990-12-16|10|1", "1997-01-01|5|1", "1999-01-01|2.5|1"}));
    EXPECT_EQ(gfContaRighe(QStringLiteral("TassoDettaglio")), 7);
    EXPECT_TRUE(gStato().gbRicaricaTassiInteresse);
    EXPECT_TRUE(presentatore.messaggi.isEmpty());
}

TEST(TassoInteresse, CopiaRipetutaRifiutataSenzaLasciareNulla)
{
    ArchivioTemporaneo archivio;
    tipiDiProva(archivio);
    PresentatoreScript presentatore;
    clsTassoInteresse prima;
    prima.setID_TassoInteresse(2);
    // The source is not loaded first: its id and the description passed in are enough for the
    // copy.
    ASSERT_TRUE(prima.GeneraDaTassoEsistente(QStringLiteral("Tasso d'interesse bancario")));
    // Taken after the first copy, so the later comparison shows that the second attempt added no
    // type.
    const QStringList tipiDopoLaPrima = tipi();
    EXPECT_EQ(tipiDopoLaPrima.size(), 4);
    // The copy has PrimeRate 0 although its source, type 2, has 1.
    EXPECT_TRUE(tipiDopoLaPrima.contains(QStringLiteral("%1|COPIA DI Tasso d'interesse bancario|0|0|0|0").arg(prima.ID_TassoInteresse())));

    // The fields are filled by hand so that the checks at the end can tell whether the refused
    // copy put them back.
    clsTassoInteresse seconda;
    seconda.setID_TassoInteresse(2);
    seconda.setDescrizione(QStringLiteral("Tasso d'interesse bancario"));
    seconda.setPrimeRate(true);
    EXPECT_FALSE(seconda.GeneraDaTassoEsistente(QStringLiteral("Tasso d'interesse bancario")));
    EXPECT_TRUE(seconda.Errore());
    // The refusal comes from the duplicate description, so it must not be reported as the
    // execution error that an interrupted copy gives.
    EXPECT_NE(seconda.NumeroErrore(), RecordRiferimento::kErroreEsecuzione);
    ASSERT_EQ(presentatore.messaggi.size(), 1);
    EXPECT_EQ(presentatore.messaggi[0].testo, kDescrizioneUsata);
    EXPECT_EQ(tipi(), tipiDopoLaPrima);
    // Four test periods plus the one from the first copy; the second attempt added none.
    EXPECT_EQ(gfContaRighe(QStringLiteral("TassoDettaglio")), 5);
    // The object still describes the source type.
    EXPECT_EQ(seconda.ID_TassoInteresse(), 2);
    EXPECT_EQ(seconda.Descrizione(), QStringLiteral("Tasso d'interesse bancario"));
    EXPECT_TRUE(seconda.PrimeRate());
}

TEST(TassoInteresse, CopiaInterrottaNelMezzoNonLasciaNulla)
{
    // The trigger below uses SQLite syntax, so the test cannot run on PostgreSQL.
    if (ArchivioTemporaneo::suPostgres())
        GTEST_SKIP() << "SQLite triggers make the archive refuse the writes";
    ArchivioTemporaneo archivio;
    tipiDiProva(archivio);
    // The type gets written, then the archive refuses the copy of the periods.
    ASSERT_TRUE(archivio.esegui(QStringLiteral(
        "CREATE TRIGGER rifiuta_copia BEFORE INSERT ON TassoDettaglio WHEN NEW.Tasso = 5 "
        "BEGIN SELECT RAISE(ABORT, 'copia rifiutata'); END")));
    PresentatoreScript presentatore;
    gStato().gbRicaricaTassiInteresse = false;
    clsTassoInteresse tipo;
    // Type 1 is the one with a rate of 5, the value the trigger rejects, so its copy is certain to
    // fail among the periods.
    tipo.setID_TassoInteresse(1);
    ASSERT_TRUE(tipo.LetturaPerID_TassoInteresse());
    EXPECT_FALSE(tipo.GeneraDaTassoEsistente(QStringLiteral("Tasso Legale")));
    EXPECT_TRUE(tipo.Errore());
    EXPECT_EQ(tipo.NumeroErrore(), RecordRiferimento::kErroreEsecuzione);
    // The new type had already been written when the periods failed. Finding only the three
    // original types shows that both writes belong to one transaction.
    EXPECT_EQ(tipi(), kTipiDiProva);
    EXPECT_EQ(gfContaRighe(QStringLiteral("TassoDettaglio")), 4);
    // The object holds the source again, not the rolled-back copy.
    EXPECT_EQ(tipo.ID_TassoInteresse(), 1);
    EXPECT_EQ(tipo.Descrizione(), QStringLiteral("Tasso Legale"));
    EXPECT_TRUE(tipo.TassoLegale());
}

TEST(TassoInteresse, CopiaRifiutataDentroUnaTransazioneAltrui)
{
    if (ArchivioTemporaneo::suPostgres())
        GTEST_SKIP() << "SQLite's lock on the whole file; PostgreSQL locks rows";
    ArchivioTemporaneo archivio;
    tipiDiProva(archivio);
    PresentatoreScript presentatore;
    DBConnectionMaster altro;
    // The second connection keeps its transaction open during the copy, which must then fail with
    // an error instead of writing part of the data.
    ASSERT_TRUE(altro.BeginTransazione());
    clsTassoInteresse tipo;
    tipo.setID_TassoInteresse(1);
    EXPECT_FALSE(tipo.GeneraDaTassoEsistente(QStringLiteral("Tasso Legale")));
    EXPECT_TRUE(tipo.Errore());
    // Ends the other transaction before the types are read back.
    altro.RollBackTransazione();
    EXPECT_EQ(tipi(), kTipiDiProva);
}

TEST(TassoInteresse, LaCopiaAttendeConLaPausaDelProgramma)
{
    ArchivioTemporaneo archivio;
    tipiDiProva(archivio);
    PresentatoreScript presentatore;
    gfImpostaScalaPause(0.1);  // 2000 ms become 200 ms
    clsTassoInteresse tipo;
    // Type 3 has no periods, so this also shows that a type can be copied when there is nothing to
    // copy beneath it.
    tipo.setID_TassoInteresse(3);
    QElapsedTimer tempo;
    tempo.start();
    // The result is kept and checked later, so that the scale goes back to 0 even when the copy
    // fails and the tests that follow do not wait.
    const bool ok = tipo.GeneraDaTassoEsistente(QStringLiteral("Sconto"));
    const qint64 trascorsi = tempo.elapsed();
    gfImpostaScalaPause(0);
    EXPECT_TRUE(ok);
    EXPECT_GE(trascorsi, 200);
}

TEST(TassoInteresse, DeleteTogliePrimaIPeriodiPoiIlTipo)
{
    ArchivioTemporaneo archivio;
    tipiDiProva(archivio);
    PresentatoreScript presentatore;
    gStato().gbRicaricaTassiInteresse = false;
    clsTassoInteresse tipo;
    tipo.setID_TassoInteresse(1);
    // Removes type 1 and its three periods. Type 2 keeps its own period, and two of the three
    // types remain.
    ASSERT_TRUE(tipo.DeleteTassoInteresse());
    EXPECT_EQ(gfContaRighe(QStringLiteral("TassoInteresse"), QStringLiteral("ID_TassoInteresse = 1")), 0);
    EXPECT_EQ(gfContaRighe(QStringLiteral("TassoDettaglio"), QStringLiteral("ID_TassoInteresse = 1")), 0);
    EXPECT_EQ(periodi(2), QStringList{"2001-01-01|7.25|0"});
    EXPECT_EQ(gfContaRighe(QStringLiteral("TassoInteresse")), 2);
    EXPECT_TRUE(gStato().gbRicaricaTassiInteresse);
}

TEST(TassoInteresse, DeleteInterrottoNelMezzoNonLasciaNulla)
{
    // As in the interrupted copy, the refusal relies on a SQLite trigger.
    if (ArchivioTemporaneo::suPostgres())
        GTEST_SKIP() << "SQLite triggers make the archive refuse the writes";
    ArchivioTemporaneo archivio;
    tipiDiProva(archivio);
    // The periods go, then the archive refuses to delete the type.
    ASSERT_TRUE(archivio.esegui(QStringLiteral(
        "CREATE TRIGGER rifiuta_tipo BEFORE DELETE ON TassoInteresse BEGIN SELECT RAISE(ABORT, 'tipo protetto'); END")));
    PresentatoreScript presentatore;
    gStato().gbRicaricaTassiInteresse = false;
    clsTassoInteresse tipo;
    tipo.setID_TassoInteresse(1);
    EXPECT_FALSE(tipo.DeleteTassoInteresse());
    EXPECT_TRUE(tipo.Errore());
    EXPECT_EQ(tipo.NumeroErrore(), RecordRiferimento::kErroreEsecuzione);
    EXPECT_EQ(tipi(), kTipiDiProva);
    // The periods were deleted before the type was refused, so finding all three again proves the
    // rollback. The reload flag stays down because nothing changed.
    EXPECT_EQ(periodi(1), (QStringList{"1990-12-16|10|1", "1997-01-01|5|1", "1999-01-01|2.5|1"}));
    EXPECT_FALSE(gStato().gbRicaricaTassiInteresse);
}

TEST(TassoInteresse, InserisciPerStampa)
{
    struct Caso {
        int id;
        bool risultato;
        QStringList stampa;
    };
    // The result is true only if there is at least one period to print, and each period gives a
    // row that repeats the type's id and description. A type without periods and a missing type
    // both give false and no rows.
    const Caso casi[] = {
        {2, true, {"2|Tasso d'interesse bancario|2001-01-01|7.25"}},
        {1, true, {"1|Tasso Legale|1990-12-16|10", "1|Tasso Legale|1997-01-01|5", "1|Tasso Legale|1999-01-01|2.5"}},
        {3, false, {}},  // a type without periods
        {99, false, {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.id);
        ArchivioTemporaneo archivio;
        tipiDiProva(archivio);
        // A leftover row from an earlier print. It is absent from every expected result, so the
        // table must be emptied even when there is nothing new to insert.
        ASSERT_TRUE(gfEseguiStampa(QStringLiteral(
            "INSERT INTO Stampa_TassoInteresse (ID_TassoInteresse, Descrizione, Decorrenza, Tasso) VALUES (7, 'vecchia', '1980-01-01', 1)")));
        PresentatoreScript presentatore;
        clsTassoInteresse tipo;
        tipo.setID_TassoInteresse(c.id);
        EXPECT_EQ(tipo.InserisciPerStampa(), c.risultato);
        // Having nothing to print is a false result, not an error.
        EXPECT_FALSE(tipo.Errore());
        // Sorting by rowid shows the order in which the rows were inserted, which for type 1 must
        // follow the dates.
        EXPECT_EQ(gfLeggiRigheStampa(QStringLiteral("SELECT ID_TassoInteresse, Descrizione, Decorrenza, Tasso FROM Stampa_TassoInteresse ORDER BY rowid")),
                  c.stampa);
    }
}
