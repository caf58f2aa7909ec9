/*
 * Checks the dated coefficients of clsIndiceRaccordo on temporary archives: saving, reading,
 * deletion, import and the copy for printing. SalvaDB(true) adds a row and SalvaDB(false) changes
 * the one with the object's id, and both hold the new date against the other rows. The import
 * calls skip that check and replace the whole table. Two reload flags in gStato, one for each
 * series, are raised by the calls that write; cacheAggiornate lowers them so that a test can tell
 * which ones a call raised.
 */
#include "LetturaArchivio.h"

#include "comune/StatoProcesso.h"
#include "records/clsIndiceRaccordo.h"
#include "support/ArchivioTemporaneo.h"
#include "support/PresentatoreScript.h"

#include <gtest/gtest.h>

namespace {
const QString kAntecedente = QStringLiteral(
    "Applicazione Corvatto\nNon può essere inserito un coefficiente antecedente all'ultimo automatico presente in archivio.");

QString riga(const char* decorrenza, double coefficiente, bool cv, bool sm, bool automatico)
{
    // The date is pasted in as ISO text between quotes, the number with arg's default six
    // significant digits, so a value like 1.1 stays as written.
    return QStringLiteral("INSERT INTO IndiceRaccordo (Decorrenza, Coefficiente, CostoVita, ScalaMobile, Automatico) "
                          "VALUES ('%1', %2, %3, %4, %5)")
        .arg(QLatin1String(decorrenza)).arg(coefficiente).arg(gfFlagSql(cv)).arg(gfFlagSql(sm)).arg(gfFlagSql(automatico));
}

int idDi(const char* decorrenza)
{
    return gfLeggiValore(QStringLiteral("SELECT ID_IndiceRaccordo FROM IndiceRaccordo WHERE Decorrenza = ?"),
                         {QDate::fromString(QLatin1String(decorrenza), Qt::ISODate)})
        .toInt();
}

QStringList tabella()
{
    return gfLeggiRighe(QStringLiteral(
        "SELECT Decorrenza, Coefficiente, CostoVita, ScalaMobile, Automatico FROM IndiceRaccordo ORDER BY Decorrenza"));
}

// Lowers both flags before the call under test. The state outlives the single object, so without
// this a flag left up by an earlier call would pass for a new one.
void cacheAggiornate()
{
    gStato().gbRicaricaCoefficienteCostoVita = false;
    gStato().gbRicaricaCoefficienteScalaMobile = false;
}
}  // namespace

// With no row to compare against, even a date as early as 1901 is accepted. The flags of the
// object are ignored: false, false and true are set, and 1, 1 and 0 are stored.
TEST(IndiceRaccordo, PrimoCoefficienteSuTabellaVuota)
{
    ArchivioTemporaneo archivio;
    PresentatoreScript presentatore;
    cacheAggiornate();
    clsIndiceRaccordo coefficiente;
    coefficiente.setDecorrenza(QDate(1901, 1, 1));
    coefficiente.setCoefficiente(1.2345);
    coefficiente.setCostoVita(false);
    coefficiente.setScalaMobile(false);
    coefficiente.setAutomatico(true);
    ASSERT_TRUE(coefficiente.SalvaDB(true));
    EXPECT_TRUE(presentatore.messaggi.isEmpty());
    EXPECT_GT(coefficiente.ID_IndiceRaccordo(), 0);
    EXPECT_EQ(tabella(), QStringList{"1901-01-01|1.2345|1|1|0"});
    EXPECT_TRUE(gStato().gbRicaricaCoefficienteCostoVita);
    EXPECT_TRUE(gStato().gbRicaricaCoefficienteScalaMobile);
}

