#include "engine/BusinessRoulesManager.h"

// Legal and conventional interest, with compounding and the further damage on an index.

#include "app/Helpers.h"
#include "app/StatoProcesso.h"
#include "app/Traccia.h"
#include "archive/DBConnectionMaster.h"
#include "engine/CacheTassiLegali.h"
#include "engine/TracciaMotore.h"

#include <QSqlError>
#include <QSqlQuery>
#include <cmath>
#include <utility>

bool BusinessRoulesManager::CaricaTassiConvenzionali()
{
    gfTraccia(TracciaIngresso, QStringLiteral("CaricaTassiConvenzionali"), kModuloMotore);
    tassiConvenzionali_.clear();
    if (gStato().gbTassoFisso)
        return true;

    QSqlQuery q = db().Prepara(
        QStringLiteral("SELECT Decorrenza, Tasso FROM TassoDettaglio WHERE ID_TassoInteresse = ? ORDER BY Decorrenza"));
    q.addBindValue(idTassoInteresse_);
    if (!q.exec()) {
        gfTraccia(TracciaErrore, QStringLiteral("CaricaTassiConvenzionali\n") + q.lastError().text(), kModuloMotore);
        return false;
    }
    QVector<TassoPeriodo> periodi;
    while (q.next()) {
        const QDate d = gfNormalizzaData(q.value(0));
        if (!d.isValid())
            return false;
        periodi.push_back({d, q.value(1).toDouble()});
    }
    if (periodi.isEmpty())
        return false;
    tassiConvenzionali_ = std::move(periodi);
    return true;
}

void BusinessRoulesManager::TassoConvenzionaleByData(const QDate& data, double& tasso)
{
    if (gStato().gbTassoFisso) {
        tasso = valoreTassoFisso_;
        fineValiditaTasso_ = scadenza_.addDays(1);
        return;
    }
    tasso = 0;
    int i = 0;
    while (i < tassiConvenzionali_.size() && tassiConvenzionali_[i].decorrenza <= data) {
        tasso = tassiConvenzionali_[i].tasso;
        ++i;
    }
    fineValiditaTasso_ = i == tassiConvenzionali_.size() ? scadenza_.addDays(1) : tassiConvenzionali_[i].decorrenza.addDays(-1);
}

bool BusinessRoulesManager::CalcoloInteressi()
{
    gfTraccia(TracciaIngresso, QStringLiteral("CalcoloInteressi"), kModuloMotore);
    PreparaDettaglio(scheda_);

    const int n = gStato().giDecimali;
    const double anno = duraraGiorniAnno_;
    CacheTassiLegali& tassiLegali = CacheTassiLegali::istanza();

    const auto errore = [this](const QString& testo) {
        gfTraccia(TracciaErrore, QStringLiteral("CalcoloInteressi\n") + testo, kModuloMotore);
        interesse_ = 0;
        PreparaDettaglio(scheda_);
        return false;
    };
    if (!decorrenza_.isValid() || !scadenza_.isValid())
        return errore(QStringLiteral("Date mancanti."));
    // A period running backwards would yield negative days and negative interest.
    if (decorrenza_ > scadenza_)
        return errore(QStringLiteral("Decorrenza successiva alla scadenza."));

    QDate inizio = decorrenza_.addDays(1);
    double capitale = capitale_;
    double pendente = 0;
    double totale = 0;

    for (;;) {
        QDate fine;
        bool senzaCapitalizzazione = false;
        const int mese = inizio.month();
        switch (anatocismo_) {
        case kAnatocismoNessuno:
            fine = scadenza_;
            senzaCapitalizzazione = true;
            break;
        case kAnatocismoTrimestrale: {
            const QDate fineTrimestre(inizio.year(), (mese - 1) / 3 * 3 + 3, 1);
            fine = QDate(inizio.year(), fineTrimestre.month(), fineTrimestre.daysInMonth());
            break;
        }
        case kAnatocismoSemestrale:
            fine = mese <= 6 ? QDate(inizio.year(), 6, 30) : QDate(inizio.year(), 12, 31);
            break;
        case kAnatocismoAnnuale:
            fine = QDate(inizio.year(), 12, 31);
            break;
        default:
            return errore(QStringLiteral("Anatocismo non previsto."));
        }
        if (fine >= scadenza_)
            fine = scadenza_;

        double tasso = 0;
        QDate validoFino;
        if (scheda_ == kSchedaInteresseLegale) {
            tasso = tassiLegali.TassoByDecorrenza(inizio, validoFino);
        } else if (scheda_ == kSchedaInteresseConvenzionale) {
            TassoConvenzionaleByData(inizio, tasso);
            validoFino = fineValiditaTasso_;
        }
        if (validoFino.isValid()) {
            // Past the last stored period the rate holds on instead of ending before the start.
            if (validoFino < inizio)
                validoFino = fine;
            if ((anatocismo_ != kAnatocismoNessuno && scheda_ == kSchedaInteresseLegale)
                || scheda_ == kSchedaInteresseConvenzionale)
                senzaCapitalizzazione = fine > validoFino;
            if (fine > validoFino)
                fine = validoFino;
        }

        const int giorni = static_cast<int>(inizio.daysTo(fine)) + 1;
        const double interesse = gfArrotonda(giorni * capitale * (tasso / 100) / anno, n);
        if (!std::isfinite(interesse))
            return errore(QStringLiteral("Interesse non calcolabile."));

        RigaDettaglio r;
        r.Decorrenza = inizio;
        r.Scadenza = fine;
        r.Tasso = tasso;
        r.DiffGGDate = giorni;
        r.Capitale = capitale;
        r.Interesse = interesse;
        rstInteresse_.aggiungi(r);

        // Sums of rounded amounts, rounded again against binary noise.
        if (senzaCapitalizzazione) {
            pendente = gfArrotonda(pendente + interesse, n);
        } else {
            capitale = gfArrotonda(capitale + pendente + interesse, n);
            pendente = 0;
        }
        totale = gfArrotonda(totale + interesse, n);
        inizio = fine.addDays(1);
        if (inizio > scadenza_)
            break;
    }
    interesse_ = totale;

    if (tipoMaggiorDanno_ == kMaggiorDannoCostoVita || tipoMaggiorDanno_ == kMaggiorDannoScalaMobile) {
        indiceRivalutazione_ = tipoMaggiorDanno_;
        // The further damage is the full revaluation of the capital: the partial percentage
        // and the devaluation belong to the revaluation mode, whose controls are not shown here.
        const bool parziale = std::exchange(applicaRivalutazioneParziale_, false);
        const bool devalutazione = std::exchange(effetuaDevalutazione_, false);
        CalcoloRivalutazione();
        applicaRivalutazioneParziale_ = parziale;
        effetuaDevalutazione_ = devalutazione;
        maggiorDanno_ = gfArrotonda(capitaleRivalutato_ - (capitale_ + interesse_), n);
    } else {
        capitaleRivalutato_ = 0;
        maggiorDanno_ = 0;
    }
    if (maggiorDanno_ < 0)
        maggiorDanno_ = 0;
    capitaleRivalutato_ = gfArrotonda(capitale_ + interesse_ + maggiorDanno_, n);
    return true;
}
