#include "engine/BusinessRoulesManager.h"

// The engine's state, its limits and the run that dispatches to each mode's calculation;
// the calculations themselves are in Rivalutazione.cpp, RivalutazioneInteressi.cpp,
// Interessi.cpp and CalcoloInverso.cpp, the print fill in StampaDettaglio.cpp.

#include "app/Helpers.h"
#include "app/Messaggi.h"
#include "app/Presentatore.h"
#include "app/StatoProcesso.h"
#include "app/Traccia.h"
#include "archive/DBConnectionMaster.h"
#include "engine/IndiciMensili.h"
#include "engine/TracciaMotore.h"

#include <QSqlError>
#include <QSqlQuery>

BusinessRoulesManager::BusinessRoulesManager()
{
    gfTraccia(TracciaIngresso, QStringLiteral("Class_Initialize"), kModuloMotore);
    if (gStato().gsNomiMesi[1].isEmpty())
        gfCaricaMesi();
}

BusinessRoulesManager::~BusinessRoulesManager() = default;

DBConnectionMaster& BusinessRoulesManager::db()
{
    // Kept between runs so that prepared statements are reused; renewed when the shared
    // connection has been closed meanwhile.
    if (!db_ || !db_->connesso()) {
        for (auto& i : indici_)
            i.reset();
        db_.reset();
        db_ = std::make_unique<DBConnectionMaster>();
    }
    return *db_;
}

int BusinessRoulesManager::domanda(int primo, int secondo, int stile, const QString& testo)
{
    if (silenzioso_)
        return (stile == vbYesNoQuestion || stile == vbYesNoCancelQuestion) ? vbNo : vbOK;
    return gfDisplayMessage(primo, secondo, stile, testo);
}

LimitiIndice BusinessRoulesManager::ValoriLimiti(int32_t indice) const
{
    if (indice == kIndiceCostoVita || indice == kIndiceScalaMobile)
        return limiti_[indice - 1];
    return LimitiIndice{};
}

// ---------------------------------------------------------------------------------------
// Limits and run

bool BusinessRoulesManager::ImpostaValoriLimiti()
{
    StatoProcesso& stato = gStato();
    // The limits belong to the instance: a second instance must read them even when another
    // one already did.
    if (stato.gbValoriLimitiCaricati && limitiLetti_)
        return true;
    gfTraccia(TracciaIngresso, QStringLiteral("ImpostaValoriLimiti"), kModuloMotore);

    LimitiIndice nuovi[2] = {limiti_[0], limiti_[1]};
    struct Lettura {
        int serie;
        bool primo;
    };
    const Lettura ordine[] = {{0, true}, {1, true}, {0, false}, {1, false}};
    for (const Lettura& l : ordine) {
        const QString sql = QStringLiteral("SELECT Anno, Mese, Percentuale FROM IndicePercentuale WHERE ")
            + (l.serie == 0 ? QStringLiteral("CostoVita") : QStringLiteral("ScalaMobile"))
            + (l.primo ? QStringLiteral(" ORDER BY Anno, Mese") : QStringLiteral(" ORDER BY Anno DESC, Mese DESC"));
        QSqlQuery q = db().Prepara(sql);
        if (!q.exec()) {
            gfTraccia(TracciaErrore, QStringLiteral("ImpostaValoriLimiti\n") + q.lastError().text(), kModuloMotore);
            return false;
        }
        if (!q.next())
            continue;
        const QDate mese(q.value(0).toInt(), q.value(1).toInt(), 1);
        const double valore = q.value(2).toDouble();
        if (l.primo) {
            nuovi[l.serie].valoreMinimo = valore;
            nuovi[l.serie].meseMinimo = mese;
        } else {
            nuovi[l.serie].valoreMassimo = valore;
            nuovi[l.serie].meseMassimo = mese;
        }
    }
    limiti_[0] = nuovi[0];
    limiti_[1] = nuovi[1];
    limitiLetti_ = true;
    stato.gbValoriLimitiCaricati = true;
    return true;
}

void BusinessRoulesManager::azzeraRisultati()
{
    capitaleRivalutato_ = 0;
    rivalutazione_ = 0;
    interesse_ = 0;
    maggiorDanno_ = 0;
    coefficienteDiRaccordo_ = 0;
    coefficienteDiRivalutazione_ = 0;
    indiceMeseDecorrenza_ = 0;
    indiceMeseScadenza_ = 0;
    // Also cleared, so that no figure of an earlier run survives a failed one.
    tassoInteresseInverso_ = 0;
    messaggioIndiceMinimo_.clear();
    messaggioIndiceMassimo_.clear();
    rstInteresse_ = DettaglioInteresse();
}

bool BusinessRoulesManager::Elabora()
{
    gfTraccia(TracciaIngresso, QStringLiteral("Elabora"), kModuloMotore);
    for (auto& i : indici_)
        if (i)
            i->nuovaEsecuzione();

    if (!ImpostaValoriLimiti()) {
        domanda(1002, 1160, vbCritical);
        return false;
    }
    azzeraRisultati();
    // Every calculation walks from one date to the other: without both there is nothing to run.
    if (!decorrenza_.isValid() || !scadenza_.isValid())
        return false;

    switch (scheda_) {
    case kSchedaRivalutazione: {
        // Month-by-month and year-by-year interest read every month of the span: one query.
        if (rivalutazioneInteresse_ == kInteresseMensile || rivalutazioneInteresse_ == kInteresseAnnuale)
            indiciDellaSerie().caricaIntervallo(decorrenza_, scadenza_);
        if (!CalcoloRivalutazione())
            return false;
        double interesseTotale = 0;
        const bool interessiCalcolati = CalcoloRivalutazioneInteressi(interesseTotale);
        interesse_ = interesseTotale;
        if (!interessiCalcolati)
            return false;
        capitaleRivalutato_ = gfArrotonda(capitaleRivalutato_ + interesse_, gStato().giDecimali);
        return true;
    }
    case kSchedaInteresseLegale:
        return CalcoloInteressi();
    case kSchedaInteresseConvenzionale:
        if (!CaricaTassiConvenzionali()) {
            domanda(1223, 1224, vbCritical);
            return false;
        }
        return CalcoloInteressi();
    case kSchedaCalcoloInverso:
        return CalcoloInverso();
    default:
        return false;
    }
}

void BusinessRoulesManager::PreparaDettaglio(int32_t scheda)
{
    if (scheda == kSchedaRivalutazione)
        rstInteresse_ = DettaglioInteresse(DettaglioInteresse::Tracciato::Rivalutazione);
    else if (scheda == kSchedaInteresseLegale || scheda == kSchedaInteresseConvenzionale)
        rstInteresse_ = DettaglioInteresse(DettaglioInteresse::Tracciato::Interessi);
    else
        rstInteresse_ = DettaglioInteresse();
}

IndiciMensili& BusinessRoulesManager::indiciDellaSerie()
{
    DBConnectionMaster& archivio = db();
    const int posto = indiceRivalutazione_ == kIndiceCostoVita || indiceRivalutazione_ == kIndiceScalaMobile ? indiceRivalutazione_ : 0;
    if (!indici_[posto])
        indici_[posto] = std::make_unique<IndiciMensili>(archivio, posto);
    return *indici_[posto];
}
