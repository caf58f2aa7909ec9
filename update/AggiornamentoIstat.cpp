/*
 * Brings monthly index values from a web service into the archive, as additions without gaps and
 * as corrections. A month is handled as one integer, so the next month is always plus one, even
 * across a year end. leggiArchivio checks the base and sets the first month to ask for, confronta
 * sorts the reply and finishes with cercaSalti, and scrivi runs last, through gfConfermaEScrivi.
 * They share archivio_, nuovi_, correzioni_ and salti_, which makes the order of calls binding.
 */
#include "update/AggiornamentoIstat.h"

#include "comune/Helpers.h"
#include "comune/Traccia.h"
#include "archive/CampiDB.h"
#include "archive/DBConnectionMaster.h"
#include "records/ValoriPlausibili.h"
#include "records/clsIndicePercentuale.h"
#include "update/ConfermaRevisioni.h"
#include "update/RichiestaServizio.h"
#include "update/TransazioneAggiornamento.h"

#include <QRegularExpression>
#include <QUrlQuery>
#include <algorithm>
#include <utility>
#include <limits>

namespace {

const QString kModulo = QStringLiteral("AggiornamentoIstat");
constexpr int kDecimaliIndice = 2;

// October 2026 gives 2026 * 12 + 9 = 24321. Counting months from zero keeps December in its own
// year, so number / 12 is the year and number % 12 + 1 the month.
int numeroMese(int anno, int mese)
{
    return anno * 12 + mese - 1;
}

// The inverse of numeroMese: 24321 becomes "2026-10". The month is padded to two digits, so 24312
// becomes "2026-01".
QString periodoSdmx(int numero)
{
    return QStringLiteral("%1-%2").arg(numero / 12).arg(numero % 12 + 1, 2, 10, QLatin1Char('0'));
}

// "2026-10" as a month number; 0 when it is no month.
int leggiPeriodo(const QString& periodo)
{
    // The whole text must match: "2026", "2026-1" and "2026-Q1" all give 0. "2026-13" has the
    // right form and is turned down by the range test below.
    static const QRegularExpression forma(QStringLiteral("^(\\d{4})-(\\d{2})$"));
    const auto m = forma.match(periodo);
    if (!m.hasMatch())
        return 0;
    const int mese = m.captured(2).toInt();
    return mese >= 1 && mese <= 12 ? numeroMese(m.captured(1).toInt(), mese) : 0;
}

}  // namespace

// fino is not taken from the settings; it stays a null date, which means no upper limit on the
// months.
RichiestaIstat RichiestaIstat::daImpostazioni(const Impostazioni& i)
{
    RichiestaIstat r;
    r.indirizzo = i.istatIndirizzo;
    r.flusso = i.istatFlusso;
    r.chiave = i.istatChiave;
    r.base = i.istatBase;
    r.statiDefinitivi = i.istatStatiDefinitivi;
    r.timeoutMs = i.timeoutAggiornamentoMs;
    return r;
}