TEST(IndiceRaccordo, NuovoCoefficienteDeveSeguireOgniAltro)
{
    struct Caso {
        const char* decorrenza;
        bool salvato;
    };
    // The latest row is typed, and it still sets the limit: the day itself is refused and
    // 2005-06-02 is the first date accepted.
    const Caso casi[] = {
        {"2005-06-01", false},  // same day as the latest (typed) one
        {"2005-05-31", false},
        {"1990-01-01", false},
        {"2005-06-02", true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.decorrenza);
        ArchivioTemporaneo archivio;
        ASSERT_TRUE(archivio.esegui(riga("2000-01-01", 1.1, true, true, true)));
        ASSERT_TRUE(archivio.esegui(riga("2005-06-01", 1.2, true, true, false)));
        PresentatoreScript presentatore;
        cacheAggiornate();
        clsIndiceRaccordo coefficiente;
        coefficiente.setDecorrenza(QDate::fromString(QLatin1String(c.decorrenza), Qt::ISODate));
        coefficiente.setCoefficiente(1.3);
        EXPECT_EQ(coefficiente.SalvaDB(true), c.salvato);
        EXPECT_EQ(gfContaRighe(QStringLiteral("IndiceRaccordo")), c.salvato ? 3 : 2);
        EXPECT_EQ(gStato().gbRicaricaCoefficienteCostoVita, c.salvato);
        if (c.salvato) {
            EXPECT_TRUE(presentatore.messaggi.isEmpty());
        } else {
            ASSERT_EQ(presentatore.messaggi.size(), 1);
            EXPECT_EQ(presentatore.messaggi[0].testo, kAntecedente);
            EXPECT_EQ(presentatore.messaggi[0].stile, vbCritical);
        }
    }
}

