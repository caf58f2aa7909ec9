/*
 * Brings the dated rates of one web series into one rate type of the archive. The run has a fixed
 * order: leggiArchivio loads the stored periods and sets the first date to ask for, confronta
 * sorts the reply into additions, corrections and discarded rows, and scrivi stores them when
 * gfConfermaEScrivi calls it. The steps pass their results on through members such as archivio_,
 * nuovi_, correzioni_ and salti_, so none can run before the one ahead of it. An error found while
 * reading or comparing ends the run before scrivi is reached.
 */
#include "update/AggiornamentoBce.h"

#include "comune/Helpers.h"
#include "comune/StatoProcesso.h"
#include "comune/Traccia.h"
#include "archive/CampiDB.h"
#include "archive/DBConnectionMaster.h"
#include "records/ValoriPlausibili.h"
#include "records/clsTassoDettaglio.h"
#include "records/clsTassoInteresse.h"
#include "update/ConfermaRevisioni.h"
#include "update/RichiestaServizio.h"
#include "update/TransazioneAggiornamento.h"

#include <QUrlQuery>
#include <iterator>

namespace {
const QString kModulo = QStringLiteral("AggiornamentoBce");
constexpr int kDecimaliTasso = 2;
}  // namespace

// timeoutAggiornamentoMs also times the ISTAT request and the automatic update window, so a change
// to that setting reaches all three.
RichiestaBce RichiestaBce::daImpostazioni(const Impostazioni& i)
{
    RichiestaBce r;
    r.indirizzo = i.bceIndirizzo;
    r.serie = i.bceSerie;
    r.tipoTasso = i.bceTipoTasso;
    r.statiDefinitivi = i.bceStatiDefinitivi;
    r.timeoutMs = i.timeoutAggiornamentoMs;
    return r;
}

// Finds the rate type by its description, then keys its periods by start date. A type without
// periods is no failure: archivio_ stays empty and the request starts from 1999.
bool AggiornamentoBce::leggiArchivio(EsitoAggiornamentoSerie& esito)
{
    archivio_.clear();
    clsTassoInteresse tipo;
    tipo.setDescrizione(r_.tipoTasso);
    if (!tipo.LetturaPerDescrizione()) {
        // Errore() tells a failed read from a description that matched nothing; only the second is
        // something the user can cure in the settings.
        esito.errore = tipo.Errore()
                           ? gfErroreLetturaArchivio(QStringLiteral("Impossibile leggere dall'archivio le tipologie di tasso."))
                           : ErroreAggiornamento{ErroreAggiornamento::kTipoTassoSconosciuto,
                                                 QStringLiteral("La tipologia di tasso \"%1\", che riceve il tasso BCE, non è "
                                                                "presente in archivio: indicarne la descrizione nelle "
                                                                "impostazioni.")
                                                     .arg(r_.tipoTasso)};
        return false;
    }
    idTipo_ = tipo.ID_TassoInteresse();
    DBConnectionMaster db;
    auto periodi = db.OpenRecordset(
        QStringLiteral("SELECT ID_TassoDettaglio, Decorrenza, Tasso FROM TassoDettaglio WHERE ID_TassoInteresse = ? ORDER BY Decorrenza"),
        {idTipo_});
    if (!periodi || !periodi->aperto()) {
        esito.errore = gfErroreLetturaArchivio(QStringLiteral("Impossibile leggere dall'archivio i periodi del tasso BCE."));
        return false;
    }
    for (; !periodi->EOF_(); periodi->MoveNext()) {
        // A row without a valid date is skipped, because the date is the map key. The rate goes
        // from double to Esatto, so that confronta can compare it with the service's value by
        // plain equality.
        const QDate d = gfCampoData(periodi->Fields(1));
        if (d.isValid())
            archivio_.insert(d, {gfCampoLong(periodi->Fields(0)), gfEsattoDaDouble(gfCampoDouble(periodi->Fields(2)))});
    }
    // With a last period of 12 June 2024 the request starts on 1 January 2023.
    primaRichiesta_ = archivio_.isEmpty() ? QDate(1999, 1, 1) : QDate(archivio_.lastKey().year() - 1, 1, 1);
    return true;
}