// Loads the stored months, checks that the archive can link the requested base, and works out
// primoRichiesto_. Returns false with esito.errore set when a table cannot be read or the base
// does not fit.
bool AggiornamentoIstat::leggiArchivio(EsitoAggiornamentoSerie& esito)
{
    // Sets the error and returns false, so that both queries can leave with one statement.
    const auto illeggibile = [&esito] {
        esito.errore =
            gfErroreLetturaArchivio(QStringLiteral("Impossibile leggere dall'archivio gli indici ISTAT e i coefficienti di raccordo."));
        return false;
    };
    archivio_.clear();
    DBConnectionMaster db;
    auto mesi = db.OpenRecordset(QStringLiteral("SELECT ID_IndicePercentuale, Anno, Mese, Percentuale, CostoVita, ScalaMobile "
                                                "FROM IndicePercentuale ORDER BY Anno, Mese"));
    if (!mesi || !mesi->aperto())
        return illeggibile();
    // The query sorts by year and month, so the last valid row read is the latest month and its
    // two flags are the ones that remain. With no rows both keep their initial true.
    for (; !mesi->EOF_(); mesi->MoveNext()) {
        const int mese = gfCampoLong(mesi->Fields(2));
        // A month outside 1 to 12 would land on another month's key: month 13 of 2025 gives 24312,
        // which is January 2026.
        if (mese < 1 || mese > 12)
            continue;
        archivio_.insert(numeroMese(gfCampoLong(mesi->Fields(1)), mese),
                         {gfCampoLong(mesi->Fields(0)), gfEsattoDaDouble(gfCampoDouble(mesi->Fields(3)))});
        // New months carry the series flags of the latest month.
        costoVita_ = gfCampoBooleano(mesi->Fields(4));
        scalaMobile_ = gfCampoBooleano(mesi->Fields(5));
    }

    // The base's first month is January after its year; the coefficient that links it to the
    // previous base is dated then. Without it the new months could not be compared with the
    // old ones; with a later one the archive has moved to a newer base already.
    const QDate inizioBase(r_.base + 1, 1, 1);
    // For base 2025 the linking date is 1 January 2026 and this is 24312.
    primoMeseBase_ = numeroMese(r_.base + 1, 1);
    auto raccordi = db.OpenRecordset(QStringLiteral("SELECT Decorrenza FROM IndiceRaccordo WHERE CostoVita ORDER BY Decorrenza"));
    if (!raccordi || !raccordi->aperto())
        return illeggibile();
    bool conosciuta = false;
    QDate successiva;
    // The coefficient must be dated exactly inizioBase to count. The rows come in date order, so
    // the first later date found is the nearest one.
    for (; !raccordi->EOF_(); raccordi->MoveNext()) {
        const QDate d = gfCampoData(raccordi->Fields(0));
        conosciuta = conosciuta || d == inizioBase;
        if (d > inizioBase && !successiva.isValid())
            successiva = d;
    }
    // The range test also stops a base whose start is no valid date: -1 would give year 0, which
    // QDate does not accept. The message then shows "?" for the date.
    if (r_.base < 1900 || r_.base > 2098 || !conosciuta) {
        esito.errore = {ErroreAggiornamento::kBaseSconosciuta,
                        QStringLiteral("Gli indici richiesti sono in base %1, che l'archivio non conosce: manca il coefficiente di "
                                       "raccordo con decorrenza %2. Inserirlo nella tabella dei coefficienti di raccordo, "
                                       "poi ripetere l'aggiornamento; senza il coefficiente le due basi non si possono "
                                       "collegare.")
                            .arg(r_.base)
                            .arg(inizioBase.isValid() ? gfFormattaData(inizioBase) : QStringLiteral("?"))};
        return false;
    }
    if (successiva.isValid()) {
        esito.errore = {ErroreAggiornamento::kBaseSconosciuta,
                        QStringLiteral("L'archivio ha un coefficiente di raccordo con decorrenza %1, successivo alla base %2 "
                                       "degli indici richiesti: indicare nelle impostazioni il flusso e la base nuovi.")
                            .arg(gfFormattaData(successiva))
                            .arg(r_.base)};
        return false;
    }
    // An empty archive counts as ending just before the base, so the request starts at the base's
    // first month. With base 2025 and a last month of June 2027 (24329), 24329 - 11 = 24318 asks
    // from July 2026. With October 2026 (24321) the sum gives 24310, and the maximum raises it to
    // 24312, January 2026.
    const int ultimo = archivio_.isEmpty() ? primoMeseBase_ - 1 : archivio_.lastKey();
    primoRichiesto_ = std::max(primoMeseBase_, ultimo - (kMesiRiletti - 1));
    return true;
}

