/*
 * Brings the program from its settings to a usable archive, and tells the user why when that
 * fails. gfAvvioControlli takes the single-copy lock, then gfImpostaArchivio writes path, password
 * and connection string into the process state, gfApriArchivio opens what the state names,
 * gfArchivioIntegroOAvvisa checks it, and the structure check closes the sequence. The steps hand
 * their data on through gStato(), so their order matters. gfStrutturaAggiornata shows no message
 * of its own; gfAvvisoStrutturaNonAggiornata holds the text for its failure.
 */
#include "app/Avvio.h"

#include "comune/Helpers.h"
#include "app/IstanzaUnica.h"
#include "comune/Messaggi.h"
#include "comune/Presentatore.h"
#include "comune/StatoProcesso.h"
#include "comune/Traccia.h"
#include "archive/ConnectionManager.h"
#include "archive/DBConnectionMaster.h"
#include "archive/StrutturaArchivio.h"

void gfAvvioControlli(const Impostazioni& impostazioni, const QString& cartellaProgramma, IstanzaUnica& istanza)
{
    gfTraccia(TracciaIngresso, QStringLiteral("Main"), QStringLiteral("Avvio"));
    StatoProcesso& stato = gStato();
    // The lock comes before any work on the archive, so a second copy stops without having opened
    // it.
    if (!istanza.acquisisci()) {
        gfDisplayMessage(1002, 0, vbOKOnly, QStringLiteral("Il programma è già in esecuzione."));
        // No return follows terminaProcesso here or below: the later steps are skipped only
        // because the presenter ends the process. A second copy ends with code 0, a failed archive
        // with 1.
        gPresentatore().terminaProcesso(0);
    }
    gfIndiciModificati();
    stato.gsPathApplicazione = cartellaProgramma;
    gfImpostaScalaPause(impostazioni.scalaPause);
    // The || chain stops at the first step that fails. Each of the three has already shown its own
    // message, so none is added here.
    if (!gfImpostaArchivio(impostazioni, impostazioni.percorsoArchivio) || !gfApriArchivio() || !gfArchivioIntegroOAvvisa())
        gPresentatore().terminaProcesso(1);
    if (!CotrollaModificaStruttura()) {
        gfDisplayMessage(1007, 1046, vbCritical);
        gPresentatore().terminaProcesso(1);
    }
}

bool gfImpostaArchivio(const Impostazioni& impostazioni, const QString& percorsoFile)
{
    StatoProcesso& stato = gStato();
    switch (impostazioni.tipoArchivio) {
    case Impostazioni::TipoArchivio::Sqlite:
        stato.gsPathArchivio = percorsoFile;
        stato.gsPasswordArchivio = impostazioni.passwordArchivio;
        // Built from the two state fields just set, so it must come after them.
        stato.gsConnessioneArchivio = gfCostruisciConnessione(stato.gsPathArchivio, stato.gsPasswordArchivio);
        return true;
    case Impostazioni::TipoArchivio::Postgresql: {
        const ArchivioPostgres archivio{impostazioni.hostArchivio, impostazioni.portaArchivio, impostazioni.databaseArchivio,
                                        impostazioni.utenteArchivio};
        // A server archive has no file path; its description takes that place, so messages that
        // quote gsPathArchivio still name the archive.
        stato.gsPathArchivio = archivio.descrizione();
        // Clears a password left by an earlier SQLite archive; the PostgreSQL connection string
        // carries none.
        stato.gsPasswordArchivio.clear();
        stato.gsConnessioneArchivio = gfCostruisciConnessionePostgres(archivio);
        return true;
    }
    // An unknown kind leaves the process state as it was, and the message quotes the kind as
    // written in the settings.
    case Impostazioni::TipoArchivio::Sconosciuto:
        break;
    }
    gPresentatore().mostraMessaggio(gfTestoRisorsa(1000),
                                    gfTestoRisorsa(1252).arg(impostazioni.tipoArchivioScritto) + QLatin1Char('\n') + gfTestoRisorsa(1046),
                                    vbCritical);
    return false;
}

