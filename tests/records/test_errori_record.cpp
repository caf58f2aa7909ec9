/*
 * Makes the operations of four record classes fail and checks what each leaves behind: its result,
 * its error state and its trace. The tests spoil a temporary archive, by dropping tables or by
 * triggers that refuse inserts, then set up the records. In the first two tests a table of cases
 * goes through eseguiCasi, which runs each operation under one trace collector and hands the
 * outcome to verifica. The last test calls a record directly, to see that a read after a refused
 * insert clears the error.
 */
#include "LetturaArchivio.h"

#include "comune/Traccia.h"
#include "records/clsIndicePercentuale.h"
#include "records/clsIndiceRaccordo.h"
#include "records/clsTassoDettaglio.h"
#include "records/clsTassoInteresse.h"
#include "support/ArchivioTemporaneo.h"
#include "support/PresentatoreScript.h"

#include <functional>
#include <gtest/gtest.h>

namespace {
// Filled by position from the receiver's arguments, so the order of the fields must stay type,
// text, module.
struct RigaTraccia {
    int tipo;
    QString testo, modulo;
};

// Collects the trace while alive.
class TracciaRaccolta {
public:
    // The receiver keeps a pointer to this object, so the collector must stay where it was built:
    // a copy or a move would leave the traces going to the old one.
    TracciaRaccolta()
    {
        gfImpostaRicevitoreTraccia([this](int t, const QString& testo, const QString& m) { righe.push_back({t, testo, m}); });
    }
    // Puts an empty receiver in place before the rows are destroyed; otherwise the next trace
    // would be written into a dead object. A receiver set earlier is not restored.
    ~TracciaRaccolta() { gfImpostaRicevitoreTraccia({}); }
    // Type and module must match exactly but the text only from its beginning, so a trace may
    // carry more after the expected words, such as details added by the database.
    bool contiene(int tipo, const QString& modulo, const QString& inizio) const
    {
        for (const RigaTraccia& r : righe)
            if (r.tipo == tipo && r.modulo == modulo && r.testo.startsWith(inizio))
                return true;
        return false;
    }
    // Public so that eseguiCasi can empty it between one case and the next.
    QVector<RigaTraccia> righe;
};

// One operation with the outcome expected of it. The record is not owned and the function captures
// it by reference, so both must refer to the same object, and that object must outlive the case.
struct Caso {
    const char* modulo;
    const char* operazione;  // as traced on entry
    const RecordRiferimento* record;
    std::function<bool()> esegui;
    // What the operation returns when it fails, which is not false for all of them: the existence
    // checks in the first test answer true.
    bool risultato;
    int32_t numero;
    const char* traccia;
};

// Reads the state the last operation left in the record, so it has to run right after it and
// before another call on the same record.
void verifica(const Caso& c, const TracciaRaccolta& traccia)
{
    const QString modulo = QString::fromLatin1(c.modulo);
    EXPECT_TRUE(c.record->Errore());
    EXPECT_EQ(c.record->NumeroErrore(), c.numero);
    EXPECT_TRUE(traccia.contiene(TracciaIngresso, modulo, QString::fromLatin1(c.operazione))) << "ingresso non tracciato";
    EXPECT_TRUE(traccia.contiene(TracciaErrore, modulo, QString::fromUtf8(c.traccia))) << "manca la traccia dell'errore";
    // The error number decides what the description must be: for a print error the very text of
    // the trace, for a failed statement nothing, for an archive error some text, whose wording is
    // not compared.
    if (c.numero == RecordRiferimento::kErroreStampa)
        EXPECT_EQ(c.record->DescrizioneErrore(), QString::fromUtf8(c.traccia));
    else if (c.numero == RecordRiferimento::kErroreEsecuzione)
        EXPECT_TRUE(c.record->DescrizioneErrore().isEmpty());
    else
        EXPECT_FALSE(c.record->DescrizioneErrore().isEmpty());
}

void eseguiCasi(const std::vector<Caso>& casi)
{
    TracciaRaccolta traccia;
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.modulo) + "::" + c.operazione);
        // Cases share module and wording: EsistenzaAnnoMese and NuovoDB of clsIndicePercentuale
        // both expect the same reading error. Without emptying the rows, the trace of the first
        // would satisfy the check of the second.
        traccia.righe.clear();
        EXPECT_EQ(c.esegui(), c.risultato);
        verifica(c, traccia);
    }
}