// Checks and gathers the rows first, then compares them with the archive. An implausible value or
// a repeated month returns before the comparison, with both work lists still empty.
void AggiornamentoIstat::confronta(const LetturaSdmx& lettura, EsitoAggiornamentoSerie& esito)
{
    nuovi_.clear();
    correzioni_.clear();
    // The largest int stands for "no limit", so one comparison serves with and without an end
    // month.
    const int fino = r_.fino.isValid() ? numeroMese(r_.fino.year(), r_.fino.month()) : std::numeric_limits<int>::max();
    // Sorted by month, which the gap check below relies on: atteso can only move forward.
    QMap<int, OsservazioneSdmx> mesi;
    for (const OsservazioneSdmx& o : lettura.osservazioni) {
        const int mese = leggiPeriodo(o.periodo);
        const auto scarta = [&](const QString& motivo) { esito.scartate.push_back({o.riga, o.periodo, motivo}); };
        if (mese == 0) {
            scarta(QStringLiteral("periodo non mensile"));
        } else if (mese < primoRichiesto_ || mese > fino) {
            // The two texts part months of an older base from months merely outside the window.
            // With base 2025 and a request from July 2026, December 2025 gets the first and May
            // 2026 the second.
            scarta(mese < primoMeseBase_ ? QStringLiteral("mese precedente alla base %1, che vale da %2")
                                               .arg(r_.base)
                                               .arg(gfTestoMese(primoMeseBase_))
                                         : QStringLiteral("mese fuori dal periodo richiesto"));
        } else if (const QString motivo = gfIndiceImplausibile(mese / 12, mese % 12 + 1, o.valore); !motivo.isEmpty()) {
            esito.errore = {ErroreAggiornamento::kValoreImplausibile,
                            QStringLiteral("Riga %1 della risposta del servizio: l'indice di %2 vale \"%3\": %4. La risposta "
                                           "non è attendibile, e nulla è stato scritto.")
                                .arg(o.riga)
                                .arg(gfTestoMese(mese), o.testo, motivo)};
            return;
        } else if (mesi.contains(mese)) {
            esito.errore = {ErroreAggiornamento::kPeriodoDuplicato,
                            QStringLiteral("La risposta del servizio porta due indici per %1 (righe %2 e %3): non è "
                                           "attendibile, e nulla è stato scritto.")
                                .arg(gfTestoMese(mese))
                                .arg(mesi[mese].riga)
                                .arg(o.riga)};
            return;
        } else {
            mesi.insert(mese, o);
        }
    }
    // The one month that may be added next. With an archive up to October 2026 and a reply of
    // November and January, November is added and atteso becomes December; January is then
    // discarded, and so is each later month, as atteso no longer moves. If the archive has a gap
    // before the base's first month, nothing is added until the gap is filled.
    int atteso = archivio_.isEmpty() ? primoMeseBase_ : archivio_.lastKey() + 1;
    for (auto m = mesi.cbegin(); m != mesi.cend(); ++m) {
        const int mese = m.key();
        const OsservazioneSdmx& o = m.value();
        const auto presente = archivio_.constFind(mese);
        if (presente != archivio_.cend()) {
            if (presente->valore == o.valore) {
                ++esito.invariati;
            } else {
                esito.rivisti.push_back({gfTestoMese(mese), presente->valore, o.valore});
                correzioni_.push_back({mese, o.valore});
            }
        } else if (mese == atteso) {
            esito.aggiunti.push_back({gfTestoMese(mese), o.valore});
            nuovi_.push_back({mese, o.valore});
            ++atteso;
        } else if (mese > atteso) {
            // A gap would leave a month without index between two that have one.
            esito.scartate.push_back({o.riga, o.periodo,
                                      QStringLiteral("manca l'indice di %1: i mesi si aggiungono senza lacune").arg(gfTestoMese(atteso))});
        } else {
            esito.scartate.push_back({o.riga, o.periodo,
                                      QStringLiteral("mese precedente all'ultimo dell'archivio e assente da esso: va inserito "
                                                     "nella tabella degli indici")});
        }
    }
    // Comes last because it needs both lists complete.
    cercaSalti();
}

