#include "comune/StatoProcesso.h"
#include "archive/DBConnectionMaster.h"
#include "archive/StrutturaArchivio.h"
#include "support/ArchivioTemporaneo.h"
#include "support/PresentatoreScript.h"

#include <QSqlRecord>
#include <gtest/gtest.h>

namespace {
// Rebuilds Stampa_Dettaglio as older archives had it, with the given extra column list.
void stampaDettaglioVecchia(ArchivioTemporaneo& a, const QString& colonneExtra)
{
    ASSERT_TRUE(a.esegui(QStringLiteral("DROP TABLE Stampa_Dettaglio")));
    ASSERT_TRUE(a.esegui(QStringLiteral("CREATE TABLE Stampa_Dettaglio (ID_StampaDettaglio INTEGER, Note VARCHAR(255)%1)").arg(colonneExtra)));
}

bool haColonna(const QString& nome)
{
    DBConnectionMaster db;
    auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Stampa_Dettaglio WHERE 0=1"));
    for (int i = 0; i < rs->numeroCampi(); ++i)
        if (rs->nomeCampo(i).compare(nome, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
}  // namespace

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
    ASSERT_TRUE(CotrollaModificaStruttura());
    EXPECT_FALSE(gStato().gbModificaStruttura);
    // Running it again on an upgraded archive is harmless: its failing statements are ignored.
    EXPECT_TRUE(AggiornaStrutturaArchivio());
    EXPECT_TRUE(p.messaggi.isEmpty());
}

TEST(Struttura, ColonnaInAltreMaiuscoleContaComePresente)
{
    ArchivioTemporaneo a;
    stampaDettaglioVecchia(a, QStringLiteral(", messaggioindiceminimo VARCHAR(60)"));
    PresentatoreScript p;
    ASSERT_TRUE(CotrollaModificaStruttura());
    EXPECT_FALSE(gStato().gbModificaStruttura);
}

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
    EXPECT_FALSE(CotrollaModificaStruttura());
    EXPECT_FALSE(EsisteCampoStampa(QStringLiteral("Stampa_Dettaglio; DROP TABLE Intestatario"), QStringLiteral("x")));
}

// An archive of an earlier version, without the case-file tables: the check asks for the
// upgrade, the upgrade creates them (with their index) in one go and leaves the user's data
// alone, and the next check finds nothing to do.
TEST(Struttura, ArchivioSenzaPraticheRiceveLeTabelle)
{
    ArchivioTemporaneo a(ArchivioTemporaneo::DatiReali);
    for (const char* tabella : {"PraticaMovimento", "Pratica", "Stampa_PraticaRiga", "Stampa_Pratica"})
        ASSERT_TRUE(a.esegui(QStringLiteral("DROP TABLE ") + QLatin1String(tabella)));
    ASSERT_TRUE(a.esegui(QStringLiteral("INSERT INTO Intestatario (Nominativo) VALUES ('Studio Rossi')")));
    const auto conta = [](const QString& sql) {
        DBConnectionMaster db;
        auto rs = db.OpenRecordset(sql);
        return rs->aperto() ? rs->Fields(0).valore().toInt() : -1;
    };
    const int indici = conta(QStringLiteral("SELECT COUNT(*) FROM IndicePercentuale"));
    ASSERT_GT(indici, 900);

    PresentatoreScript p;
    ASSERT_TRUE(CotrollaModificaStruttura());
    EXPECT_TRUE(gStato().gbModificaStruttura);
    ASSERT_TRUE(AggiornaStrutturaArchivio());
    for (const char* tabella : {"Pratica", "PraticaMovimento", "Stampa_Pratica", "Stampa_PraticaRiga"})
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabella)), 0) << tabella;
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'IX_PraticaMovimento_Pratica'")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM IndicePercentuale")), indici);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Intestatario WHERE Nominativo = 'Studio Rossi'")), 1);

    ASSERT_TRUE(CotrollaModificaStruttura());
    EXPECT_FALSE(gStato().gbModificaStruttura);
    EXPECT_TRUE(p.messaggi.isEmpty());
}

// A print table of an earlier version, without the linking coefficient of each period: the
// check asks for the upgrade, the upgrade adds the column, and a second check is content.
TEST(Struttura, StampaInteressiSenzaRaccordoRiceveLaColonna)
{
    ArchivioTemporaneo a;
    ASSERT_TRUE(a.esegui(QStringLiteral("DROP TABLE Stampa_Interessi")));
    ASSERT_TRUE(a.esegui(QStringLiteral("CREATE TABLE Stampa_Interessi (ID_StampaDettaglio INTEGER, Decorrenza DATE, "
                                        "Totali DOUBLE PRECISION, DiffGGAnno INTEGER)")));
    const auto haRaccordo = [] {
        DBConnectionMaster db;
        return db.database().record(QStringLiteral("Stampa_Interessi")).contains(QStringLiteral("CoefficienteDiRaccordo"));
    };
    PresentatoreScript p;
    ASSERT_TRUE(CotrollaModificaStruttura());
    EXPECT_TRUE(gStato().gbModificaStruttura);
    ASSERT_TRUE(AggiornaStrutturaArchivio());
    EXPECT_TRUE(haRaccordo());
    ASSERT_TRUE(CotrollaModificaStruttura());
    EXPECT_FALSE(gStato().gbModificaStruttura);
    EXPECT_TRUE(p.messaggi.isEmpty());
}
