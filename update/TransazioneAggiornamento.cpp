#include "update/TransazioneAggiornamento.h"

#include "comune/Messaggi.h"
#include "comune/StatoProcesso.h"
#include "archive/ConnectionManager.h"
#include "archive/DBConnectionMaster.h"
#include "archive/StrutturaArchivio.h"

bool gfScriviInTransazione(const std::function<bool(ErroreAggiornamento&)>& scrivi, ErroreAggiornamento& errore,
                           bool* iniziata)
{
    errore = {};
    ConnectionManager::istanza().segnaModifica(false);
    // Whatever step failed, a write the archive's rights refused is told as such: the
    // step's own text ("il mese vi è già?") would send the user looking for the wrong cause.
    const auto negata = [&errore] {
        if (ConnectionManager::istanza().ultimaScritturaNegata())
            errore = {ErroreAggiornamento::kScritturaNonConsentita, gfTestoScritturaNonConsentita()};
        return false;
    };
    DBConnectionMaster db;
    TransazioneGuard transazione(db);
    if (iniziata)
        *iniziata = transazione.iniziata();
    if (!transazione.iniziata()) {
        errore = db.archivioInUso() ? ErroreAggiornamento{ErroreAggiornamento::kArchivioInUso, gfTestoArchivioInUso()}
                                    : ErroreAggiornamento{DBConnectionMaster::kCodiceErroreSql,
                                                          QStringLiteral("Impossibile iniziare la scrittura nell'archivio.")};
        return negata();
    }
    // An update must not build on a damaged file: SQLite's own check first, under the lock.
    if (QString motivo; !gfArchivioIntegro(motivo)) {
        errore = {ErroreAggiornamento::kArchivioDanneggiato, gfTestoArchivioDanneggiato(gStato().gsPathArchivio, motivo)};
        return false;
    }
    if (!scrivi(errore))
        return negata();
    if (transazione.conferma())
        return true;
    errore = {DBConnectionMaster::kCodiceErroreSql, QStringLiteral("Impossibile salvare l'aggiornamento nell'archivio.")};
    return negata();
}

ErroreAggiornamento gfErroreLetturaArchivio(const QString& testo)
{
    DBConnectionMaster db;
    TransazioneGuard prova(db);
    if (!prova.iniziata() && db.archivioInUso())
        return {ErroreAggiornamento::kArchivioInUso, gfTestoArchivioInUso()};
    return {DBConnectionMaster::kCodiceErroreSql, testo};
}