// Works in two passes: the first checks the rows and gathers them by date, the second compares
// them with the archive. A refusal happens in the first pass, when nuovi_ and correzioni_ are
// still empty.
void AggiornamentoBce::confronta(const LetturaSdmx& lettura, EsitoAggiornamentoSerie& esito)
{
    nuovi_.clear();
    correzioni_.clear();
    // The map puts the rows in date order whatever order they came in; the second pass needs that,
    // as each new rate is compared with the one in force before it.
    QMap<QDate, OsservazioneSdmx> date;
    for (const OsservazioneSdmx& o : lettura.osservazioni) {
        const QDate d = QDate::fromString(o.periodo, QStringLiteral("yyyy-MM-dd"));
        const auto scarta = [&](const QString& motivo) { esito.scartate.push_back({o.riga, o.periodo, motivo}); };
        // The order of the tests matters: a row with no usable date, or dated before the requested
        // start, is only discarded, and its value is not examined. After that, an implausible
        // value or a second row for a date refuses the whole reply.
        if (!gfNormalizzaData(d).isValid()) {
            scarta(QStringLiteral("periodo che non è una data"));
        } else if (d < primaRichiesta_) {
            scarta(QStringLiteral("data fuori dal periodo richiesto"));
        } else if (const QString motivo = gfTassoImplausibile(d, o.valore); !motivo.isEmpty()) {
            esito.errore = {ErroreAggiornamento::kValoreImplausibile,
                            QStringLiteral("Riga %1 della risposta del servizio: il tasso del %2 vale \"%3\": %4. La "
                                           "risposta non è attendibile, e nulla è stato scritto.")
                                .arg(o.riga)
                                .arg(gfFormattaData(d), o.testo, motivo)};
            return;
        } else if (date.contains(d)) {
            esito.errore = {ErroreAggiornamento::kPeriodoDuplicato,
                            QStringLiteral("La risposta del servizio porta due tassi per il %1 (righe %2 e %3): non è "
                                           "attendibile, e nulla è stato scritto.")
                                .arg(gfFormattaData(d))
                                .arg(date[d].riga)
                                .arg(o.riga)};
            return;
        } else {
            date.insert(d, o);
        }
    }
    // ultima stays at the archive's last date for the whole comparison, while inVigore and
    // dataInVigore move on with each addition.
    const QDate ultima = archivio_.isEmpty() ? QDate() : archivio_.lastKey();
    std::optional<Esatto> inVigore;
    QDate dataInVigore;
    if (!archivio_.isEmpty()) {
        inVigore = archivio_.last().tasso;
        dataInVigore = ultima;
    }
    salti_.clear();
    // An empty text from gfSaltoTasso means nothing to ask about; other texts wait in salti_ until
    // esegui has them confirmed.
    const auto confrontaConPrecedente = [this](const QDate& data, const Esatto& tasso, const QDate& dataPrima, const Esatto& prima) {
        if (const QString salto = gfSaltoTasso(gfFormattaData(dataPrima), prima, gfFormattaData(data), tasso); !salto.isEmpty())
            salti_ << salto;
    };
    // Example: the archive ends on 12 June at 4.25 and the reply has 18 September 3.65, 23 October
    // 3.65 and 18 December 3.15. September is added, October is discarded as no change, and
    // December is added and compared with 3.65.
    for (auto c = date.cbegin(); c != date.cend(); ++c) {
        const QDate d = c.key();
        const OsservazioneSdmx& o = c.value();
        const auto presente = archivio_.constFind(d);
        if (presente != archivio_.cend()) {
            if (presente->tasso == o.valore) {
                ++esito.invariati;
            } else {
                esito.rivisti.push_back({gfFormattaData(d), presente->tasso, o.valore});
                correzioni_.push_back({d, o.valore});
                if (presente != archivio_.cbegin())
                    confrontaConPrecedente(d, o.valore, std::prev(presente).key(), std::prev(presente)->tasso);
            }
        } else if (ultima.isValid() && d < ultima) {
            esito.scartate.push_back({o.riga, o.periodo,
                                      QStringLiteral("data precedente all'ultimo periodo dell'archivio e assente da esso: va "
                                                     "inserita nella tabella dei tassi")});
        } else if (inVigore && *inVigore == o.valore) {
            esito.scartate.push_back({o.riga, o.periodo, QStringLiteral("stesso tasso del periodo in vigore: nessuna variazione")});
        } else {
            esito.aggiunti.push_back({gfFormattaData(d), o.valore});
            nuovi_.push_back({d, o.valore});
            if (inVigore)
                confrontaConPrecedente(d, o.valore, dataInVigore, *inVigore);
            inVigore = o.valore;
            dataInVigore = d;
        }
    }
}

