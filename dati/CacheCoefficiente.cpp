/*
 * Loads the linking coefficients of one series from IndiceRaccordo into a chain in memory and
 * answers lookups from it. Reloading is driven by a flag the caller passes by reference, which is
 * cleared only after a complete load, so a failed one is tried again at the next call. The two
 * functions at the end pick the shared cache and flag of a series from the process state, and
 * creating a cache raises its flag so that the first lookup loads it.
 */
#include "dati/CacheCoefficiente.h"

#include "comune/Helpers.h"
#include "comune/StatoProcesso.h"
#include "comune/Traccia.h"
#include "archive/CampiDB.h"
#include "archive/DBConnectionMaster.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {
const QString kModulo = QStringLiteral("CacheCoefficiente");
}  // namespace

CacheCoefficiente::CacheCoefficiente(int32_t idIndiceTipologia) : idIndiceTipologia_(idIndiceTipologia) {}

void CacheCoefficiente::Refresh(bool& ricarica)
{
    QString errore;
    // The reason is dropped here, though Ricarica has already traced it; a caller that must know
    // of a failure calls Ricarica.
    Ricarica(ricarica, errore);
}

bool CacheCoefficiente::Ricarica(bool& ricarica, QString& errore)
{
    if (!ricarica)
        return true;
    gfTraccia(TracciaIngresso, QStringLiteral("Refresh"), kModulo);
    const auto fallito = [&errore](const QString& motivo) {
        errore = QStringLiteral("IndiceRaccordo: ") + motivo;
        gfTraccia(TracciaErrore, QStringLiteral("Errore nel caricamento dei Coefficienti.\n") + errore, kModulo);
        return false;
    };

    QString condizione;
    // The series are flags on the rows, not exclusive groups: a row with both flags set enters
    // both chains.
    if (idIndiceTipologia_ == 1)
        condizione = QStringLiteral("CostoVita");
    else if (idIndiceTipologia_ == 2)
        condizione = QStringLiteral("ScalaMobile");
    else
        condizione = QStringLiteral("NOT CostoVita AND NOT ScalaMobile");

    QVector<CatenaRaccordi::Raccordo> raccordi;
    {
        // The inner block ends the query and the connection before the chain is built.
        DBConnectionMaster db;
        QSqlQuery q = db.Prepara(QStringLiteral("SELECT ID_IndiceRaccordo, Decorrenza, Coefficiente FROM IndiceRaccordo WHERE ")
                                 + condizione + QStringLiteral(" ORDER BY Decorrenza"));
        if (!q.exec())
            return fallito(q.lastError().text());
        while (q.next()) {
            const QDate d = gfNormalizzaData(q.value(1));
            if (!d.isValid())
                return fallito(QStringLiteral("data non valida (%1)").arg(q.value(1).toString()));
            if (q.value(2).isNull())
                return fallito(QStringLiteral("coefficiente mancante al ") + gfFormattaData(d));
            double coefficiente = 0;
            if (!gfNumeroArchivio(q.value(2), coefficiente))
                return fallito(QStringLiteral("coefficiente non valido al %1: \"%2\"").arg(gfFormattaData(d), q.value(2).toString()));
            raccordi.push_back({d, gfEsattoDaDouble(coefficiente)});
        }
    }
    CatenaRaccordi catena;
    QString motivo;
    if (!catena.imposta(std::move(raccordi), motivo))
        return fallito(motivo);
    // The old chain is replaced only when every row was read and imposta accepted them.
    catena_ = std::move(catena);
    ricarica = false;
    return true;
}

double CacheCoefficiente::CoefficienteByDecorrenzaScadenza(const QDate& varDecorrenza, const QDate& varScadenza,
                                                          bool& varForceRefresh)
{
    Refresh(varForceRefresh);
    // After a failed reload this still answers, from the chain loaded before.
    return gfEsattoInDouble(catena_.coefficiente(varDecorrenza, varScadenza));
}

bool& gfRicaricaCoefficiente(int32_t idIndiceTipologia)
{
    StatoProcesso& s = gStato();
    // Every id other than 2 means series 1, and gfCacheCoefficiente must choose the same way, or a
    // cache would be paired with the other series' flag.
    return idIndiceTipologia == 2 ? s.gbRicaricaCoefficienteScalaMobile : s.gbRicaricaCoefficienteCostoVita;
}

CacheCoefficiente& gfCacheCoefficiente(int32_t idIndiceTipologia)
{
    StatoProcesso& s = gStato();
    std::shared_ptr<CacheCoefficiente>& cache =
        idIndiceTipologia == 2 ? s.gCacheCoefficienteScalaMobile : s.gCacheCoefficienteCostoVita;
    if (!cache) {
        cache = std::make_shared<CacheCoefficiente>(idIndiceTipologia == 2 ? 2 : 1);
        gfRicaricaCoefficiente(idIndiceTipologia) = true;
    }
    return *cache;
}
