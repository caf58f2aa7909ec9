/*
 * Turns the dated legal rates of the archive into contiguous periods and answers from them either
 * the rate on one day or a plain average over an interval. Both questions first call Refresh with
 * the process-wide reload flag, which a successful load clears. When a load fails, the error is
 * traced, the periods already held stay in use and the flag stays set for another attempt at the
 * next question.
 */
#include "engine/CacheTassiLegali.h"

#include "app/Helpers.h"
#include "app/StatoProcesso.h"
#include "app/Traccia.h"
#include "archive/DBConnectionMaster.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {
const QString kModulo = QStringLiteral("CacheTassiLegali");
const QDate kInizioPrimoPeriodo(1900, 1, 1);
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
    if (!ricarica)
        return;
    gfTraccia(TracciaIngresso, QStringLiteral("Refresh"), kModulo);
    // Returns void, so a failing step can trace its reason and leave Refresh in a single
    // statement.
    const auto errore = [](const QString& descrizione) {
        gfTraccia(TracciaErrore, QStringLiteral("Errore nel caricamento dei Tassi.\n") + descrizione, kModulo);
    };

    QVector<int32_t> id;
    QVector<QDate> inizi;
    QVector<double> tassi;
    {
        DBConnectionMaster db;
        QSqlQuery q = db.Prepara(QStringLiteral("SELECT ID_TassoDettaglio, Decorrenza, Tasso FROM V_TassoLegale ORDER BY Decorrenza"));
        if (!q.exec())
            return errore(q.lastError().text());
        // Period 1: from 1900 to the day before the first legal rate, at 0.
        id.push_back(0);
        inizi.push_back(kInizioPrimoPeriodo);
        tassi.push_back(0);
        while (q.next()) {
            const QDate d = gfNormalizzaData(q.value(1));
            if (!d.isValid())
                return errore(QStringLiteral("Decorrenza non valida."));
            id.push_back(q.value(0).toInt());
            inizi.push_back(d);
            tassi.push_back(q.value(2).toDouble());
        }
    }
    // Only the artificial first period is there, so the archive gave no rates.
    if (inizi.size() == 1)
        return errore(QStringLiteral("Nessun tasso legale."));
    // The artificial period counts too, which leaves room for 254 archive rates.
    if (inizi.size() > kMassimoPeriodi)
        return errore(QStringLiteral("Troppi periodi."));

    // A period ends the day before the next one starts: with starts on 01/01/2000 and 01/01/2001,
    // the first ends on 31/12/2000. The last has no successor and gets a fixed end.
    QVector<QDate> fini(inizi.size());
    for (int k = 0; k + 1 < inizi.size(); ++k)
        fini[k] = inizi[k + 1].addDays(-1);
    fini.back() = kFineUltimoPeriodo;

    identificativi_ = std::move(id);
    inizi_ = std::move(inizi);
    fini_ = std::move(fini);
    tassi_ = std::move(tassi);
    ricarica = false;
}

double CacheTassiLegali::TassoByDecorrenza(const QDate& data, QDate& fineValidita)
{
    Refresh(gStato().gbRicaricaTassiLegali);
    fineValidita = QDate();
    double tasso = 0;
    // The last period starting on or before the date wins; this needs the ascending order of the
    // query.
    for (int k = 0; k < inizi_.size(); ++k) {
        if (inizi_[k] > data)
            break;
        tasso = tassi_[k];
        fineValidita = fini_[k];
    }
    // Reached with no periods loaded, and also for a date before 1900, where the loop stops at
    // once.
    if (!fineValidita.isValid())
        fineValidita = kFineSenzaPeriodi;
    return tasso;
}

double CacheTassiLegali::TassoMedio(const QDate& da, const QDate& a)
{
    Refresh(gStato().gbRicaricaTassiLegali);
    double somma = 0;
    int presi = 0;
    for (int k = 0; k < inizi_.size(); ++k) {
        const bool contieneDa = inizi_[k] <= da && da <= fini_[k];
        const bool contieneA = inizi_[k] <= a && a <= fini_[k];
        const bool dentro = inizi_[k] >= da && fini_[k] <= a;
        // A period touched for a single day weighs as much as a full one: 5 until 31/12/2000 and
        // 3.5 afterwards average 4.25 from 31/12/2000 to 31/12/2001.
        if (contieneDa || contieneA || dentro) {
            somma += tassi_[k];
            ++presi;
        }
        if (inizi_[k] > a)
            break;
    }
    return presi == 0 ? 0 : gfArrotonda(somma / presi, 4);
}
