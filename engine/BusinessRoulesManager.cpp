#include "engine/BusinessRoulesManager.h"

#include "app/Helpers.h"
#include "app/Messaggi.h"
#include "app/Presentatore.h"
#include "app/StatoProcesso.h"
#include "app/Traccia.h"
#include "archive/DBConnectionMaster.h"
#include "engine/CacheCoefficiente.h"
#include "engine/CacheTassiLegali.h"
#include "engine/IndiciMensili.h"

#include <QSqlError>
#include <QSqlQuery>
#include <cmath>
#include <utility>

namespace {

const QString kModulo = QStringLiteral("BusinessRoulesManager");

QString meseEAnno(const QDate& mese)
{
    return gStato().gsNomiMesi[static_cast<size_t>(mese.month())] + QLatin1Char(' ') + QString::number(mese.year());
}

QString testoSostituzione(int32_t serie, const QDate& mese)
{
    return (serie == kIndiceCostoVita ? QStringLiteral("calcolo con l'Indice ISTAT Costo Vita di ")
                                      : QStringLiteral("calcolo con l'Indice ISTAT Scala Mobile di "))
        + meseEAnno(mese);
}

QString domandaSostituzione(const QString& testo)
{
    return QStringLiteral("Si vuole effetuare il ") + testo + QLatin1Char('?');
}

}  // namespace

