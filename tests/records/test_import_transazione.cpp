/*
 * Plays the automatic update against a temporary archive inside one transaction and checks that it
 * lands whole or leaves no trace. archivioDiProva seeds the rows, contenuto takes a text snapshot
 * of three tables, and importa runs the deletes and inserts and returns false at the first
 * refusal. The test takes its snapshot before opening the transaction, then commits or rolls back
 * on the returned value and compares the tables again.
 */
#include "LetturaArchivio.h"

#include "archive/DBConnectionMaster.h"
#include "records/clsIndicePercentuale.h"
#include "records/clsIndiceRaccordo.h"
#include "records/clsTassoDettaglio.h"
#include "records/clsTassoInteresse.h"
#include "support/ArchivioTemporaneo.h"
#include "support/PresentatoreScript.h"

#include <gtest/gtest.h>

namespace {
void archivioDiProva(ArchivioTemporaneo& archivio)
{
    // The rows straddle the cuts made by importa: 2002/12 lies before the 2003/1 cut and 2003/1 on
    // it, while type 1 has one period before 2003-01-01 and one after. The type 2 period of 2005
    // also lies after the cut but must survive.
    const char* righe[] = {
        "INSERT INTO IndicePercentuale (Anno, Mese, Percentuale, CostoVita, ScalaMobile, Automatico) VALUES (2002, 12, 99, TRUE, TRUE, TRUE)",
        "INSERT INTO IndicePercentuale (Anno, Mese, Percentuale, CostoVita, ScalaMobile, Automatico) VALUES (2003, 1, 100, TRUE, TRUE, FALSE)",
        "INSERT INTO IndiceRaccordo (Decorrenza, Coefficiente, CostoVita, ScalaMobile, Automatico) VALUES ('1992-01-01', 1.079, TRUE, FALSE, TRUE)",
        "INSERT INTO IndiceRaccordo (Decorrenza, Coefficiente, CostoVita, ScalaMobile, Automatico) VALUES ('2010-01-01', 1.5, TRUE, TRUE, FALSE)",
        "INSERT INTO TassoInteresse (ID_TassoInteresse, Descrizione, Automatico, TassoLegale) VALUES (1, 'Interesse Legale', TRUE, TRUE)",
        "INSERT INTO TassoInteresse (ID_TassoInteresse, Descrizione) VALUES (2, 'Tasso dell''utente')",
        "INSERT INTO TassoDettaglio (ID_TassoInteresse, Decorrenza, Tasso, Automatico) VALUES (1, '2002-01-01', 3, TRUE)",
        "INSERT INTO TassoDettaglio (ID_TassoInteresse, Decorrenza, Tasso, Automatico) VALUES (1, '2004-01-01', 2.5, TRUE)",
        "INSERT INTO TassoDettaglio (ID_TassoInteresse, Decorrenza, Tasso, Automatico) VALUES (2, '2005-01-01', 9, FALSE)",
    };
    for (const char* r : righe)
        ASSERT_TRUE(archivio.esegui(QLatin1String(r))) << r;
}

QStringList contenuto()
{
    // Each query sorts its rows so that two snapshots can be compared as lists. The ids of the
    // first two tables are left out because new rows get new ones.
    QStringList tutto;
    tutto << gfLeggiRighe(QStringLiteral("SELECT Anno, Mese, Percentuale, CostoVita, ScalaMobile, Automatico FROM IndicePercentuale ORDER BY Anno, Mese"));
    tutto << gfLeggiRighe(QStringLiteral("SELECT Decorrenza, Coefficiente, CostoVita, ScalaMobile, Automatico FROM IndiceRaccordo ORDER BY Decorrenza"));
    tutto << gfLeggiRighe(QStringLiteral("SELECT ID_TassoInteresse, Decorrenza, Tasso, Automatico FROM TassoDettaglio ORDER BY ID_TassoInteresse, Decorrenza"));
    return tutto;
}

// The steps of the automatic update, as its window makes them, for one published row of
// each list; false at the first refusal.
bool importa(const QString& descrizioneTipo)
{
    // The delete must come first: the archive still holds a typed 2003/1 row with 100, and a
    // second row for that month would be refused.
    clsIndicePercentuale indice;
    if (!indice.DeleteDBDaImport(2003, 1))
        return false;
    indice.setAnno(2003);
    indice.setMese(1);
    indice.setPercentuale(100.5);
    indice.setCostoVita(true);
    indice.setScalaMobile(false);
    indice.setAutomatico(true);
    if (!indice.NuovoDBDaImport())
        return false;

    clsIndiceRaccordo raccordo;
    if (!raccordo.DeleteDBDaImport())
        return false;
    raccordo.setDecorrenza(QDate(1992, 1, 1));
    raccordo.setCoefficiente(1.079);
    raccordo.setCostoVita(true);
    raccordo.setScalaMobile(true);
    raccordo.setAutomatico(true);
    if (!raccordo.NuovoDBDaImport())
        return false;

    clsTassoDettaglio periodo;
    if (!periodo.DeleteDBDaImport(QDate(2003, 1, 1)))
        return false;
    // An unknown description fails here, after all three deletes and two inserts have gone
    // through, so the failing case has a lot to undo.
    clsTassoInteresse tipo;
    tipo.setDescrizione(descrizioneTipo);
    if (!tipo.LetturaPerDescrizione())
        return false;
    periodo.setDecorrenza(QDate(2008, 1, 1));
    periodo.setTasso(3);
    periodo.setID_TassoInteresse(tipo.ID_TassoInteresse());
    periodo.setAutomatico(true);
    return periodo.NuovoDBDaImport();
}
}  // namespace

// The import operations run inside the update's own transaction: they neither commit nor
// roll back on their own, so a refusal anywhere leaves the archive as it was.
TEST(ImportTransazione, TuttoONiente)
{
    struct Caso {
        const char* descrizioneTipo;
        bool riuscito;
    };
    const Caso casi[] = {{"Interesse Legale", true}, {"Tipo sconosciuto", false}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.descrizioneTipo);
        ArchivioTemporaneo archivio;
        archivioDiProva(archivio);
        PresentatoreScript presentatore;
        const QStringList prima = contenuto();
        // Opened before importa, so its deletes and inserts fall inside it. If one of them
        // committed by itself, the rollback below could not bring back prima.
        DBConnectionMaster aggiornamento;
        ASSERT_TRUE(aggiornamento.BeginTransazione());
        const bool ok = importa(QString::fromLatin1(c.descrizioneTipo));
        EXPECT_EQ(ok, c.riuscito);
        if (ok)
            ASSERT_TRUE(aggiornamento.CommitTransazione());
        else
            aggiornamento.RollBackTransazione();
        // Of the seven seeded rows, 2003/1 goes from 100 to 100.5, the two coefficients give way
        // to one, and the type 1 period of 2004 is replaced by that of 2008, which leaves six.
        if (c.riuscito)
            EXPECT_EQ(contenuto(), (QStringList{"2002|12|99|1|1|1", "2003|1|100.5|1|0|1", "1992-01-01|1.079|1|1|1",
                                                "1|2002-01-01|3|1", "1|2008-01-01|3|1", "2|2005-01-01|9|0"}));
        else
            EXPECT_EQ(contenuto(), prima);
        EXPECT_TRUE(presentatore.messaggi.isEmpty());
    }
}
