// Damaged reference data stop a calculation with a message that names what is wrong: a
// table that cannot be read, a month missing inside the index series, a result beyond what
// the program handles. Never a figure.
#include "support/StampaTesti.h"
#include "engine/BusinessRoulesManager.h"
#include "support/ArchivioTemporaneo.h"
#include "support/PresentatoreScript.h"

#include <gtest/gtest.h>

namespace {

// One row of the damage table: the statements that spoil the archive, the inputs of the
// calculation run on it, and the error number and text fragment the failure must carry.
struct Danno {
    const char* nome;
    // Run in list order; each statement must succeed, or the calculation would meet an undamaged
    // archive and the row would prove nothing.
    QStringList sql;
    int32_t scheda;
    QDate decorrenza, scadenza;
    int32_t interessi;
    // In these rows 1230 goes with a source that cannot be read, is empty of rates or holds an
    // invalid value, 1231 with a month that has no usable index, 1232 with a result over the
    // limit, 1237 with no index at all, and 1160 with an unreadable latest index.
    int numero;
    const char* parola;   // the message must name it
};

// April 1985 lies strictly between the end months March 1985 and June 1987, so the rows using it
// ask for monthly interest, which goes through the series month by month. It is appended to a
// WHERE clause and names no series, so it hits every row of that month.
const QString kAprile1985 = QStringLiteral("Anno = 1985 AND Mese = 4");

}  // namespace

