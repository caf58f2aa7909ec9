#include "update/TransazioneAggiornamento.h"

#include "app/Messaggi.h"
#include "app/StatoProcesso.h"
#include "archive/DBConnectionMaster.h"
#include "archive/StrutturaArchivio.h"

bool gfScriviInTransazione(const std::function<bool(ErroreAggiornamento&)>& scrivi, ErroreAggiornamento& errore,
                           bool* iniziata)
{
    errore = {};
    DBConnectionMaster db;
    TransazioneGuard transazione(db);
    if (iniziata)
        *iniziata = transazione.iniziata();
    if (!transazione.iniziata()) {
        errore = db.archivioInUso() ? ErroreAggiornamento{ErroreAggiornamento::kArchivioInUso, gfTestoArchivioInUso()}
                                    : ErroreAggiornamento{DBConnectionMaster::kCodiceErroreSql,
                                                          QStringLiteral("Impossibile iniziare la scrittura nell'archivio.")};
        return false;
    }
    // An update must not build on a damaged file: SQLite's own check first, under the lock.
    if (QString motivo; !gfArchivioIntegro(motivo)) {
        errore = {ErroreAggiornamento::kArchivioDanneggiato, gfTestoArchivioDanneggiato(gStato().gsPathArchivio, motivo)};
        return false;
    }
    if (!scrivi(errore))
        return false;
    if (transazione.conferma())
        return true;
    errore = {DBConnectionMaster::kCodiceErroreSql, QStringLiteral("Impossibile salvare l'aggiornamento nell'archivio.")};
    return false;
}

ErroreAggiornamento gfErroreLetturaArchivio(const QString& testo)
{
    DBConnectionMaster db;
    TransazioneGuard prova(db);
    if (!prova.iniziata() && db.archivioInUso())
        return {ErroreAggiornamento::kArchivioInUso, gfTestoArchivioInUso()};
    return {DBConnectionMaster::kCodiceErroreSql, testo};
}