// Short forms that keep the case tables readable. The choice also selects the rule verifica
// applies to the description.
constexpr int32_t E = RecordRiferimento::kErroreEsecuzione;
constexpr int32_t A = RecordRiferimento::kErroreArchivio;
constexpr int32_t S = RecordRiferimento::kErroreStampa;
}  // namespace

// Every operation on an archive whose tables are gone: result, error state and trace.
TEST(ErroriRecord, ArchivioSenzaTabelle)
{
    ArchivioTemporaneo archivio;
    // The view goes before the tables, because PostgreSQL refuses to drop a table that a view
    // still depends on.
    ASSERT_TRUE(archivio.esegui(QStringLiteral("DROP VIEW V_TassoLegale")));
    for (const char* t : {"IndicePercentuale", "IndiceRaccordo", "TassoDettaglio", "TassoInteresse", "Stampa_IndicePercentuale",
                          "Stampa_IndiceRaccordo", "Stampa_TassoInteresse"})
        ASSERT_TRUE(archivio.esegui(QStringLiteral("DROP TABLE %1").arg(QLatin1String(t))));
    // Stays alive through all the cases, so its message list can be checked once at the end.
    PresentatoreScript presentatore;

    // Each record is shared by all the cases of its class and keeps its state from one to the
    // next. The values set here are those that operations such as NuovoDB and SalvaDB do not take
    // as arguments.
    clsIndicePercentuale ip;
    ip.setAnno(2010);
    ip.setMese(1);
    clsIndiceRaccordo ir;
    ir.setDecorrenza(QDate(2010, 1, 1));
    clsTassoInteresse ti;
    ti.setDescrizione(QStringLiteral("Tasso"));
    clsTassoDettaglio td;
    td.setDecorrenza(QDate(2010, 1, 1));
    int32_t anno = 0;
    uint8_t mese = 0;
    const char* IP = "clsIndicePercentuale";
    const char* IR = "clsIndiceRaccordo";
    const char* TI = "clsTassoInteresse";
    const char* TD = "clsTassoDettaglio";
    // With the tables gone, an operation that reads first fails at that read: NuovoDB expects the
    // text of the existence check, not that of an insert. The EsistenzaDecorrenza_After case is
    // reached through SalvaDB(true), so the operation looked for in the trace is the inner step
    // and not the method called. The three existence checks expect true together with an archive
    // error, so their result alone cannot tell a record that is there from a read that failed; a
    // caller has to look at Errore() as well.
    eseguiCasi({
        {IP, "DeleteIndicePercentuale", &ip, [&] { return ip.DeleteIndicePercentuale(); }, false, E,
         "Errore nella cancellazione dell IndicePercentuale."},
        {IP, "DeleteDBDaImport", &ip, [&] { return ip.DeleteDBDaImport(2003, 1); }, false, E,
         "Errore nella cancellazione in DeleteDBDaImport."},
        {IP, "EsistenzaAnnoMese", &ip, [&] { return ip.EsistenzaAnnoMese(false); }, true, A,
         "Errore nella lettura dei IndicePercentuale."},
        {IP, "NuovoDB", &ip, [&] { return ip.NuovoDB(); }, false, A, "Errore nella lettura dei IndicePercentuale."},
        {IP, "LetturaPerID_IndicePercentuale", &ip, [&] { return ip.LetturaPerID_IndicePercentuale(); }, false, A,
         "Errore nella lettura dei IndicePercentuale per ID_IndicePercentuale."},
        {IP, "LetturaUltimoPeriodo", &ip, [&] { return ip.LetturaUltimoPeriodo(anno, mese); }, false, A,
         "Errore nella lettura dell'ultimo periodo dell'IndicePercentuale."},
        {IP, "NuovoDBDaImport", &ip, [&] { return ip.NuovoDBDaImport(); }, false, A, "Errore nell'insert in NuovoDBDaImport."},
        {IP, "InserisciPerStampa", &ip, [&] { return ip.InserisciPerStampa(1); }, false, S,
         "Errore nella lettura della tabella dei IndicePercentuale per la Stampa"},
        {IR, "DeleteIndiceRaccordo", &ir, [&] { return ir.DeleteIndiceRaccordo(); }, false, E,
         "Errore nella cancellazione dei IndiceRaccordo."},
        {IR, "DeleteDBDaImport", &ir, [&] { return ir.DeleteDBDaImport(); }, false, E,
         "Errore nella cancellazione in DeleteDBDaImport."},
        {IR, "LetturaPerID_IndiceRaccordo", &ir, [&] { return ir.LetturaPerID_IndiceRaccordo(); }, false, A,
         "Errore nella lettura dei IndiceRaccordo per ID_IndiceRaccordo."},
        {IR, "EsistenzaDecorrenza_After", &ir, [&] { return ir.SalvaDB(true); }, false, A,
         "Errore nella lettura dei IndiceRaccordo After."},
        {IR, "NuovoDBDaImport", &ir, [&] { return ir.NuovoDBDaImport(); }, false, A, "Errore nell'insert in NuovoDBDaImport."},
        {IR, "InserisciPerStampa", &ir, [&] { return ir.InserisciPerStampa(2); }, false, S,
         "Errore nella scrittura della tabella IndiceRaccordo nel DB Stampe"},
        {TI, "GeneraDaTassoEsistente", &ti, [&] { return ti.GeneraDaTassoEsistente(QStringLiteral("x")); }, false, A,
         "Errore nella lettura dei TassoInteresse."},
        {TI, "DeleteTassoInteresse", &ti, [&] { return ti.DeleteTassoInteresse(); }, false, E,
         "Errore nella cancellazione dei TassoInteresse."},
        {TI, "EsistenzaDescrizione", &ti, [&] { return ti.EsistenzaDescrizione(true); }, true, A,
         "Errore nella lettura dei TassoInteresse."},
        {TI, "LetturaPerID_TassoInteresse", &ti, [&] { return ti.LetturaPerID_TassoInteresse(); }, false, A,
         "Errore nella lettura dei TassoInteresse per ID_TassoInteresse."},
        {TI, "LetturaPerDescrizione", &ti, [&] { return ti.LetturaPerDescrizione(); }, false, A,
         "Errore nella lettura dei TassoInteresse per Descrizione."},
        {TI, "InserisciPerStampa", &ti, [&] { return ti.InserisciPerStampa(); }, false, S,
         "Errore nella scrittura della tabella TassoInteresse nel DB Stampe"},
        {TD, "DeleteTassoDettaglio", &td, [&] { return td.DeleteTassoDettaglio(); }, false, E,
         "Errore nella cancellazione dei TassoDettaglio."},
        {TD, "DeleteDBDaImport", &td, [&] { return td.DeleteDBDaImport(QDate(2003, 1, 1)); }, false, E,
         "Errore nella cancellazione in DeleteDBDaImport."},
        {TD, "EsistenzaIDTassoInteresse_Decorrenza", &td, [&] { return td.EsistenzaIDTassoInteresse_Decorrenza(false); }, true, A,
         "Errore nella lettura dei TassoDettaglio."},
        {TD, "LetturaPerID_TassoDettaglio", &td, [&] { return td.LetturaPerID_TassoDettaglio(); }, false, A,
         "Errore nella lettura dei TassoDettaglio per ID_TassoDettaglio."},
        {TD, "NuovoDBDaImport", &td, [&] { return td.NuovoDBDaImport(); }, false, A, "Errore nell'insert in NuovoDBDaImport."},
    });
    // None of these failures is shown to the user by the record classes.
    EXPECT_TRUE(presentatore.messaggi.isEmpty());
}

