/*
 * Holds the legal rates of V_TassoLegale as periods in one shared instance. Each query first
 * reloads if the process-wide flag asks for it, and a load replaces the periods only when every
 * row is valid. After a failed load periodi returns nullptr with the reason, while the two rate
 * methods go on with what was loaded before.
 */
#include "dati/CacheTassiLegali.h"

#include "comune/Helpers.h"
#include "comune/StatoProcesso.h"
#include "comune/Traccia.h"
#include "archive/CampiDB.h"
#include "archive/DBConnectionMaster.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {
const QString kModulo = QStringLiteral("CacheTassiLegali");
// End dates given when the data has none: the first for a period still open, the second when no
// period is loaded.
const QDate kFineUltimoPeriodo(2099, 1, 1);
const QDate kFineSenzaPeriodi(2033, 1, 1);
}  // namespace

CacheTassiLegali& CacheTassiLegali::istanza()
{
    static CacheTassiLegali cache;
    return cache;
}

void CacheTassiLegali::Refresh(bool& ricarica)
{
    QString errore;
    Ricarica(ricarica, errore);
}

bool CacheTassiLegali::Ricarica(bool& ricarica, QString& errore)
{
    if (!ricarica)
        return true;
    gfTraccia(TracciaIngresso, QStringLiteral("Refresh"), kModulo);
    const auto fallito = [&errore](const QString& motivo) {
        errore = QStringLiteral("V_TassoLegale: ") + motivo;
        gfTraccia(TracciaErrore, QStringLiteral("Errore nel caricamento dei Tassi.\n") + errore, kModulo);
        return false;
    };

    QVector<PeriodiTasso::Periodo> letti;
    {
        DBConnectionMaster db;
        QSqlQuery q = db.Prepara(QStringLiteral("SELECT ID_TassoDettaglio, Decorrenza, Tasso FROM V_TassoLegale ORDER BY Decorrenza"));
        if (!q.exec())
            return fallito(q.lastError().text());
        while (q.next()) {
            const QDate d = gfNormalizzaData(q.value(1));
            if (!d.isValid())
                return fallito(QStringLiteral("decorrenza non valida (%1)").arg(q.value(1).toString()));
            if (q.value(2).isNull())
                return fallito(QStringLiteral("tasso mancante dal ") + gfFormattaData(d));
            double tasso = 0;
            if (!gfNumeroArchivio(q.value(2), tasso))
                return fallito(QStringLiteral("tasso non valido dal %1: \"%2\"").arg(gfFormattaData(d), q.value(2).toString()));
            letti.push_back({d, gfEsattoDaDouble(tasso)});
        }
    }
    if (letti.isEmpty())
        return fallito(QStringLiteral("nessun tasso legale"));
    // The extra one is the period before the first rate, so 254 rows reach the limit of 255 and
    // are accepted, while 255 rows are refused.
    if (letti.size() + 1 > kMassimoPeriodi)
        return fallito(QStringLiteral("troppi periodi"));
    PeriodiTasso periodi;
    QString motivo;
    if (!periodi.imposta(std::move(letti), motivo))
        return fallito(motivo);
    periodi_ = std::move(periodi);
    ricarica = false;
    return true;
}

const PeriodiTasso* CacheTassiLegali::periodi(QString& errore)
{
    if (!Ricarica(gStato().gbRicaricaTassiLegali, errore))
        return nullptr;
    // Points into the shared instance, so a later reload changes what the caller sees through it.
    return &periodi_;
}

double CacheTassiLegali::TassoByDecorrenza(const QDate& data, QDate& fineValidita)
{
    Refresh(gStato().gbRicaricaTassiLegali);
    if (periodi_.vuoto()) {
        fineValidita = kFineSenzaPeriodi;
        return 0;
    }
    Esatto tasso;
    periodi_.tassoAl(data, tasso, fineValidita);
    // An invalid end date marks the last period, which no later rate closes. With rates from
    // 01/01/2020 and 01/01/2021 only, a date in 2022 gets the second rate and the end 01/01/2099.
    if (!fineValidita.isValid())
        fineValidita = kFineUltimoPeriodo;
    return gfEsattoInDouble(tasso);
}

double CacheTassiLegali::TassoMedio(const QDate& da, const QDate& a)
{
    Refresh(gStato().gbRicaricaTassiLegali);
    // Unlike TassoByDecorrenza, this has no branch for an empty set of periods and leaves that
    // case to tassoMedio.
    return gfEsattoInDouble(periodi_.tassoMedio(da, a));
}