// Each row damages its own archive, runs one calculation and checks the refusal in three places:
// the returned outcome, the message shown and the figures left in the manager. A failed ASSERT
// ends the whole test, later rows included; a failed EXPECT lets the loop go on.
TEST(DatiDanneggiati, OgniDannoFermaIlCalcoloConIlSuoMessaggio)
{
    const QDate d2000(2000, 1, 1), d2020(2020, 12, 31), d1985(1985, 3, 15), d2024(2024, 6, 15), d1987(1987, 6, 15);
    // Some damage lies outside the requested span on purpose: the 1971 coefficient precedes March
    // 1985 and would not enter the product, yet the run must stop. Month 13 leaves April 1985
    // without a row, hence the same error as a deleted month. With 1e-300 as the first index,
    // 119.5 / 1e-300 x 10000 is still a finite double, so it is the limit on amounts that must
    // catch it. Anno * 12 + Mese puts months in order across years: December 2025 gives 24312,
    // January 2026 gives 24313.
    const Danno danni[] = {
        {"tasso con data illeggibile",
         {QStringLiteral("INSERT INTO TassoDettaglio (ID_TassoInteresse, Decorrenza, Tasso) VALUES (1, 'abc', 1)")},
         kSchedaInteresseLegale, d2000, d2020, kInteresseNonCalcolato, 1230, "V_TassoLegale"},
        {"vista dei tassi legali tolta", {QStringLiteral("DROP VIEW V_TassoLegale")}, kSchedaInteresseLegale, d2000, d2020,
         kInteresseNonCalcolato, 1230, "V_TassoLegale"},
        {"nessun periodo di tasso", {QStringLiteral("DELETE FROM TassoDettaglio")}, kSchedaInteresseLegale, d2000, d2020,
         kInteresseNonCalcolato, 1230, "nessun tasso legale"},
        {"coefficiente con data impossibile",
         {QStringLiteral("UPDATE IndiceRaccordo SET Decorrenza = '1971-02-30' WHERE Decorrenza = '1971-01-01'")},
         kSchedaRivalutazione, d1985, d2024, kInteresseNonCalcolato, 1230, "IndiceRaccordo"},
        {"tabella dei coefficienti tolta", {QStringLiteral("DROP TABLE IndiceRaccordo")}, kSchedaRivalutazione, d1985, d2024,
         kInteresseNonCalcolato, 1230, "IndiceRaccordo"},
        {"colonna rinominata", {QStringLiteral("ALTER TABLE IndiceRaccordo RENAME COLUMN Coefficiente TO Valore")},
         kSchedaRivalutazione, d1985, d2024, kInteresseNonCalcolato, 1230, "IndiceRaccordo"},
        {"coefficiente negativo", {QStringLiteral("UPDATE IndiceRaccordo SET Coefficiente = -1.1 WHERE Decorrenza = '1971-01-01'")},
         kSchedaRivalutazione, d1985, d2024, kInteresseNonCalcolato, 1230, "non positivo"},
        {"mese mancante", {QStringLiteral("DELETE FROM IndicePercentuale WHERE ") + kAprile1985}, kSchedaRivalutazione, d1985,
         d1987, kInteresseMensile, 1231, "Aprile 1985"},
        {"indice zero", {QStringLiteral("UPDATE IndicePercentuale SET Percentuale = 0 WHERE ") + kAprile1985},
         kSchedaRivalutazione, d1985, d1987, kInteresseMensile, 1231, "Aprile 1985"},
        {"mese 13", {QStringLiteral("UPDATE IndicePercentuale SET Mese = 13 WHERE ") + kAprile1985}, kSchedaRivalutazione,
         d1985, d1987, kInteresseMensile, 1231, "Aprile 1985"},
        {"mese di scadenza mancante", {QStringLiteral("DELETE FROM IndicePercentuale WHERE Anno = 2024 AND Mese = 6")},
         kSchedaRivalutazione, d1985, d2024, kInteresseNonCalcolato, 1231, "Giugno 2024"},
        {"indice quasi nullo",
         {QStringLiteral("UPDATE IndicePercentuale SET Percentuale = 1e-300 WHERE Anno = 1985 AND Mese = 3")},
         kSchedaRivalutazione, d1985, d2024, kInteresseNonCalcolato, 1232, "999.999.999.999,99"},
        {"nessun indice", {QStringLiteral("DELETE FROM IndicePercentuale")}, kSchedaRivalutazione, d1985, d2024,
         kInteresseNonCalcolato, 1237, "Nessun indice ISTAT"},
        // A value that is not a finite number is damage, never a 0 % or an index of 0.
        {"tasso legale scritto come testo",
         {QStringLiteral("UPDATE TassoDettaglio SET Tasso = '2,5' WHERE ID_TassoDettaglio IN (SELECT ID_TassoDettaglio FROM "
                         "V_TassoLegale WHERE Decorrenza = '2010-01-01')")},
         kSchedaInteresseLegale, d2000, d2020, kInteresseNonCalcolato, 1230, "tasso non valido dal 01/01/2010: \"2,5\""},
        {"tasso legale infinito",
         {QStringLiteral("UPDATE TassoDettaglio SET Tasso = 9e999 WHERE ID_TassoDettaglio IN (SELECT ID_TassoDettaglio FROM "
                         "V_TassoLegale WHERE Decorrenza = '2010-01-01')")},
         kSchedaInteresseLegale, d2000, d2020, kInteresseNonCalcolato, 1230, "V_TassoLegale"},
        {"coefficiente scritto come testo",
         {QStringLiteral("UPDATE IndiceRaccordo SET Coefficiente = '1,2' WHERE Decorrenza = '1971-01-01'")},
         kSchedaRivalutazione, d1985, d2024, kInteresseNonCalcolato, 1230, "coefficiente non valido al 01/01/1971: \"1,2\""},
        {"indice di un mese scritto come testo",
         {QStringLiteral("UPDATE IndicePercentuale SET Percentuale = '186,9' WHERE Anno = 1985 AND Mese = 3")},
         kSchedaRivalutazione, d1985, d2024, kInteresseNonCalcolato, 1230, "indice non valido per Marzo 1985: \"186,9\""},
        {"indice infinito nella serie mensile",
         {QStringLiteral("UPDATE IndicePercentuale SET Percentuale = -9e999 WHERE ") + kAprile1985}, kSchedaRivalutazione,
         d1985, d1987, kInteresseMensile, 1230, "indice non valido per Aprile 1985"},
        {"ultimo indice scritto come testo",
         {QStringLiteral("UPDATE IndicePercentuale SET Percentuale = 'n.d.' WHERE (Anno * 12 + Mese) = (SELECT MAX(Anno * 12 + "
                         "Mese) FROM IndicePercentuale WHERE CostoVita)")},
         kSchedaRivalutazione, d1985, d2024, kInteresseNonCalcolato, 1160, "\"n.d.\""},
    };
    for (const Danno& danno : danni) {
        // Adds the row's name to any failure below, since all rows share the same lines.
        SCOPED_TRACE(danno.nome);
        // Built anew in each pass, so the damage of one row cannot reach the next. Declared before
        // the presenter and the manager, it is also destroyed after them.
        ArchivioTemporaneo a{ArchivioTemporaneo::DatiReali};
        ASSERT_TRUE(a.valido());
        // The damage is done before the manager exists, so nothing can have been read from the
        // intact tables.
        for (const QString& sql : danno.sql)
            ASSERT_TRUE(a.esegui(sql)) << qPrintable(sql);
        PresentatoreScript p;
        BusinessRoulesManager m;
        m.setScheda(danno.scheda);
        m.setDecorrenza(danno.decorrenza);
        m.setScadenza(danno.scadenza);
        m.setCapitale(10000.0);
        m.setRivalutazioneInteresse(danno.interessi);
        // The whole outcome is kept because its number and text are checked too; the tests below
        // use it only as a yes or no.
        const EsitoElabora esito = m.Elabora();
        EXPECT_FALSE(esito.riuscito);
        EXPECT_EQ(esito.numero, danno.numero);
        EXPECT_TRUE(esito.testo.contains(QString::fromUtf8(danno.parola))) << qPrintable(esito.testo);
        // Shown to the user, and no figure left to read.
        ASSERT_FALSE(p.messaggi.isEmpty());
        // Compared by ending, which leaves room for text shown ahead of the engine's own message.
        EXPECT_TRUE(p.messaggi.last().testo.endsWith(esito.testo)) << qPrintable(p.messaggi.last().testo);
        // Exact comparison is right here: a refused run must leave a plain zero, not a small or
        // partial amount. The manager is new in each pass, so any other value would come from this
        // run.
        EXPECT_EQ(m.CapitaleRivalutato(), 0.0);
        EXPECT_EQ(m.Interesse(), 0.0);
        EXPECT_TRUE(m.rstInteresse().vuoto());
    }
}

