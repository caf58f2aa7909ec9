/*
 * Downloads one document, reads three lists from it and writes them to the archive, showing each
 * step through the observer. esegui runs scaricaELeggi, which fills indici_, raccordi_ and tassi_,
 * and then scriviInArchivio, which takes its data from them. A half that fails does its own
 * reporting and returns false, after which fallimento adds the closing steps common to both.
 */
#include "update/AggiornamentoTassi.h"

#include "comune/Messaggi.h"
#include "comune/Presentatore.h"
#include "comune/Traccia.h"
#include "update/ConfermaRevisioni.h"
#include "update/CoperturaArchivio.h"
#include "update/DocumentoTassi.h"
#include "update/ScaricamentoHttp.h"
#include "update/ScritturaTassi.h"
#include "update/TransazioneAggiornamento.h"
#include "update/ValoriImportati.h"

namespace {

const QString kModulo = QStringLiteral("AggiornamentoTassi");

// The trace gets the bare number and text; the user gets them with the closing sentence of
// gfTestoErroreAggiornamento.
void mostraErrore(const ErroreAggiornamento& errore)
{
    gfTraccia(TracciaErrore, QStringLiteral("%1: %2").arg(errore.numero).arg(errore.testo), kModulo);
    gPresentatore().mostraMessaggio(gfTestoRisorsa(1000), gfTestoErroreAggiornamento(errore.numero, errore.testo), vbCritical);
}

}  // namespace

QString gfTestoErroreAggiornamento(int numero, const QString& testo)
{
    return QStringLiteral("%1: %2\nImpossibile continuare con l'operazione richiesta.").arg(numero).arg(testo);
}

AggiornamentoTassi::AggiornamentoTassi(QUrl indirizzo, int timeoutMs)
    : indirizzo_(std::move(indirizzo)),
      timeoutMs_(timeoutMs),
      indici_(FormatoFileTassi::kIndice),
      raccordi_(FormatoFileTassi::kRaccordo),
      tassi_(FormatoFileTassi::kTasso)
{
}

bool AggiornamentoTassi::esegui(OsservatoreAggiornamento& osservatore)
{
    gfTraccia(TracciaIngresso, QStringLiteral("esegui"), kModulo);
    osservatore.mostraAvanzamento(kRigaCollegamento);
    // The short circuit keeps the archive untouched when the download or the reading fails.
    if (!scaricaELeggi(osservatore) || !scriviInArchivio(osservatore)) {
        fallimento(osservatore);
        return false;
    }
    osservatore.aggiornamentoRiuscito();
    if (richiestaInviata_)
        gPresentatore().mostraMessaggio(gfTestoRisorsa(1000), QStringLiteral("Chiudere la connessione."), vbOKOnly);
    osservatore.mostraAvanzamento(kTutteLeRighe);
    // The notice of success carries its heading as the box title, not as a first line.
    gPresentatore().mostraMessaggio(gfTestoRisorsa(1003), gfTestoRisorsa(1225), vbInformation);
    return true;
}

// The failed step has often called segnaErrore already, so the observer must accept it twice in a
// run. The empty-document case relies on this call.
void AggiornamentoTassi::fallimento(OsservatoreAggiornamento& osservatore)
{
    osservatore.segnaErrore();
    if (richiestaInviata_)
        gPresentatore().mostraMessaggio(gfTestoRisorsa(1000), QStringLiteral("Chiudere la connessione."), vbOKOnly);
}

bool AggiornamentoTassi::scaricaELeggi(OsservatoreAggiornamento& osservatore)
{
    // The tables are members; emptying them lets a second run start without the rows of the first.
    indici_.svuota();
    raccordi_.svuota();
    tassi_.svuota();
    ErroreAggiornamento errore;
    RispostaHttp risposta;
    const bool scaricato = ScaricamentoHttp::scarica(indirizzo_, timeoutMs_, risposta, errore);
    // Stored before the result is tested, because fallimento needs it for a failed download too.
    richiestaInviata_ = risposta.ricevuta;
    if (!scaricato) {
        osservatore.segnaErrore();
        mostraErrore(errore);
        return false;
    }
    osservatore.mostraAvanzamento(kRigaLetturaIndici);

    DocumentoTassi documento;
    if (!documento.carica(risposta.corpo, errore)) {
        osservatore.segnaErrore();
        mostraErrore(errore);
        return false;
    }
    // An empty document comes without an error number, so the user gets a plain message and
    // mostraErrore is not used.
    if (documento.vuoto()) {
        gPresentatore().mostraMessaggio(gfTestoRisorsa(1000), QStringLiteral("Impossibile effettuare il collegamento."), vbOKOnly);
        return false;
    }
    const std::pair<TabellaAppoggio*, int> liste[] = {
        {&indici_, kRigaLetturaIndici}, {&raccordi_, kRigaLetturaRaccordi}, {&tassi_, kRigaLetturaTassi}};
    for (const auto& [tabella, riga] : liste) {
        // The row for the indices is already showing since the download ended.
        if (riga != kRigaLetturaIndici)
            osservatore.mostraAvanzamento(riga);
        if (!documento.leggi(*tabella, errore)) {
            osservatore.segnaErrore();
            mostraErrore(errore);
            return false;
        }
    }
    return true;
}

bool AggiornamentoTassi::scriviInArchivio(OsservatoreAggiornamento& osservatore)
{
    ErroreAggiornamento errore;
    // Moves beyond the plausible are asked about before the archive is locked, and only for
    // a file the writer would otherwise take: a list that cannot be read, or would delete
    // data, is refused below with the step it belongs to.
    QVector<MeseImportato> mesi;
    QVector<RaccordoImportato> coefficienti;
    QVector<PeriodoImportato> periodi;
    if (ErroreAggiornamento lettura; gfLeggiMesiImportati(indici_, mesi, lettura) && gfLeggiRaccordiImportati(raccordi_, coefficienti, lettura)
                                     && gfLeggiPeriodiImportati(tassi_, periodi, lettura)) {
        const QStringList salti = gfSaltiImportati(mesi, coefficienti, periodi);
        // The coverage checks come before the question, so the user is not asked to confirm moves
        // in a file that would be refused anyway. Their reason stays in lettura and is not shown
        // here; errore is filled only by the confirmation.
        if (!salti.isEmpty() && gfCoperturaMesi(mesi, lettura) && gfCoperturaRaccordi(coefficienti, lettura)
            && gfCoperturaPeriodi(periodi, lettura) && !gfConfermaSalti(salti, errore)) {
            osservatore.mostraAvanzamento(ScritturaTassi::kRigaIndici);
            osservatore.segnaErrore();
            mostraErrore(errore);
            return false;
        }
    }
    bool iniziata = false;
    // The writer and its callback live only as long as this call, so holding the observer by
    // reference is enough.
    const auto scrivi = [&](ErroreAggiornamento& e) {
        ScritturaTassi scrittura;
        scrittura.avanzamento = [&osservatore](int riga) { osservatore.mostraAvanzamento(riga); };
        return scrittura.scrivi(indici_, raccordi_, tassi_, e);
    };
    if (gfScriviInTransazione(scrivi, errore, &iniziata))
        return true;
    // Without a started transaction the writer has shown no step, so the first one is shown here
    // for the error mark to fall on.
    if (!iniziata)
        osservatore.mostraAvanzamento(ScritturaTassi::kRigaIndici);
    osservatore.segnaErrore();
    // A record operation that failed has recorded its reason already (error state, trace).
    if (errore.presente())
        mostraErrore(errore);
    return false;
}
