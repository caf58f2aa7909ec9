// A row loaded by an edit window and changed by another program before the window saves:
// the save is refused with 1251 and the other program's change stays; what the window does
// not write is not a conflict; reading again lets the change through.

#include "LetturaArchivio.h"

#include "records/clsIndiceRaccordo.h"
#include "records/clsTassoDettaglio.h"
#include "records/clsTassoInteresse.h"
#include "support/ArchivioTemporaneo.h"
#include "support/PresentatoreScript.h"

#include <functional>
#include <gtest/gtest.h>

namespace {
void righeDiProva(ArchivioTemporaneo& archivio)
{
    const char* righe[] = {
        "INSERT INTO TassoInteresse (ID_TassoInteresse, Descrizione) VALUES (3, 'Tasso dell''utente')",
        "INSERT INTO TassoDettaglio (ID_TassoDettaglio, ID_TassoInteresse, Decorrenza, Tasso) VALUES (7, 3, '2006-01-01', 8)",
        "INSERT INTO IndiceRaccordo (ID_IndiceRaccordo, Decorrenza, Coefficiente, CostoVita, ScalaMobile, Automatico) "
        "VALUES (5, '1999-01-01', 1.5, TRUE, TRUE, FALSE)",
    };
    for (const char* r : righe)
        ASSERT_TRUE(archivio.esegui(QLatin1String(r))) << r;
}

// One kind of edited row: the window's load, the user's entry and save, and what the
// archive holds of it.
struct Caso {
    const char* nome;
    std::function<bool()> carica;
    std::function<bool()> salva;
    std::function<int32_t()> numeroErrore;
    const char* altroProgramma;   // the change the other program saves meanwhile
    const char* lettura;          // the row as the archive holds it
    const char* dopoAltro;        // ... after the other program's change
    const char* dopoNuovaLettura; // ... after the window read the row again and saved
};
}  // namespace

TEST(ModificaConcorrente, UnaRigaCambiataDaAltriDopoLaLetturaNonVieneSovrascritta)
{
    ArchivioTemporaneo archivio;
    righeDiProva(archivio);
    PresentatoreScript presentatore;

    clsIndiceRaccordo coefficiente;
    clsTassoDettaglio periodo;
    clsTassoInteresse tipo;
    const Caso casi[] = {
        {"coefficiente: l'altro cambia lo stesso campo",
         [&] { coefficiente.setID_IndiceRaccordo(5); return coefficiente.LetturaPerID_IndiceRaccordo(); },
         [&] { coefficiente.setCoefficiente(1.9); return coefficiente.SalvaDB(false); },
         [&] { return coefficiente.NumeroErrore(); },
         "UPDATE IndiceRaccordo SET Coefficiente = 1.7 WHERE ID_IndiceRaccordo = 5",
         "SELECT Decorrenza, Coefficiente FROM IndiceRaccordo WHERE ID_IndiceRaccordo = 5", "1999-01-01|1.7",
         "1999-01-01|1.9"},
        // The entry changes the date only, but the window writes back the rate it loaded.
        {"periodo: l'altro cambia il tasso, la finestra la decorrenza",
         [&] { periodo.setID_TassoDettaglio(7); return periodo.LetturaPerID_TassoDettaglio(); },
         [&] { periodo.setDecorrenza(QDate(2006, 2, 1)); return periodo.SalvaDB(false, false); },
         [&] { return periodo.NumeroErrore(); },
         "UPDATE TassoDettaglio SET Tasso = 7.25 WHERE ID_TassoDettaglio = 7",
         "SELECT Decorrenza, Tasso FROM TassoDettaglio WHERE ID_TassoDettaglio = 7", "2006-01-01|7.25",
         "2006-02-01|7.25"},
        {"tipo di tasso: l'altro cambia la descrizione, la finestra un'opzione",
         [&] { tipo.setID_TassoInteresse(3); return tipo.LetturaPerID_TassoInteresse(); },
         [&] { tipo.setPrimeRate(true); return tipo.SalvaDB(false); },
         [&] { return tipo.NumeroErrore(); },
         "UPDATE TassoInteresse SET Descrizione = 'Tasso rinominato' WHERE ID_TassoInteresse = 3",
         "SELECT Descrizione, PrimeRate FROM TassoInteresse WHERE ID_TassoInteresse = 3", "Tasso rinominato|0",
         "Tasso rinominato|1"},
        {"coefficiente cancellato dall'altro",
         [&] { coefficiente.setID_IndiceRaccordo(5); return coefficiente.LetturaPerID_IndiceRaccordo(); },
         [&] { coefficiente.setCoefficiente(2.1); return coefficiente.SalvaDB(false); },
         [&] { return coefficiente.NumeroErrore(); },
         "DELETE FROM IndiceRaccordo WHERE ID_IndiceRaccordo = 5",
         "SELECT COUNT(*) FROM IndiceRaccordo WHERE ID_IndiceRaccordo = 5", "0", nullptr},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(c.carica());
        ASSERT_TRUE(archivio.esegui(QLatin1String(c.altroProgramma)));
        EXPECT_FALSE(c.salva());
        EXPECT_EQ(c.numeroErrore(), 1251);
        EXPECT_EQ(gfLeggiRighe(QLatin1String(c.lettura)), QStringList{QLatin1String(c.dopoAltro)});
        if (!c.dopoNuovaLettura)
            continue;
        // Read again (what the window shows after reloading), the same entry goes through.
        ASSERT_TRUE(c.carica());
        EXPECT_TRUE(c.salva());
        EXPECT_EQ(gfLeggiRighe(QLatin1String(c.lettura)), QStringList{QLatin1String(c.dopoNuovaLettura)});
    }
    EXPECT_TRUE(presentatore.messaggi.isEmpty());
}