bool gfApriArchivio()
{
    DBConnectionMaster db;
    if (db.connesso())
        return true;
    // motivoUltimoErrore belongs to the last attempt and gfOpenConnection clears it when it
    // starts, so it must be read before another opening is tried.
    if (db.erroreConnessione() == ErroreConnessione::ServerNonDisponibile) {
        gPresentatore().mostraMessaggio(
            gfTestoRisorsa(1000),
            gfTestoRisorsa(1250).arg(gStato().gsPathArchivio, ConnectionManager::istanza().motivoUltimoErrore()) + QLatin1Char('\n') +
                gfTestoRisorsa(1046),
            vbCritical);
    } else if (db.erroreConnessione() == ErroreConnessione::Danneggiato) {
        gPresentatore().mostraMessaggio(gfTestoRisorsa(1000),
                                        gfTestoArchivioDanneggiato(gStato().gsPathArchivio, ConnectionManager::istanza().motivoUltimoErrore())
                                            + QLatin1Char('\n') + gfTestoRisorsa(1046),
                                        vbCritical);
    } else if (db.erroreConnessione() == ErroreConnessione::InUso) {
        // Not "not found": the file is there, and the user must close the other program.
        gPresentatore().mostraMessaggio(gfTestoRisorsa(1000), gfTestoArchivioInUso() + QLatin1Char('\n') + gfTestoRisorsa(1046),
                                        vbCritical);
    } else {
        // Takes what the named reasons above leave, such as a missing or unreadable file.
        gfDisplayMessage(1045, 1046, vbCritical);
    }
    return false;
}

bool gfArchivioIntegroOAvvisa()
{
    QString motivo;
    if (gfArchivioIntegro(motivo))
        return true;
    gPresentatore().mostraMessaggio(gfTestoRisorsa(1000),
                                    gfTestoArchivioDanneggiato(gStato().gsPathArchivio, motivo) + QLatin1Char('\n') + gfTestoRisorsa(1046),
                                    vbCritical);
    return false;
}

bool gfStrutturaAggiornata()
{
    // Evaluation order matters: the flag is read only after the check has succeeded, and the
    // upgrade runs only when the flag is set. With the flag off the result is true and nothing is
    // upgraded.
    return CotrollaModificaStruttura() && (!gStato().gbModificaStruttura || AggiornaStrutturaArchivio());
}

void gfAvvisoStrutturaNonAggiornata()
{
    if (!ConnectionManager::istanza().ultimaScritturaNegata()) {
        gfDisplayMessage(1001, 1051, vbCritical);
        return;
    }
    gPresentatore().mostraMessaggio(
        gfTestoRisorsa(1000), gfTestoRisorsa(1255).arg(gStato().gsPathArchivio, gfMancanzeStruttura().join(QStringLiteral("; "))),
        vbCritical);
}

void gfRileggiArchivioCondiviso()
{
    StatoProcesso& stato = gStato();
    // The kind of archive is told from the connection string in use, not from the settings. For a
    // SQLite string the result is empty and no cache is marked.
    if (!gfArchivioPostgresDaConnessione(stato.gsConnessioneArchivio))
        return;
    gfIndiciModificati();
    stato.gbRicaricaCoefficienteCostoVita = true;
    stato.gbRicaricaCoefficienteScalaMobile = true;
    stato.gbRicaricaTassiLegali = true;
    stato.gbRicaricaTassiInteresse = true;
}

void gfAvvioStatoProcesso()
{
    StatoProcesso& stato = gStato();
    gfCaricaMesi();
    stato.gbTassoAutomatico = stato.gbTassoLegale = stato.gbTassoPrimeRate = false;
    stato.gbTassoSconto = stato.gbTassoFisso = stato.gbTassoMoratori = false;
    stato.glIdTassoFisso = 0;
    stato.glIdTassoNascosto = 0;
    // The reload flags start true, so nothing counts as already read; main creates the two
    // coefficient caches right after this call.
    stato.gbRicaricaCoefficienteCostoVita = true;
    stato.gbRicaricaCoefficienteScalaMobile = true;
    stato.gbRicaricaTassiLegali = true;
    stato.gbRicaricaTassiInteresse = true;
}