// Saves whose checks pass but whose row the archive refuses: error state, nothing written.
TEST(ErroriRecord, ScrittureRifiutateDallArchivio)
{
    if (ArchivioTemporaneo::suPostgres())
        GTEST_SKIP() << "SQLite triggers make the archive refuse the writes";
    ArchivioTemporaneo archivio;
    // Inserted before the triggers exist, since they would refuse this row too. It is the rate
    // that the detail record below refers to, and the one row counted at the end.
    ASSERT_TRUE(archivio.esegui(QStringLiteral("INSERT INTO TassoInteresse (ID_TassoInteresse, Descrizione) VALUES (1, 'Base')")));
    // The triggers stop inserts only, so reads still work and a save gets past its checks as far
    // as the write. ABORT undoes the statement and passes its message on as the error text.
    for (const char* t : {"IndicePercentuale", "IndiceRaccordo", "TassoInteresse", "TassoDettaglio"})
        ASSERT_TRUE(archivio.esegui(QStringLiteral("CREATE TRIGGER rifiuta_%1 BEFORE INSERT ON %1 "
                                                   "BEGIN SELECT RAISE(ABORT, 'scrittura rifiutata'); END")
                                        .arg(QLatin1String(t))));
    PresentatoreScript presentatore;
    clsIndicePercentuale ip;
    ip.setAnno(2010);
    ip.setMese(1);
    clsIndiceRaccordo ir;
    ir.setDecorrenza(QDate(2010, 1, 1));
    clsTassoInteresse ti;
    // Different from the description already stored, so that the save is not stopped as a
    // duplicate before it reaches the insert.
    ti.setDescrizione(QStringLiteral("Nuovo"));
    clsTassoDettaglio td;
    td.setID_TassoInteresse(1);
    td.setDecorrenza(QDate(2010, 1, 1));
    // NuovoDB now gets as far as the insert, so its trace is that of the write and no longer that
    // of the read. Each expected text is the class's own sentence, a line break and the trigger's
    // message, which shows that the database's reason reaches the trace.
    eseguiCasi({
        {"clsIndicePercentuale", "NuovoDB", &ip, [&] { return ip.NuovoDB(); }, false, A,
         "Errore nell'inserimento del IndicePercentuale.\nscrittura rifiutata"},
        {"clsIndiceRaccordo", "SalvaDB", &ir, [&] { return ir.SalvaDB(true); }, false, A,
         "Errore nell' aggiornamento dei IndiceRaccordo .\nscrittura rifiutata"},
        {"clsTassoInteresse", "SalvaDB", &ti, [&] { return ti.SalvaDB(true); }, false, A,
         "Errore nell' aggiornamento dei TassoInteresse .\nscrittura rifiutata"},
        {"clsTassoDettaglio", "SalvaDB", &td, [&] { return td.SalvaDB(true, true); }, false, A,
         "Errore nell' aggiornamento dei TassoDettaglio .\nscrittura rifiutata"},
    });
    // A failed count would give -1, so a 0 also shows that the table could be read.
    EXPECT_EQ(gfContaRighe(QStringLiteral("IndicePercentuale")), 0);
    EXPECT_EQ(gfContaRighe(QStringLiteral("IndiceRaccordo")), 0);
    // The one row is 'Base', inserted before the triggers.
    EXPECT_EQ(gfContaRighe(QStringLiteral("TassoInteresse")), 1);
    EXPECT_EQ(gfContaRighe(QStringLiteral("TassoDettaglio")), 0);
    // The IDs were not touched by the refused inserts.
    EXPECT_EQ(ip.ID_IndicePercentuale(), 0);
    EXPECT_TRUE(presentatore.messaggi.isEmpty());
}