TEST(ModificaConcorrente, UnCampoCheLaFinestraNonScriveNonECausaDiConflitto)
{
    ArchivioTemporaneo archivio;
    righeDiProva(archivio);
    PresentatoreScript presentatore;
    clsIndiceRaccordo coefficiente;
    coefficiente.setID_IndiceRaccordo(5);
    ASSERT_TRUE(coefficiente.LetturaPerID_IndiceRaccordo());
    // The window edits date and coefficient; the series flags are not its to write.
    ASSERT_TRUE(archivio.esegui(QStringLiteral("UPDATE IndiceRaccordo SET ScalaMobile = FALSE WHERE ID_IndiceRaccordo = 5")));
    coefficiente.setCoefficiente(1.6);
    EXPECT_TRUE(coefficiente.SalvaDB(false)) << coefficiente.DescrizioneErrore().toStdString();
    EXPECT_EQ(gfLeggiRighe(QStringLiteral("SELECT Coefficiente, CostoVita, ScalaMobile FROM IndiceRaccordo")),
              QStringList{QStringLiteral("1.6|1|0")});
}

TEST(ModificaConcorrente, DueSalvataggiDallaStessaFinestraNonSonoInConflitto)
{
    ArchivioTemporaneo archivio;
    righeDiProva(archivio);
    PresentatoreScript presentatore;
    clsTassoDettaglio periodo;
    periodo.setID_TassoDettaglio(7);
    ASSERT_TRUE(periodo.LetturaPerID_TassoDettaglio());
    periodo.setTasso(8.1);
    ASSERT_TRUE(periodo.SalvaDB(false, false)) << periodo.DescrizioneErrore().toStdString();
    // Its own save is what the window now compares with; another's still counts.
    periodo.setTasso(8.2);
    ASSERT_TRUE(periodo.SalvaDB(false, false)) << periodo.DescrizioneErrore().toStdString();
    ASSERT_TRUE(archivio.esegui(QStringLiteral("UPDATE TassoDettaglio SET Tasso = 9 WHERE ID_TassoDettaglio = 7")));
    periodo.setTasso(8.3);
    EXPECT_FALSE(periodo.SalvaDB(false, false));
    EXPECT_EQ(periodo.NumeroErrore(), 1251);
    EXPECT_EQ(gfLeggiValore(QStringLiteral("SELECT Tasso FROM TassoDettaglio WHERE ID_TassoDettaglio = 7")).toDouble(), 9.0);
}
