/*
 * Puts the questions that stand between fetched values and the archive, and turns the answers into
 * a write, a skip or an error. gfConfermaEScrivi asks about revisions, then hands the answer to
 * the caller's `scrivi` inside a transaction. It does not call gfConfermaSalti, so asking about
 * implausible moves is a separate step.
 */
#include "update/ConfermaRevisioni.h"

#include "comune/Messaggi.h"
#include "comune/Presentatore.h"
#include "records/ValoriPlausibili.h"
#include "update/TransazioneAggiornamento.h"

#include <QStringList>

bool gfConfermaRevisioni(const QString& cosa, const QVector<ValoreRivisto>& rivisti, int decimali)
{
    QStringList righe{QStringLiteral("La fonte ha rivisto %1 già in archivio:").arg(cosa)};
    for (const ValoreRivisto& v : rivisti)
        righe << QStringLiteral("%1: in archivio %2, dalla fonte %3")
                     .arg(v.periodo, gfFormattaEsatto(v.inArchivio, decimali), gfFormattaEsatto(v.nuovo, decimali));
    righe << QStringLiteral("Sostituire i valori in archivio? I calcoli già fatti su questi valori darebbero risultati diversi.");
    // Any answer other than vbYes counts as a refusal.
    return gPresentatore().mostraMessaggio(gfTestoRisorsa(1003), righe.join(QLatin1Char('\n')), vbYesNoQuestion) == vbYes;
}

bool gfConfermaSalti(const QStringList& salti, ErroreAggiornamento& errore)
{
    // The empty list is tested first, so no box appears when there is nothing to confirm, and
    // `errore` is left untouched.
    if (salti.isEmpty()
        || gPresentatore().mostraMessaggio(gfTestoRisorsa(1003), gfDomandaSalti(salti), vbYesNoQuestion) == vbYes)
        return true;
    errore = {ErroreAggiornamento::kSaltoNonConfermato,
              QStringLiteral("Valori non confermati, nulla è stato scritto: %1. Se la fonte li conferma, ripetere "
                             "l'aggiornamento e confermarli (dalla riga di comando con --si).")
                  .arg(salti.join(QStringLiteral("; ")))};
    return false;
}

void gfConfermaEScrivi(EsitoAggiornamentoSerie& esito, const QString& cosaRivista, int decimali,
                       const std::function<bool(bool conRevisioni, ErroreAggiornamento&)>& scrivi)
{
    esito.revisioniApplicate = !esito.rivisti.isEmpty() && gfConfermaRevisioni(cosaRivista, esito.rivisti, decimali);
    const bool conRevisioni = esito.revisioniApplicate;
    // The left side is true when there is nothing to write, and gfScriviInTransazione is then
    // skipped: 0 added and 2 revisions refused still gives riuscito true. With 3 added and the
    // revisions refused, `scrivi` runs with conRevisioni false.
    esito.riuscito = (esito.aggiunti.isEmpty() && !conRevisioni)
                     || gfScriviInTransazione([&](ErroreAggiornamento& e) { return scrivi(conRevisioni, e); }, esito.errore);
}