// Reads, existence checks and deletes start from a clean error state.
TEST(ErroriRecord, LeLettureAzzeranoLErrore)
{
    if (ArchivioTemporaneo::suPostgres())
        GTEST_SKIP() << "SQLite triggers make the archive refuse the writes";
    ArchivioTemporaneo archivio;
    ASSERT_TRUE(archivio.esegui(QStringLiteral(
        "CREATE TRIGGER rifiuta BEFORE INSERT ON IndicePercentuale BEGIN SELECT RAISE(ABORT, 'no'); END")));
    PresentatoreScript presentatore;
    clsIndicePercentuale ip;
    ip.setAnno(2010);
    ip.setMese(1);
    // The error has to be there first: without it the checks after the read would pass with
    // nothing to clear.
    ASSERT_FALSE(ip.NuovoDB());
    ASSERT_TRUE(ip.Errore());
    int32_t anno = 0;
    uint8_t mese = 0;
    // The trigger does not touch reads, so this one succeeds on an empty table. It returns false
    // just as it does when the tables are missing; only the error state tells the two apart.
    EXPECT_FALSE(ip.LetturaUltimoPeriodo(anno, mese));  // nothing there, but no error
    EXPECT_FALSE(ip.Errore());
    EXPECT_EQ(ip.NumeroErrore(), 0);
    EXPECT_TRUE(ip.DescrizioneErrore().isEmpty());
}
