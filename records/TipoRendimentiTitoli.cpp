/*
 * Tells whether a rate type is flagged for government-bond yields, and why a start date does not
 * suit them.
 */
#include "records/TipoRendimentiTitoli.h"

#include "archive/DBConnectionMaster.h"

#include <QSqlQuery>

bool gfTipoRendimentiTitoli(int32_t idTassoInteresse)
{
    DBConnectionMaster db;
    QSqlQuery q = db.Prepara(QStringLiteral("SELECT RendimentoTitoliStato FROM TassoInteresse WHERE ID_TassoInteresse = ?"));
    q.addBindValue(idTassoInteresse);
    // Stops at the first step that fails: a refused query, a missing row and a null flag all give
    // false.
    return q.exec() && q.next() && q.value(0).toBool();
}

QString gfDecorrenzaRendimentoImplausibile(const QDate& decorrenza)
{
    if (decorrenza.month() == 1 && decorrenza.day() == 1)
        return {};
    return QStringLiteral("il rendimento medio annuo dei titoli di Stato vale per un anno solare e si registra con "
                          "decorrenza 01/01/%1")
        .arg(decorrenza.year());
}