void AggiornamentoIstat::cercaSalti()
{
    // The base's months as they would be after the update: a changed month is compared with
    // the month before it and the month after it.
    salti_.clear();
    // Months before primoMeseBase_ are left out: their values belong to another base and a
    // comparison across the change would mean nothing.
    QMap<int, Esatto> serie;
    for (auto m = std::as_const(archivio_).lowerBound(primoMeseBase_); m != archivio_.cend(); ++m)
        serie.insert(m.key(), m->valore);
    // Each changed month enters itself and the month after it, since a new value alters the step
    // into it and the step out of it.
    QVector<int> cambiati;
    for (const auto& elenco : {nuovi_, correzioni_})
        for (const auto& [mese, valore] : elenco) {
            serie.insert(mese, valore);
            cambiati << mese << mese + 1;
        }
    // Corrections to March and April enter March, April, April and May; without the duplicate
    // April the step from March to April is asked about once.
    std::sort(cambiati.begin(), cambiati.end());
    cambiati.erase(std::unique(cambiati.begin(), cambiati.end()), cambiati.end());
    for (const int mese : cambiati) {
        // Skips the base's first month, which has no predecessor here, and the month after the
        // last one, which has no value yet.
        if (!serie.contains(mese) || !serie.contains(mese - 1))
            continue;
        const QString salto = gfSaltoIndice(gfTestoMese(mese - 1), serie[mese - 1], gfTestoMese(mese), serie[mese],
                                            gfDecimaliIndice(mese / 12));
        if (!salto.isEmpty())
            salti_ << salto;
    }
}

// Writes the corrections, if wanted, then the additions in month order. The first failure returns
// false and leaves the undoing to the transaction around the call.
bool AggiornamentoIstat::scrivi(bool conRevisioni, ErroreAggiornamento& errore)
{
    clsIndicePercentuale indice;
    const decltype(correzioni_) nessuna;
    for (const auto& [mese, valore] : conRevisioni ? correzioni_ : nessuna) {
        // Only months found in archivio_ become corrections, so the id is that of a stored row.
        indice.setID_IndicePercentuale(archivio_.value(mese).id);
        indice.setPercentuale(gfEsattoInDouble(valore));
        if (!indice.CorreggiDaImport()) {
            errore = {ErroreAggiornamento::kArchivioCambiato,
                      QStringLiteral("Impossibile correggere l'indice di %1 nell'archivio.").arg(gfTestoMese(mese))};
            return false;
        }
    }
    // The flags come from leggiArchivio, which must have run on this object before.
    for (const auto& [mese, valore] : nuovi_) {
        indice.setAnno(mese / 12);
        indice.setMese(static_cast<uint8_t>(mese % 12 + 1));
        indice.setPercentuale(gfEsattoInDouble(valore));
        indice.setCostoVita(costoVita_);
        indice.setScalaMobile(scalaMobile_);
        indice.setAutomatico(true);
        if (!indice.NuovoDBDaImport()) {
            errore = {ErroreAggiornamento::kArchivioCambiato,
                      QStringLiteral("Impossibile aggiungere l'indice di %1 all'archivio (il mese vi è già?).").arg(gfTestoMese(mese))};
            return false;
        }
    }
    return true;
}

EsitoAggiornamentoSerie AggiornamentoIstat::esegui()
{
    gfTraccia(TracciaIngresso, QStringLiteral("esegui"), kModulo);
    EsitoAggiornamentoSerie esito;
    if (!leggiArchivio(esito))
        return esito;

    QUrlQuery parametri;
    // Known only once leggiArchivio has set primoRichiesto_.
    parametri.addQueryItem(QStringLiteral("startPeriod"), periodoSdmx(primoRichiesto_));
    if (r_.fino.isValid())
        parametri.addQueryItem(QStringLiteral("endPeriod"), periodoSdmx(numeroMese(r_.fino.year(), r_.fino.month())));
    url_ = gfIndirizzoServizio(r_.indirizzo, QStringLiteral("data/%1/%2").arg(r_.flusso, r_.chiave), parametri);

    LetturaSdmx lettura;
    if (!gfLeggiSerieServizio(url_, r_.timeoutMs, kFormatoCsv, r_.chiave, r_.statiDefinitivi, lettura, esito))
        return esito;
    confronta(lettura, esito);
    // The user is asked about unusual moves only when the reply has passed all the checks of
    // confronta.
    if (esito.errore.presente() || !gfConfermaSalti(salti_, esito.errore))
        return esito;
    gfConfermaEScrivi(esito, QStringLiteral("%1 indici ISTAT").arg(esito.rivisti.size()), kDecimaliIndice,
                      [this](bool conRevisioni, ErroreAggiornamento& e) { return scrivi(conRevisioni, e); });
    if (!esito.riuscito)
        gfTraccia(TracciaErrore, QStringLiteral("%1: %2").arg(esito.errore.numero).arg(esito.errore.testo), kModulo);
    return esito;
}
