/*
 * Loads the linking coefficients of an index series from the archive, multiplies them into a table
 * of base-to-base factors, and answers a pair of dates by looking up one cell. Each lookup first
 * goes through Refresh, which does nothing unless the caller's reload flag is set. The accessors
 * at the end keep one cache per series in the process state, next to its flag, and callers pass
 * that flag to the lookup. A failed load leaves both the previous table and the flag as they were,
 * so the next lookup tries again.
 */
#include "engine/CacheCoefficiente.h"

#include "app/Helpers.h"
#include "app/StatoProcesso.h"
#include "app/Traccia.h"
#include "archive/DBConnectionMaster.h"

#include <QSqlError>
#include <QSqlQuery>
#include <cmath>

namespace {
const QString kModulo = QStringLiteral("CacheCoefficiente");
const QDate kInizioSenzaTabacchi(1992, 2, 1);
constexpr int kMassimoCoefficienti = 255;
}  // namespace

CacheCoefficiente::CacheCoefficiente(int32_t idIndiceTipologia) : idIndiceTipologia_(idIndiceTipologia)
{
    catena_ = {1.0};
}

void CacheCoefficiente::Refresh(bool& ricarica)
{
    if (!ricarica)
        return;
    gfTraccia(TracciaIngresso, QStringLiteral("Refresh"), kModulo);

    QString condizione;
    if (idIndiceTipologia_ == 1)
        condizione = QStringLiteral("CostoVita");
    else if (idIndiceTipologia_ == 2)
        condizione = QStringLiteral("ScalaMobile");
    else
        condizione = QStringLiteral("NOT CostoVita AND NOT ScalaMobile");

    // Rows are gathered in locals, so that an early return cannot leave the members half replaced.
    QVector<QDate> date;
    QVector<double> coefficienti;
    {
        DBConnectionMaster db;
        QSqlQuery q = db.Prepara(QStringLiteral("SELECT ID_IndiceRaccordo, Decorrenza, Coefficiente FROM IndiceRaccordo WHERE ")
                                 + condizione + QStringLiteral(" ORDER BY Decorrenza"));
        if (!q.exec()) {
            gfTraccia(TracciaErrore, QStringLiteral("Errore nel caricamento dei Coefficienti.\n") + q.lastError().text(), kModulo);
            return;
        }
        while (q.next()) {
            const QDate d = gfNormalizzaData(q.value(1));
            const double c = q.value(2).toDouble();
            if (!d.isValid()) {
                gfTraccia(TracciaErrore, QStringLiteral("Errore nel caricamento dei Coefficienti.\nData non valida."), kModulo);
                return;
            }
            // The 1992 factor is applied by the question itself; a stored copy of it would
            // count it twice.
            if (d == kInizioSenzaTabacchi && std::fabs(c - kFattoreTabacchi1992) < 1e-9)
                continue;
            date.push_back(d);
            coefficienti.push_back(c);
        }
    }
    if (date.size() > kMassimoCoefficienti) {
        gfTraccia(TracciaErrore, QStringLiteral("Errore nel caricamento dei Coefficienti.\nTroppi coefficienti."), kModulo);
        return;
    }

    // chain(k, j): from base k to base j; base 0 is the one before the first coefficient.
    const int n = static_cast<int>(date.size());
    // One more than the coefficients, because base 0 has no row of its own in the archive.
    const int dim = n + 1;
    QVector<double> catena(dim * dim, 0.0);
    for (int i = 0; i <= n; ++i)
        catena[i * dim + i] = 1.0;
    for (int i = 1; i <= n; ++i)
        catena[(i - 1) * dim + i] = coefficienti[i - 1];
    // Each cell extends its left neighbour by one coefficient and rounds to 8 decimals at every
    // step, so columns must be filled in ascending order. With coefficients 1.2 and 1.1, chain(0,
    // 2) is 1.1 * 1.2 = 1.32. Cells below the diagonal stay 0, hence a lookup needs its dates in
    // chronological order.
    for (int j = 2; j <= n; ++j)
        for (int k = 0; k <= j - 2; ++k)
            catena[k * dim + j] = gfArrotonda(coefficienti[j - 1] * catena[k * dim + j - 1], 8);

    date_ = std::move(date);
    coefficienti_ = std::move(coefficienti);
    catena_ = std::move(catena);
    dimensione_ = dim;
    ricarica = false;
}

double CacheCoefficiente::CoefficienteByDecorrenzaScadenza(const QDate& varDecorrenza, const QDate& varScadenza,
                                                          bool& varForceRefresh)
{
    Refresh(varForceRefresh);

    // Positions of the bases in force at the two dates; 0 means before the first coefficient. A
    // base counts from its starting day included.
    int d = 0, c = 0;
    for (int i = 1; i <= date_.size(); ++i) {
        const QDate& data = date_[i - 1];
        if (data <= varDecorrenza)
            d = i;
        if (data <= varScadenza)
            c = i;
        // Relies on the ascending order given by the query.
        if (data > varDecorrenza && data > varScadenza)
            break;
    }
    const double risultato = c == d ? 1.0 : catena(d, c);

    // Applied even when no base starts between the dates: January and February 1992 are
    // on the same base, but the February index no longer counts tobacco.
    const int da = varDecorrenza.year() * 100 + varDecorrenza.month();
    // Year and month as one number, so the day is ignored: 31/01/1992 gives 199201 and 01/02/1992
    // gives 199202, which is a crossing.
    const int a = varScadenza.year() * 100 + varScadenza.month();
    if (da <= 199201 && a >= 199202)
        return gfArrotonda(risultato * kFattoreTabacchi1992, 8);
    return risultato;
}

// Returns the flag itself, not a copy, so a successful load clears it for the whole process. Any
// id other than 2 selects Costo Vita.
bool& gfRicaricaCoefficiente(int32_t idIndiceTipologia)
{
    StatoProcesso& s = gStato();
    return idIndiceTipologia == 2 ? s.gbRicaricaCoefficienteScalaMobile : s.gbRicaricaCoefficienteCostoVita;
}

CacheCoefficiente& gfCacheCoefficiente(int32_t idIndiceTipologia)
{
    StatoProcesso& s = gStato();
    std::shared_ptr<CacheCoefficiente>& cache =
        idIndiceTipologia == 2 ? s.gCacheCoefficienteScalaMobile : s.gCacheCoefficienteCostoVita;
    if (!cache) {
        cache = std::make_shared<CacheCoefficiente>(idIndiceTipologia == 2 ? 2 : 1);
        // A new cache holds no coefficients and would link all bases with 1; raising the flag
        // makes the first lookup load them.
        gfRicaricaCoefficiente(idIndiceTipologia) = true;
    }
    return *cache;
}
