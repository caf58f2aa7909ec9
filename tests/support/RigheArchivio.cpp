#include "support/RigheArchivio.h"

#include "archive/DBConnectionMaster.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

QStringList gfRigheArchivio()
{
    DBConnectionMaster db;
    QSqlQuery q(db.database());
    QStringList righe;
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
            for (int i = 0; i < q.record().count(); ++i)
                campi << q.value(i).toString();
            righe << campi.join(QLatin1Char('|'));
        }
    }
    return righe;
}