// A gap in the rates is a warning, not an error: the run succeeds, the uncovered days earn nothing
// and the notice gives their dates. The start day is not counted, so the gap opens on 2 January
// and lasts 109 days, leaving 255 of the 364.
TEST(DatiDanneggiati, PeriodoSenzaTassoInVigoreSegnalato)
{
    ArchivioTemporaneo a{ArchivioTemporaneo::DatiReali};
    PresentatoreScript p;
    BusinessRoulesManager m;
    m.setScheda(kSchedaInteresseLegale);
    m.setDecorrenza(QDate(1942, 1, 1));
    m.setScadenza(QDate(1942, 12, 31));
    m.setCapitale(1000.0);
    ASSERT_TRUE(m.Elabora());
    // Must stop the test on failure, because the next check reads element 0.
    ASSERT_EQ(m.Risultato().avvisi.size(), 1);
    EXPECT_EQ(m.Risultato().avvisi[0],
              QStringLiteral("Nessun tasso in vigore dal 02/01/1942 al 20/04/1942: per questo periodo gli interessi sono "
                             "calcolati allo 0 %."));
    // The uncovered stretch keeps its own row at zero, ahead of the one at 5 %.
    EXPECT_EQ(m.rstInteresse()[0].Tasso, 0.0);
    EXPECT_EQ(m.rstInteresse()[0].Interesse, 0.0);
    // 255 days at 5 %: 1000 x 5 x 255 / 36.500 = 34,93
    EXPECT_EQ(m.Interesse(), 34.93);
}

TEST(DatiDanneggiati, TassoOltreLUltimoPeriodoSegnalato)
{
    ArchivioTemporaneo a{ArchivioTemporaneo::DatiReali};
    PresentatoreScript p;
    BusinessRoulesManager m;
    m.setScheda(kSchedaInteresseLegale);
    // With the start day left out, the first day that bears interest is 1 January 2026.
    m.setDecorrenza(QDate(2025, 12, 31));
    m.setScadenza(QDate(2030, 12, 31));
    m.setCapitale(1000.0);
    ASSERT_TRUE(m.Elabora());
    ASSERT_EQ(m.Risultato().avvisi.size(), 1);
    EXPECT_TRUE(m.Risultato().avvisi[0].contains(QStringLiteral("dal 01/01/2027 al 31/12/2030"))) << qPrintable(m.Risultato().avvisi[0]);

    // Within the year of the last legal rate nothing is said.
    m.setScadenza(QDate(2026, 12, 15));
    // Second run on the same manager with only the end date changed: the notice of the first run
    // must not survive into this result.
    ASSERT_TRUE(m.Elabora());
    EXPECT_TRUE(m.Risultato().avvisi.isEmpty());
}
