/*
 * Takes a text snapshot of the archive's rows, turns the archive back to its earlier structure,
 * and checks what an upgrade added. A test keeps the result of gfRigheArchivio() from before the
 * upgrade and hands it to the final check, which takes a new snapshot and compares the two.
 */
#include "support/RigheArchivio.h"

#include "archive/DBConnectionMaster.h"
#include "archive/DatiRiferimento.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

QStringList gfRigheArchivio()
{
    DBConnectionMaster db;
    QSqlQuery q(db.database());
    QStringList righe;
    // The columns of TassoInteresse are listed by name so that the same query works with and
    // without RendimentoTitoliStato, and its rows compare equal across the upgrade.
    for (const char* sql : {
             "SELECT ID_IndicePercentuale, Anno, Mese, Percentuale, CostoVita, ScalaMobile, Automatico FROM IndicePercentuale "
             "ORDER BY ID_IndicePercentuale",
             "SELECT ID_IndiceRaccordo, Decorrenza, Coefficiente, CostoVita, ScalaMobile, Automatico FROM IndiceRaccordo "
             "ORDER BY ID_IndiceRaccordo",
             "SELECT ID_TassoInteresse, Descrizione, Automatico, TassoLegale, PrimeRate, TassoSconto, TassoFisso, "
             "InteressiMoratori, IsNascondiTasso FROM TassoInteresse ORDER BY ID_TassoInteresse",
             "SELECT ID_TassoDettaglio, ID_TassoInteresse, Decorrenza, Tasso, Automatico FROM TassoDettaglio "
             "ORDER BY ID_TassoDettaglio",
             "SELECT * FROM Intestatario ORDER BY ID_Intestatario",
             "SELECT ID_Pratica, Nome, Note FROM Pratica ORDER BY ID_Pratica"}) {
        EXPECT_TRUE(q.exec(QString::fromLatin1(sql))) << sql;
        while (q.next()) {
            QStringList campi;
            // A NULL and an empty text both become an empty field, so the snapshot does not tell
            // them apart.
            for (int i = 0; i < q.record().count(); ++i)
                campi << q.value(i).toString();
            righe << campi.join(QLatin1Char('|'));
        }
    }
    return righe;
}

bool gfArchivioPrimaDeiRendimenti(const std::function<bool(const QString&)>& esegui)
{
    // The order matters: the type with key 50 comes before the period that refers to it, and the
    // DELETE selects by the marker column, so it must run before that column is dropped.
    return esegui(QStringLiteral("INSERT INTO TassoInteresse (ID_TassoInteresse, Descrizione) VALUES (50, 'Tasso dello studio')"))
        && esegui(QStringLiteral("INSERT INTO TassoDettaglio (ID_TassoInteresse, Decorrenza, Tasso) VALUES (50, '2020-01-01', 4.25)"))
        && esegui(QStringLiteral("DELETE FROM TassoInteresse WHERE RendimentoTitoliStato"))
        && esegui(QStringLiteral("ALTER TABLE TassoInteresse DROP COLUMN RendimentoTitoliStato"));
}

void gfVerificaSoloTipoRendimentiAggiunto(const QStringList& prima)
{
    QStringList dopo = gfRigheArchivio();
    const QStringList nuove = dopo.filter(DescrizioniTassi::kRendimentiTitoli);
    // ASSERT_EQ leaves the function here, so first() is not called on an empty list.
    ASSERT_EQ(nuove.size(), 1);
    dopo.removeAll(nuove.first());
    EXPECT_EQ(dopo, prima);
    DBConnectionMaster db;
    QSqlQuery q(db.database());
    // The LEFT JOIN keeps a type that has no periods, and counting the period's key gives 0 for
    // it, where COUNT(*) would give 1.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT t.Automatico, COUNT(d.ID_TassoDettaglio) FROM TassoInteresse t LEFT JOIN "
                                      "TassoDettaglio d ON d.ID_TassoInteresse = t.ID_TassoInteresse WHERE "
                                      "t.RendimentoTitoliStato GROUP BY t.Automatico")));
    ASSERT_TRUE(q.next());
    EXPECT_FALSE(q.value(0).toBool());   // typed by the user: the rates file never replaces it
    EXPECT_EQ(q.value(1).toInt(), 0);    // no figures invented
    // A second row would mean that marked types exist with both values of Automatico.
    EXPECT_FALSE(q.next());
}