BusinessRoulesManager::BusinessRoulesManager()
{
    gfTraccia(TracciaIngresso, QStringLiteral("Class_Initialize"), kModulo);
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
    gfTraccia(TracciaIngresso, QStringLiteral("ImpostaValoriLimiti"), kModulo);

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
            gfTraccia(TracciaErrore, QStringLiteral("ImpostaValoriLimiti\n") + q.lastError().text(), kModulo);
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
    gfTraccia(TracciaIngresso, QStringLiteral("Elabora"), kModulo);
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
        capitaleRivalutato_ += interesse_;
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

// ---------------------------------------------------------------------------------------
// Revaluation

IndiciMensili& BusinessRoulesManager::indiciDellaSerie()
{
    DBConnectionMaster& archivio = db();
    const int posto = indiceRivalutazione_ == kIndiceCostoVita || indiceRivalutazione_ == kIndiceScalaMobile ? indiceRivalutazione_ : 0;
    if (!indici_[posto])
        indici_[posto] = std::make_unique<IndiciMensili>(archivio, posto);
    return *indici_[posto];
}

bool BusinessRoulesManager::LeggiIndici(const QDate& inizio, const QDate& fine, double& indiceInizio, double& indiceFine,
                                        bool silenzioso)
{
    indiceInizio = 0;
    indiceFine = 0;
    const bool serieNota = indiceRivalutazione_ == kIndiceCostoVita || indiceRivalutazione_ == kIndiceScalaMobile;
    const LimitiIndice limiti = serieNota ? limiti_[indiceRivalutazione_ - 1] : LimitiIndice{};

    IndiciMensili::Indice rigaInizio, rigaFine;
    if (!indiciDellaSerie().leggi(inizio, fine, rigaInizio, rigaFine))
        return false;
    indiceInizio = rigaInizio.percentuale;
    indiceFine = rigaFine.percentuale;

    if (indiceInizio == 0) {
        if (silenzioso) {
            indiceInizio = inizio >= limiti.meseMinimo ? limiti.valoreMassimo : limiti.valoreMinimo;
        } else {
            // A series without any index has nothing to offer in place of the missing one.
            if (!limiti.meseMinimo.isValid())
                return false;
            // A start after the last index takes the last index, as the end does; the first
            // index of the series would revalue from decades earlier.
            const bool dopoUltimo = limiti.meseMassimo.isValid() && inizio >= limiti.meseMassimo;
            const QDate mese = dopoUltimo ? limiti.meseMassimo : limiti.meseMinimo;
            messaggioIndiceMinimo_ = testoSostituzione(indiceRivalutazione_, mese);
            if (domanda(1214, 0, vbYesNoQuestion, domandaSostituzione(messaggioIndiceMinimo_)) != vbYes)
                return false;
            indiceInizio = dopoUltimo ? limiti.valoreMassimo : limiti.valoreMinimo;
        }
    }

    if (indiceFine == 0) {
        const bool dopoUltimo = fine >= limiti.meseMassimo;
        if (silenzioso) {
            indiceFine = dopoUltimo ? limiti.valoreMassimo : limiti.valoreMinimo;
        } else {
            if (!limiti.meseMinimo.isValid())
                return false;
            const QDate mese = dopoUltimo ? limiti.meseMassimo : limiti.meseMinimo;
            messaggioIndiceMassimo_ = testoSostituzione(indiceRivalutazione_, mese);
            if (domanda(1215, 0, vbYesNoQuestion, domandaSostituzione(messaggioIndiceMassimo_)) != vbYes)
                return false;
            indiceFine = dopoUltimo ? limiti.valoreMassimo : limiti.valoreMinimo;
        }
    }

    if (!silenzioso && indiceRivalutazione_ == kIndiceScalaMobile) {
        if (rigaInizio.costoVita)
            domanda(1002, 1221, vbCritical);
        if (rigaFine.costoVita)
            domanda(1002, 1222, vbCritical);
    }
    return true;
}

bool BusinessRoulesManager::CoefficienteRaccordo(const QDate& inizio, const QDate& fine, double& coefficiente)
{
    QDate da = inizio, a = fine;
    if (effetuaDevalutazione_)
        std::swap(da, a);
    if (indiceRivalutazione_ == kIndiceCostoVita || indiceRivalutazione_ == kIndiceScalaMobile)
        coefficiente = gfCacheCoefficiente(indiceRivalutazione_)
                           .CoefficienteByDecorrenzaScadenza(da, a, gfRicaricaCoefficiente(indiceRivalutazione_));
    else
        coefficiente = 0;
    return true;
}

bool BusinessRoulesManager::CoefficienteRivalutazione(double indiceInizio, double indiceFine, double raccordo,
                                                      double& coefficiente, double capitale, double& capitaleRivalutato,
                                                      double& rivalutazione, bool meta)
{
    const double p = percentualeRivalutazioneParziale_;
    const int n = gStato().giDecimali;

    const double divisoreIndici = effetuaDevalutazione_ ? indiceFine : indiceInizio;
    if (divisoreIndici == 0)
        return false;
    double g = effetuaDevalutazione_ ? raccordo * indiceInizio / indiceFine : raccordo * indiceFine / indiceInizio;
    if (meta)
        g = (g - 1) / 2 + 1;
    coefficiente = gfArrotonda(g, 3);

    double m = 0;
    if (!effetuaDevalutazione_) {
        m = capitale * coefficiente;
    } else {
        const double divisore = applicaRivalutazioneParziale_ ? coefficiente * p + (1 - p) : coefficiente;
        if (divisore == 0)
            return false;
        m = capitale / divisore;
    }
    if (!std::isfinite(m))
        return false;
    capitaleRivalutato = gfArrotonda(m, n);
    rivalutazione = capitaleRivalutato - capitale;
    if (!meta && !effetuaDevalutazione_ && applicaRivalutazioneParziale_) {
        rivalutazione = gfArrotonda(rivalutazione * p, n);
        capitaleRivalutato = capitale + rivalutazione;
    }
    return true;
}

bool BusinessRoulesManager::CalcoloRivalutazione()
{
    gfTraccia(TracciaIngresso, QStringLiteral("CalcoloRivalutazione"), kModulo);
    messaggioIndiceMinimo_.clear();
    messaggioIndiceMassimo_.clear();

    if (!LeggiIndici(decorrenza_, scadenza_, indiceMeseDecorrenza_, indiceMeseScadenza_, false)) {
        gStato().gbIndiceNonPresente = true;
        messaggioIndiceMinimo_.clear();
        messaggioIndiceMassimo_.clear();
        return false;
    }
    CoefficienteRaccordo(decorrenza_, scadenza_, coefficienteDiRaccordo_);
    if (!CoefficienteRivalutazione(indiceMeseDecorrenza_, indiceMeseScadenza_, coefficienteDiRaccordo_,
                                   coefficienteDiRivalutazione_, capitale_, capitaleRivalutato_, rivalutazione_, false)) {
        gfTraccia(TracciaErrore, QStringLiteral("CalcoloRivalutazione\nIndice nullo."), kModulo);
        // The interest already computed by an interest calculation stays: only the
        // revaluation's own figures are void.
        coefficienteDiRaccordo_ = 0;
        coefficienteDiRivalutazione_ = 0;
        capitaleRivalutato_ = 0;
        rivalutazione_ = 0;
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// Revaluation with interest

bool BusinessRoulesManager::CalcoloRivalutazioneInteressi(double& interesseTotale)
{
    gfTraccia(TracciaIngresso, QStringLiteral("CalcoloRivalutazioneInteressi"), kModulo);
    interesseTotale = 0;
    PreparaDettaglio(kSchedaRivalutazione);

    const int32_t modo = rivalutazioneInteresse_;
    if (modo == kInteresseNonCalcolato)
        return true;
    if (modo < kInteresseMensile || modo > kInteresseTotalmenteRivalutato)
        return false;

    const int n = gStato().giDecimali;
    const auto R = [n](double x) { return gfArrotonda(x, n); };
    const double imposto = valoreTassoImposto_;
    CacheTassiLegali& tassiLegali = CacheTassiLegali::istanza();
    const bool conRighe = modo == kInteresseMensile || modo == kInteresseAnnuale;
    if (modo == kInteresseMensile)
        rstInteresse_.riserva(std::abs(decorrenza_.daysTo(scadenza_)) / 28 + 2);

    QDate inizio = decorrenza_;
    QDate riferimento = decorrenza_;
    double capitale = capitale_;
    double totale = capitale_;

    const auto errore = [this](const QString& testo) {
        gfTraccia(TracciaErrore, QStringLiteral("CalcoloRivalutazioneInteressi\n") + testo, kModulo);
        PreparaDettaglio(kSchedaRivalutazione);
        return false;
    };

    for (;;) {
        QDate fine;
        QString descrizione;
        double interruttore = 0;
        switch (modo) {
        case kInteresseMensile:
            fine = QDate(riferimento.year(), riferimento.month(), riferimento.daysInMonth());
            descrizione = QStringLiteral("%1/%2").arg(riferimento.month()).arg(riferimento.year());
            break;
        case kInteresseAnnuale:
            fine = QDate(riferimento.year(), 12, 31);
            descrizione = QString::number(riferimento.year());
            break;
        case kInteresseIndiceMedio:
            fine = scadenza_;
            descrizione = QStringLiteral("%1/%2").arg(scadenza_.month()).arg(scadenza_.year());
            interruttore = imposto > 0 ? imposto : tassiLegali.TassoMedio(inizio, scadenza_);
            break;
        default:
            fine = scadenza_;
            break;
        }
        if (fine >= scadenza_)
            fine = scadenza_;

        double rivalutazionePeriodo = 0;
        bool periodoCalcolato = false;
        if (fine != inizio) {
            double raccordo = 0, indiceInizio = 0, indiceFine = 0;
            CoefficienteRaccordo(inizio, fine, raccordo);
            if (!LeggiIndici(inizio, fine, indiceInizio, indiceFine, true))
                return errore(QStringLiteral("Lettura indici non riuscita."));
            double coefficiente = 0, capitaleRivalutato = 0;
            if (!CoefficienteRivalutazione(indiceInizio, indiceFine, raccordo, coefficiente, capitale, capitaleRivalutato,
                                           rivalutazionePeriodo, false))
                return errore(QStringLiteral("Indice nullo."));
            periodoCalcolato = true;

            const int giorniPeriodo = static_cast<int>(inizio.daysTo(fine));
            double base = capitale;
            if (modo == kInteresseIndiceMedio && interruttore != 0) {
                double coefficienteMeta = 0, capitaleMeta = 0, rivalutazioneMeta = 0;
                if (!CoefficienteRivalutazione(indiceInizio, indiceFine, raccordo, coefficienteMeta, capitale, capitaleMeta,
                                               rivalutazioneMeta, true))
                    return errore(QStringLiteral("Indice nullo."));
                capitale = capitaleMeta;
                base = capitale;
            } else if (modo == kInteresseTotalmenteRivalutato) {
                base = capitaleRivalutato;
            }

            // One segment per legal rate in force inside the period. After a split the next
            // segment starts on a day that counts (the period's own first day does not), so
            // it gets one day more; every period starts afresh.
            int giorni = giorniPeriodo;
            int c = 0;
            double interesse = 0;
            double tasso = 0;
            for (;;) {
                QDate validoFino;
                if (imposto > 0) {
                    tasso = imposto;
                    validoFino = scadenza_;
                } else {
                    tasso = tassiLegali.TassoByDecorrenza(inizio, validoFino);
                }
                // A rate whose period ended before the segment (past the last stored period)
                // holds to the end of the period instead of moving the segment backwards.
                if (validoFino < inizio)
                    validoFino = fine;
                if (validoFino < fine) {
                    const int segmento = static_cast<int>(inizio.daysTo(validoFino)) + c;
                    giorni -= segmento;
                    inizio = validoFino.addDays(1);
                    interesse += R(segmento * base * tasso / (365 * 100));
                    c = 1;
                } else {
                    if (giorni == 365)
                        interesse += R(base * tasso / 100);
                    else
                        interesse += R(giorni * base * tasso / (365 * 100));
                    break;
                }
            }
            if (!std::isfinite(interesse))
                return errore(QStringLiteral("Interesse non calcolabile."));

            totale = totale + interesse + rivalutazionePeriodo;
            interesseTotale += interesse;

            if (conRighe) {
                RigaDettaglio r;
                r.DescrizioneDecorrenza = descrizione;
                r.Decorrenza = inizio;
                r.Scadenza = fine;
                r.IndiceDecorrenza = indiceInizio;
                r.IndiceScadenza = indiceFine;
                r.CoefficienteDiRivalutazione = coefficiente;
                r.Tasso = tasso;
                r.Interesse = interesse;
                r.Capitale = capitale;
                r.Rivalutazione = rivalutazionePeriodo;
                r.Totali = totale;
                r.DiffGGDate = giorniPeriodo;
                r.DiffGGAnno = 365;
                rstInteresse_.aggiungi(r);
            }
        }

        if (modo == kInteresseTotalmenteRivalutato)
            capitale = totale;
        else if (periodoCalcolato)
            capitale += rivalutazionePeriodo;

        inizio = fine;
        riferimento = fine.addDays(1);
        if (!(inizio < scadenza_))
            break;
    }

    // The periods, each rounded on its own, must add up to the one-shot revaluation: the
    // difference goes to the last period that revalued anything.
    if (conRighe && !rstInteresse_.vuoto()) {
        const double capitaleArrotondato = gfArrotonda(capitale, 2);
        if (capitaleArrotondato != capitaleRivalutato_) {
            const double d = capitaleRivalutato_ - capitaleArrotondato;
            int riga = rstInteresse_.RecordCount() - 1;
            for (int i = riga; i >= 0; --i)
                if (rstInteresse_[i].Rivalutazione != 0) {
                    riga = i;
                    break;
                }
            rstInteresse_[riga].Rivalutazione += d;
            rstInteresse_[riga].Totali += d;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// Legal and conventional interest

bool BusinessRoulesManager::CaricaTassiConvenzionali()
{
    gfTraccia(TracciaIngresso, QStringLiteral("CaricaTassiConvenzionali"), kModulo);
    tassiConvenzionali_.clear();
    if (gStato().gbTassoFisso)
        return true;

    QSqlQuery q = db().Prepara(
        QStringLiteral("SELECT Decorrenza, Tasso FROM TassoDettaglio WHERE ID_TassoInteresse = ? ORDER BY Decorrenza"));
    q.addBindValue(idTassoInteresse_);
    if (!q.exec()) {
        gfTraccia(TracciaErrore, QStringLiteral("CaricaTassiConvenzionali\n") + q.lastError().text(), kModulo);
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
    gfTraccia(TracciaIngresso, QStringLiteral("CalcoloInteressi"), kModulo);
    PreparaDettaglio(scheda_);

    const int n = gStato().giDecimali;
    const double anno = duraraGiorniAnno_;
    CacheTassiLegali& tassiLegali = CacheTassiLegali::istanza();

    const auto errore = [this](const QString& testo) {
        gfTraccia(TracciaErrore, QStringLiteral("CalcoloInteressi\n") + testo, kModulo);
        interesse_ = 0;
        PreparaDettaglio(scheda_);
        return false;
    };
    if (!decorrenza_.isValid() || !scadenza_.isValid())
        return errore(QStringLiteral("Date mancanti."));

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

        if (senzaCapitalizzazione) {
            pendente += interesse;
        } else {
            capitale = capitale + pendente + interesse;
            pendente = 0;
        }
        totale += interesse;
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
        maggiorDanno_ = capitaleRivalutato_ - (capitale_ + interesse_);
    } else {
        capitaleRivalutato_ = 0;
        maggiorDanno_ = 0;
    }
    if (maggiorDanno_ < 0)
        maggiorDanno_ = 0;
    capitaleRivalutato_ = capitale_ + interesse_ + maggiorDanno_;
    return true;
}

// ---------------------------------------------------------------------------------------
// Inverse calculation

bool BusinessRoulesManager::CalcoloInverso()
{
    gfTraccia(TracciaIngresso, QStringLiteral("CalcoloInverso"), kModulo);
    if (!decorrenza_.isValid() || !scadenza_.isValid())
        return false;
    const double giorni = static_cast<double>(decorrenza_.daysTo(scadenza_));
    const double C = capitale_;
    const double M = capitaleFinale_;
    const double Y = duraraGiorniAnno_;
    // A period of no days, or running backwards, has no rate.
    if (C == 0 || giorni <= 0 || Y == 0)
        return false;

    double tasso = 0;
    switch (anatocismo_) {
    case kAnatocismoNessuno:
        interesse_ = M - C;
        tasso = Y * (M - C) / (C * giorni);
        break;
    case kAnatocismoTrimestrale:
    case kAnatocismoSemestrale:
    case kAnatocismoAnnuale: {
        const double periodiAnno = anatocismo_ == kAnatocismoTrimestrale ? 4 : anatocismo_ == kAnatocismoSemestrale ? 2 : 1;
        const double rapporto = M / C;
        if (rapporto < 0)
            return false;
        const double perPeriodo = std::pow(rapporto, 1 / (giorni / (Y / periodiAnno))) - 1;
        tasso = periodiAnno * perPeriodo;
        break;
    }
    default:
        return false;
    }
    if (!std::isfinite(tasso)) {
        interesse_ = 0;
        return false;
    }
    tassoInteresseInverso_ = tasso;
    return true;
}

// ---------------------------------------------------------------------------------------
// Print tables

bool BusinessRoulesManager::InserisciStampaDettaglio(bool varVisualizzaDatiPieDiPagina)
{
    gfTraccia(TracciaIngresso, QStringLiteral("InserisciStampaDettaglio"), kModulo);
    const auto errore = [](const QString& descrizione) {
        gfTraccia(TracciaErrore, QStringLiteral("Errore nella accodamento: InserisciStampaDettaglio\n") + descrizione, kModulo);
        return false;
    };

    DBConnectionMaster& archivio = db();
    archivio.ExecuteSqlText(QStringLiteral("DELETE FROM Stampa_Dettaglio"));
    archivio.ExecuteSqlText(QStringLiteral("DELETE FROM Stampa_Interessi"));
    archivio.ExecuteSqlText(QStringLiteral("DELETE FROM Stampa_Intestatario"));

    // Descriptions of the interest modes are stored as Null when empty; every other text
    // as it is, an empty one as an empty text.
    const auto testoONull = [](const QString& t) { return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t); };
    const auto testo = [](const QString& t) { return QVariant(t.isNull() ? QString("") : t); };

    QStringList colonne{QStringLiteral("ID_StampaDettaglio"), QStringLiteral("Note"), QStringLiteral("Decorrenza"),
                        QStringLiteral("Scadenza"), QStringLiteral("Capitale"), QStringLiteral("Decimali")};
    QVariantList valori{1, testo(note_), decorrenza_, scadenza_, capitale_, gStato().giDecimali};
    const auto aggiungi = [&](const QString& colonna, const QVariant& valore) {
        colonne << colonna;
        valori << valore;
    };
    if (scheda_ == kSchedaCalcoloInverso) {
        aggiungi(QStringLiteral("CapitaleFinale"), capitaleFinale_);
        aggiungi(QStringLiteral("TassoInteresseMedio"), tassoInteresseInverso_ * 100);
    }
    if (scheda_ == kSchedaRivalutazione || scheda_ == kSchedaInteresseLegale || scheda_ == kSchedaInteresseConvenzionale) {
        aggiungi(QStringLiteral("Interessi"), interesse_);
        aggiungi(QStringLiteral("CapitaleRivalutato"), capitaleRivalutato_);
    }
    if (scheda_ == kSchedaInteresseLegale || scheda_ == kSchedaInteresseConvenzionale || scheda_ == kSchedaCalcoloInverso) {
        aggiungi(QStringLiteral("DescrizioneDurataAnno"), testoONull(descrizioneDurataAnno_));
        aggiungi(QStringLiteral("DescrizioneAnatocismo"), testoONull(descrizioneAnatocismo_));
        aggiungi(QStringLiteral("DescrizioneMaggiorDanno"), testoONull(descrizioneMaggiorDanno_));
        aggiungi(QStringLiteral("MaggiorDanno"), maggiorDanno_);
    }
    if (scheda_ == kSchedaRivalutazione) {
        aggiungi(QStringLiteral("DescrizioneIndice"), testo(descrizioneIndice_));
        aggiungi(QStringLiteral("DescrizioneRivalutazione"), testo(descrizioneRivalutazione_));
        aggiungi(QStringLiteral("Rivalutazione"), rivalutazione_);
        aggiungi(QStringLiteral("DescrizioneIndiceDecorrenza"), testo(descrizioneIndiceDecorrenza_));
        aggiungi(QStringLiteral("IndiceDecorrenza"), indiceMeseDecorrenza_);
        aggiungi(QStringLiteral("DescrizioneIndiceScadenza"), testo(descrizioneIndiceScadenza_));
        aggiungi(QStringLiteral("IndiceScadenza"), indiceMeseScadenza_);
        aggiungi(QStringLiteral("CoefficienteDiRaccordo"), coefficienteDiRaccordo_);
        aggiungi(QStringLiteral("CoefficienteDiRivalutazione"), coefficienteDiRivalutazione_);
        aggiungi(QStringLiteral("MessaggioIndiceMinimo"), testo(messaggioIndiceMinimo_));
        aggiungi(QStringLiteral("MessaggioIndiceMassimo"), testo(messaggioIndiceMassimo_));
    }
    QStringList segnaposto;
    for (int i = 0; i < colonne.size(); ++i)
        segnaposto << QStringLiteral("?");
    if (!archivio.ExecuteSqlText(QStringLiteral("INSERT INTO Stampa_Dettaglio (%1) VALUES (%2)")
                                     .arg(colonne.join(QStringLiteral(", ")), segnaposto.join(QStringLiteral(", "))),
                                 valori))
        return errore(archivio.database().lastError().text());

    if (varVisualizzaDatiPieDiPagina)
        InserisciStampaIntestatario();

    if (scheda_ == kSchedaCalcoloInverso)
        return true;
    if (!InserisciStampaInteressi())
        return errore(QStringLiteral("Stampa_Interessi"));
    return true;
}

bool BusinessRoulesManager::InserisciStampaInteressi()
{
    if (rstInteresse_.vuoto())
        return true;
    const bool rivalutazione = rstInteresse_.tracciato() == DettaglioInteresse::Tracciato::Rivalutazione;
    QString sql = QStringLiteral("INSERT INTO Stampa_Interessi (ID_StampaDettaglio, Decorrenza, Scadenza, Tasso, DiffGGDate, "
                                 "Capitale, Interesse");
    if (rivalutazione)
        sql += QStringLiteral(", DescrizioneDecorrenza, IndiceDecorrenza, IndiceScadenza, CoefficienteDiRivalutazione, "
                              "Rivalutazione, Totali, DiffGGAnno) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    else
        sql += QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?)");

    DBConnectionMaster& archivio = db();
    TransazioneGuard transazione(archivio);
    QSqlQuery q = archivio.Prepara(sql);
    for (const RigaDettaglio& r : rstInteresse_) {
        q.addBindValue(r.ID_StampaDettaglio);
        q.addBindValue(r.Decorrenza);
        q.addBindValue(r.Scadenza);
        q.addBindValue(r.Tasso);
        q.addBindValue(r.DiffGGDate);
        q.addBindValue(r.Capitale);
        q.addBindValue(r.Interesse);
        if (rivalutazione) {
            q.addBindValue(r.DescrizioneDecorrenza);
            q.addBindValue(r.IndiceDecorrenza);
            q.addBindValue(r.IndiceScadenza);
            q.addBindValue(r.CoefficienteDiRivalutazione);
            q.addBindValue(r.Rivalutazione);
            q.addBindValue(r.Totali);
            q.addBindValue(r.DiffGGAnno);
        }
        if (!q.exec()) {
            gfTraccia(TracciaErrore, QStringLiteral("InserisciStampaInteressi\n") + q.lastError().text(), kModulo);
            return false;
        }
    }
    q.finish();
    return !transazione.iniziata() || transazione.conferma();
}

bool BusinessRoulesManager::InserisciStampaIntestatario()
{
    DBConnectionMaster& archivio = db();
    if (!archivio.ExecuteSqlText(QStringLiteral(
            "INSERT INTO Stampa_Intestatario (ID_Intestatario, Nominativo, Indirizzo, Cap, Localita, Provincia, Telefono, Fax) "
            "SELECT ID_Intestatario, Nominativo, Indirizzo, Cap, Localita, Provincia, Telefono, Fax FROM Intestatario")))
        return false;
    return archivio.RecordAggiornati() > 0;
}