// Stops at the first record that fails and returns false with errore set. Records already written
// are not undone here; that is left to the transaction around the call.
bool AggiornamentoBce::scrivi(bool conRevisioni, ErroreAggiornamento& errore)
{
    clsTassoDettaglio periodo;
    // An empty list to loop over when the revisions are not wanted; the additions below go in
    // either way.
    const decltype(correzioni_) nessuna;
    for (const auto& [data, tasso] : conRevisioni ? correzioni_ : nessuna) {
        // confronta puts only dates found in archivio_ into correzioni_, so this lookup yields a
        // stored id and not the default 0.
        periodo.setID_TassoDettaglio(archivio_.value(data).id);
        periodo.setTasso(gfEsattoInDouble(tasso));
        if (!periodo.CorreggiDaImport()) {
            errore = {ErroreAggiornamento::kArchivioCambiato,
                      QStringLiteral("Impossibile correggere il tasso BCE del %1 nell'archivio.").arg(gfFormattaData(data))};
            return false;
        }
    }
    // The same record object serves both loops, so type, start date, rate and automatic flag are
    // set again on each turn.
    for (const auto& [data, tasso] : nuovi_) {
        periodo.setID_TassoInteresse(idTipo_);
        periodo.setDecorrenza(data);
        periodo.setTasso(gfEsattoInDouble(tasso));
        periodo.setAutomatico(true);
        if (!periodo.NuovoDBDaImport()) {
            errore = {ErroreAggiornamento::kArchivioCambiato,
                      QStringLiteral("Impossibile aggiungere il tasso BCE del %1 all'archivio.").arg(gfFormattaData(data))};
            return false;
        }
    }
    // Reached only when both loops have gone through; a failed write leaves the flag as it was.
    gStato().gbRicaricaTassiInteresse = true;
    return true;
}

EsitoAggiornamentoSerie AggiornamentoBce::esegui()
{
    gfTraccia(TracciaIngresso, QStringLiteral("esegui"), kModulo);
    EsitoAggiornamentoSerie esito;
    if (!leggiArchivio(esito))
        return esito;
    QUrlQuery parametri;
    parametri.addQueryItem(QStringLiteral("format"), QStringLiteral("csvdata"));
    // The address can be built only after leggiArchivio, which sets primaRichiesta_. It is kept in
    // url_, so indirizzoRichiesta can still tell it when the request fails.
    parametri.addQueryItem(QStringLiteral("startPeriod"), primaRichiesta_.toString(Qt::ISODate));
    url_ = gfIndirizzoServizio(r_.indirizzo, QStringLiteral("data/") + r_.serie, parametri);

    LetturaSdmx lettura;
    // The key is the part after the flow: "FM/B.U2.EUR..." answers rows of "B.U2.EUR...".
    const QString chiave = r_.serie.section(QLatin1Char('/'), -1);
    if (!gfLeggiSerieServizio(url_, r_.timeoutMs, kFormatoCsv, chiave, r_.statiDefinitivi, lettura, esito))
        return esito;
    confronta(lettura, esito);
    // An error from confronta skips the question about unusual moves; a move that is not confirmed
    // ends the run with nothing written.
    if (esito.errore.presente() || !gfConfermaSalti(salti_, esito.errore))
        return esito;
    gfConfermaEScrivi(esito, QStringLiteral("%1 tassi BCE").arg(esito.rivisti.size()), kDecimaliTasso,
                      [this](bool conRevisioni, ErroreAggiornamento& e) { return scrivi(conRevisioni, e); });
    if (!esito.riuscito)
        gfTraccia(TracciaErrore, QStringLiteral("%1: %2").arg(esito.errore.numero).arg(esito.errore.testo), kModulo);
    return esito;
}
