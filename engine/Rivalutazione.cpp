#include "engine/BusinessRoulesManager.h"

// Revaluation of a capital between two months: the index of each month (with the
// substitution of a missing one), the linking coefficient and the revaluation coefficient.

#include "app/Helpers.h"
#include "app/Presentatore.h"
#include "app/StatoProcesso.h"
#include "app/Traccia.h"
#include "engine/CacheCoefficiente.h"
#include "engine/IndiciMensili.h"
#include "engine/TracciaMotore.h"

#include <cmath>
#include <utility>

namespace {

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
    // Differences and sums of amounts are rounded again: on large amounts the binary
    // difference strays from the cent.
    capitaleRivalutato = gfArrotonda(m, n);
    rivalutazione = gfArrotonda(capitaleRivalutato - capitale, n);
    if (!meta && !effetuaDevalutazione_ && applicaRivalutazioneParziale_) {
        rivalutazione = gfArrotonda(rivalutazione * p, n);
        capitaleRivalutato = gfArrotonda(capitale + rivalutazione, n);
    }
    return true;
}

bool BusinessRoulesManager::CalcoloRivalutazione()
{
    gfTraccia(TracciaIngresso, QStringLiteral("CalcoloRivalutazione"), kModuloMotore);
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
        gfTraccia(TracciaErrore, QStringLiteral("CalcoloRivalutazione\nIndice nullo."), kModuloMotore);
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