TEST(IndiceRaccordo, ModificaConfrontaConGliAltriCoefficienti)
{
    struct Caso {
        const char* nome;
        const char* modificato;
        const char* nuovaData;
        bool salvato;
    };
    // The row being changed is left out of the comparison, and its new date must follow the latest
    // of the others. For the 2005 row that is 2000-01-01, so 2003-01-01 passes and 2000-01-01
    // itself does not. For the 2000 row it is 2005-06-01, so even 2001-01-01 is refused, though
    // the order of the two rows would not change.
    const Caso casi[] = {
        {"ultimo spostato più avanti", "2005-06-01", "2007-01-01", true},
        {"ultimo spostato tra i due", "2005-06-01", "2003-01-01", true},
        {"ultimo spostato prima del precedente", "2005-06-01", "1999-12-31", false},
        {"ultimo sul giorno del precedente", "2005-06-01", "2000-01-01", false},
        {"precedente spostato, l'ultimo resta dopo", "2000-01-01", "2001-01-01", false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ArchivioTemporaneo archivio;
        ASSERT_TRUE(archivio.esegui(riga("2000-01-01", 1.1, true, true, false)));
        ASSERT_TRUE(archivio.esegui(riga("2005-06-01", 1.2, true, true, false)));
        PresentatoreScript presentatore;
        clsIndiceRaccordo coefficiente;
        coefficiente.setID_IndiceRaccordo(idDi(c.modificato));
        ASSERT_TRUE(coefficiente.LetturaPerID_IndiceRaccordo());
        const int id = coefficiente.ID_IndiceRaccordo();
        coefficiente.setDecorrenza(QDate::fromString(QLatin1String(c.nuovaData), Qt::ISODate));
        EXPECT_EQ(coefficiente.SalvaDB(false), c.salvato);
        EXPECT_EQ(coefficiente.ID_IndiceRaccordo(), id);
        // After a refusal the new date finds either no row or the other one, so the ids differ;
        // after a save it finds the changed row.
        EXPECT_EQ(idDi(c.nuovaData) == id, c.salvato);
        EXPECT_EQ(presentatore.messaggi.size(), c.salvato ? 0 : 1);
        EXPECT_EQ(gfContaRighe(QStringLiteral("IndiceRaccordo")), 2);
    }
}

TEST(IndiceRaccordo, ModificaTieneLeSerieDellaRiga)
{
    ArchivioTemporaneo archivio;
    ASSERT_TRUE(archivio.esegui(riga("2005-06-01", 1.2, true, false, false)));
    PresentatoreScript presentatore;
    cacheAggiornate();
    clsIndiceRaccordo coefficiente;
    coefficiente.setID_IndiceRaccordo(idDi("2005-06-01"));
    ASSERT_TRUE(coefficiente.LetturaPerID_IndiceRaccordo());
    EXPECT_EQ(coefficiente.Decorrenza(), QDate(2005, 6, 1));
    EXPECT_DOUBLE_EQ(coefficiente.Coefficiente(), 1.2);
    EXPECT_TRUE(coefficiente.CostoVita());
    EXPECT_FALSE(coefficiente.ScalaMobile());
    coefficiente.setScalaMobile(true);  // not written by an update
    coefficiente.setCoefficiente(1.25);
    ASSERT_TRUE(coefficiente.SalvaDB(false));
    EXPECT_EQ(tabella(), QStringList{"2005-06-01|1.25|1|0|0"});
    EXPECT_TRUE(gStato().gbRicaricaCoefficienteCostoVita);
    // The property said true, but only the series stored in the row has its reload flag raised.
    EXPECT_FALSE(gStato().gbRicaricaCoefficienteScalaMobile);
}

TEST(IndiceRaccordo, LetturaNonCaricaAutomatico)
{
    ArchivioTemporaneo archivio;
    ASSERT_TRUE(archivio.esegui(riga("2005-06-01", 1.2, true, true, true)));
    PresentatoreScript presentatore;
    clsIndiceRaccordo coefficiente;
    coefficiente.setID_IndiceRaccordo(idDi("2005-06-01"));
    ASSERT_TRUE(coefficiente.LetturaPerID_IndiceRaccordo());
    // The stored flag is TRUE, but the read does not carry it into the property, so Automatico()
    // after a read does not tell whether the row is automatic.
    EXPECT_FALSE(coefficiente.Automatico());
    coefficiente.setID_IndiceRaccordo(12345);
    EXPECT_FALSE(coefficiente.LetturaPerID_IndiceRaccordo());
    EXPECT_EQ(coefficiente.Decorrenza(), QDate(2005, 6, 1));
}

// An update that matches no row is an error with its own number, and it must not turn into an
// insert.
TEST(IndiceRaccordo, ModificaDiUnaRigaInesistente)
{
    ArchivioTemporaneo archivio;
    PresentatoreScript presentatore;
    clsIndiceRaccordo coefficiente;
    coefficiente.setID_IndiceRaccordo(77);
    coefficiente.setDecorrenza(QDate(2010, 1, 1));
    coefficiente.setCoefficiente(1.5);
    EXPECT_FALSE(coefficiente.SalvaDB(false));
    EXPECT_TRUE(coefficiente.Errore());
    EXPECT_EQ(coefficiente.NumeroErrore(), RecordRiferimento::kErroreNessunRecord);
    EXPECT_EQ(gfContaRighe(QStringLiteral("IndiceRaccordo")), 0);
}

TEST(IndiceRaccordo, DeleteNonToccaLeRigheAutomatiche)
{
    struct Caso {
        const char* decorrenza;
        QStringList restano;
    };
    // Deleting the typed row leaves the automatic one. Deleting the automatic row removes nothing,
    // yet the call returns true and both reload flags go up, so success does not mean that a row
    // has gone.
    const Caso casi[] = {
        {"2005-06-01", {"2000-01-01|1.1|1|1|1"}},
        {"2000-01-01", {"2000-01-01|1.1|1|1|1", "2005-06-01|1.2|1|1|0"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.decorrenza);
        ArchivioTemporaneo archivio;
        ASSERT_TRUE(archivio.esegui(riga("2000-01-01", 1.1, true, true, true)));
        ASSERT_TRUE(archivio.esegui(riga("2005-06-01", 1.2, true, true, false)));
        PresentatoreScript presentatore;
        cacheAggiornate();
        clsIndiceRaccordo coefficiente;
        coefficiente.setID_IndiceRaccordo(idDi(c.decorrenza));
        EXPECT_TRUE(coefficiente.DeleteIndiceRaccordo());
        EXPECT_EQ(tabella(), c.restano);
        EXPECT_TRUE(gStato().gbRicaricaCoefficienteCostoVita);
        EXPECT_TRUE(gStato().gbRicaricaCoefficienteScalaMobile);
    }
}

TEST(IndiceRaccordo, ImportSostituisceLaTabellaIntera)
{
    ArchivioTemporaneo archivio;
    ASSERT_TRUE(archivio.esegui(riga("2000-01-01", 1.1, true, true, true)));
    ASSERT_TRUE(archivio.esegui(riga("2005-06-01", 1.2, true, true, false)));
    PresentatoreScript presentatore;
    cacheAggiornate();
    // The import delete makes no difference between typed and automatic rows: both go, unlike with
    // DeleteIndiceRaccordo.
    clsIndiceRaccordo svuota;
    ASSERT_TRUE(svuota.DeleteDBDaImport());
    EXPECT_EQ(gfContaRighe(QStringLiteral("IndiceRaccordo")), 0);
    EXPECT_TRUE(gStato().gbRicaricaCoefficienteCostoVita);
    EXPECT_TRUE(gStato().gbRicaricaCoefficienteScalaMobile);

    cacheAggiornate();
    clsIndiceRaccordo importato;
    importato.setDecorrenza(QDate(1992, 1, 1));  // before anything: the update is not checked
    importato.setCoefficiente(1.079);
    // The import insert stores the flags as set, 0, 1 and 1 below. Both reload flags go up even
    // so, including that of Costo Vita, to which the row does not belong.
    importato.setCostoVita(false);
    importato.setScalaMobile(true);
    importato.setAutomatico(true);
    ASSERT_TRUE(importato.NuovoDBDaImport());
    EXPECT_GT(importato.ID_IndiceRaccordo(), 0);
    EXPECT_EQ(tabella(), QStringList{"1992-01-01|1.079|0|1|1"});
    EXPECT_TRUE(gStato().gbRicaricaCoefficienteCostoVita);
    EXPECT_TRUE(gStato().gbRicaricaCoefficienteScalaMobile);
    EXPECT_TRUE(presentatore.messaggi.isEmpty());
}

TEST(IndiceRaccordo, ImportSenzaDataERifiutato)
{
    ArchivioTemporaneo archivio;
    PresentatoreScript presentatore;
    clsIndiceRaccordo importato;
    // setDecorrenza is not called, so the object has no date. The insert is refused with Errore
    // raised and no row written.
    importato.setCoefficiente(1.079);
    importato.setAutomatico(true);
    EXPECT_FALSE(importato.NuovoDBDaImport());
    EXPECT_TRUE(importato.Errore());
    EXPECT_EQ(gfContaRighe(QStringLiteral("IndiceRaccordo")), 0);
}

TEST(IndiceRaccordo, InserisciPerStampaCopiaLaSerieInOrdineDiData)
{
    struct Caso {
        int tipologia;
        bool risultato;
        QStringList stampa;
    };
    // Type 1 takes the Costo Vita rows and type 2 the Scala Mobile ones; 2005-06-01 has both flags
    // and is in both lists. Type 5 returns false and still clears the seeded 1950 row.
    const Caso casi[] = {
        {1, true, {"1990-01-01|1.5", "2005-06-01|1.2"}},
        {2, true, {"1986-01-01|2.1", "2005-06-01|1.2"}},
        {5, false, {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tipologia);
        ArchivioTemporaneo archivio;
        // Seeded newest first, so a copy made in this order would put 2005 before 1990 and fail.
        ASSERT_TRUE(archivio.esegui(riga("2005-06-01", 1.2, true, true, false)));
        ASSERT_TRUE(archivio.esegui(riga("1990-01-01", 1.5, true, false, true)));
        ASSERT_TRUE(archivio.esegui(riga("1986-01-01", 2.1, false, true, true)));
        ASSERT_TRUE(gfEseguiStampa(
            QStringLiteral("INSERT INTO Stampa_IndiceRaccordo (ID_IndiceRaccordo, Decorrenza, Coefficiente) VALUES (9, '1950-01-01', 9)")));
        PresentatoreScript presentatore;
        clsIndiceRaccordo coefficiente;
        EXPECT_EQ(coefficiente.InserisciPerStampa(c.tipologia), c.risultato);
        // Read in the table's own order: the copy must have gone in by date.
        EXPECT_EQ(gfLeggiRigheStampa(QStringLiteral("SELECT Decorrenza, Coefficiente FROM Stampa_IndiceRaccordo ORDER BY rowid")),
                  c.stampa);
    }
}
