/*
 * Keeps one interest rate type in memory and moves it to and from the archive. The fields are both
 * input and result: a read takes its key from id_ or descrizione_ and fills in the rest, while a
 * save writes the fields as they stand. A save first passes through the duplicate check on the
 * description. Copy and delete touch the type and its periods together, so each opens a
 * transaction and returns true only after it is confirmed. Successful changes raise
 * gbRicaricaTassiInteresse in the shared process state.
 */
#include "records/clsTassoInteresse.h"

#include "comune/Presentatore.h"
#include "comune/StatoProcesso.h"
#include "archive/CampiDB.h"

namespace {
const QString kErroreGenera = QStringLiteral("Errore nella Genera dei TassoInteresse.");
const QString kErroreDelete = QStringLiteral("Errore nella cancellazione dei TassoInteresse.");
const QString kErroreEsistenza = QStringLiteral("Errore nella lettura dei TassoInteresse.");
const QString kErroreSalva = QStringLiteral("Errore nell' aggiornamento dei TassoInteresse .");
const QString kErroreLetturaID = QStringLiteral("Errore nella lettura dei TassoInteresse per ID_TassoInteresse.");
const QString kErroreLetturaDescrizione = QStringLiteral("Errore nella lettura dei TassoInteresse per Descrizione.");
const QString kTestoErroreStampa = QStringLiteral("Errore nella scrittura della tabella TassoInteresse nel DB Stampe");

const QString kDescrizioneUsata = QStringLiteral("Esiste già una tipologia di tasso con la stessa descrizione.");
const QString kTransazioneNonIniziata = QStringLiteral("Impossibile iniziare la transazione.");
const QString kTransazioneNonConfermata = QStringLiteral("Impossibile confermare la transazione.");

// Serves both the read by ID and SalvaDB, which hands it to scriviRiga together with id_, so a
// change here affects reading and writing alike.
const QString kRiga = QStringLiteral("SELECT * FROM TassoInteresse WHERE ID_TassoInteresse = ?");
}  // namespace

clsTassoInteresse::clsTassoInteresse() : RecordRiferimento(QStringLiteral("clsTassoInteresse")) {}

bool clsTassoInteresse::GeneraDaTassoEsistente(const QString& varDescrizione)
{
    entra(QStringLiteral("GeneraDaTassoEsistente"));
    azzeraErrore();
    // SalvaDB overwrites id_ with the ID of the copy, so the source ID has to be kept aside: the
    // periods are still selected by it afterwards.
    const int32_t idOrigine = id_;
    const QString descrizioneOrigine = descrizione_;
    const bool automaticoOrigine = automatico_, legaleOrigine = tassoLegale_, primeOrigine = primeRate_,
               scontoOrigine = tassoSconto_;
    // After a failure the object must not point at a rolled-back row, whose ID the archive
    // may give to the next type inserted.
    auto tornaAllOrigine = [&] {
        id_ = idOrigine;
        descrizione_ = descrizioneOrigine;
        automatico_ = automaticoOrigine;
        tassoLegale_ = legaleOrigine;
        primeRate_ = primeOrigine;
        tassoSconto_ = scontoOrigine;
        return false;
    };

    TransazioneGuard transazione(db());
    // The object has not been altered yet, so this exit needs no restore, unlike the later ones.
    if (!transazione.iniziata()) {
        erroreTrappato(kErroreArchivio, kTransazioneNonIniziata, kErroreGenera);
        return false;
    }
    // The prefix is part of the value checked for duplicates: copying "Mutui" gives "COPIA DI
    // Mutui", and a second copy with the same argument is refused while the first exists.
    descrizione_ = QStringLiteral("COPIA DI ") + varDescrizione;
    automatico_ = tassoLegale_ = tassoSconto_ = primeRate_ = false;
    if (!SalvaDB(true)) {
        // A duplicate description has been told to the user and leaves no error of its own.
        if (!Errore())
            impostaErrore(0, QString());
        return tornaAllOrigine();
    }
    gfPausa(2000);
    // The first parameter is the new ID, the second the source. With copy 12 and source 3, each
    // period of type 3 is inserted again under 12 with the same Decorrenza and Tasso. This must
    // follow SalvaDB, which puts the new ID in id_.
    if (!esegui(QStringLiteral("INSERT INTO TassoDettaglio (ID_TassoInteresse, Decorrenza, Tasso) "
                               "SELECT CAST(? AS INTEGER), Decorrenza, Tasso FROM TassoDettaglio WHERE ID_TassoInteresse = ?"),
                {id_, idOrigine}, kErroreGenera))
        return tornaAllOrigine();
    // Leaving before this point gives up the new type as well as its periods, because both were
    // written inside the same transaction.
    if (!transazione.conferma()) {
        erroreTrappato(kErroreArchivio, kTransazioneNonConfermata, kErroreGenera);
        return tornaAllOrigine();
    }
    gStato().gbRicaricaTassiInteresse = true;
    return true;
}

bool clsTassoInteresse::DeleteTassoInteresse()
{
    entra(QStringLiteral("DeleteTassoInteresse"));
    azzeraErrore();
    // The two deletes are joined by a short-circuit test: when the periods cannot be deleted, the
    // type row is not attempted, and returning without confirming keeps the periods too.
    TransazioneGuard transazione(db());
    if (!transazione.iniziata()) {
        erroreTrappato(kErroreArchivio, kTransazioneNonIniziata, kErroreDelete);
        return false;
    }
    // The periods first: they refer to the type.
    if (!esegui(QStringLiteral("DELETE FROM TassoDettaglio WHERE ID_TassoInteresse = ?"), {id_}, kErroreDelete) ||
        !esegui(QStringLiteral("DELETE FROM TassoInteresse WHERE ID_TassoInteresse = ?"), {id_}, kErroreDelete))
        return false;
    if (!transazione.conferma()) {
        erroreTrappato(kErroreArchivio, kTransazioneNonConfermata, kErroreDelete);
        return false;
    }
    // Only the archive has changed: the object still holds the ID, description and flags of the
    // deleted type.
    gStato().gbRicaricaTassiInteresse = true;
    return true;
}

// The answer true covers both a duplicate and a failed check. The error is cleared on entry so
// that a caller can tell them apart through Errore(), as GeneraDaTassoEsistente does. " Legale"
// and "Legale " count as the same description.
bool clsTassoInteresse::EsistenzaDescrizione(bool DaUpdate)
{
    entra(QStringLiteral("EsistenzaDescrizione"));
    azzeraErrore();
    // Both sides trimmed: a stored description may itself carry blanks.
    return valoreGiaUsato(QStringLiteral("SELECT ID_TassoInteresse FROM TassoInteresse WHERE TRIM(Descrizione) = TRIM(?)"),
                          {descrizione_}, DaUpdate, QStringLiteral("ID_TassoInteresse"), id_,
                          {1000, 0, kDescrizioneUsata}, kErroreEsistenza);
}

// True means the save may go on. A check that could not be carried out blocks the save just as a
// duplicate does.
bool clsTassoInteresse::ControlloSalva(bool forUpdate)
{
    return !EsistenzaDescrizione(forUpdate);
}

// The inner join gives no row for a type without periods, so such a type yields false. The column
// list and the SELECT name the same four columns in the same order and must be kept in step.
bool clsTassoInteresse::InserisciPerStampa()
{
    entra(QStringLiteral("InserisciPerStampa"));
    return riempiTabellaStampa(
        QStringLiteral("Stampa_TassoInteresse"), QStringLiteral("ID_TassoInteresse, Descrizione, Decorrenza, Tasso"),
        QStringLiteral("SELECT TassoInteresse.ID_TassoInteresse, TassoInteresse.Descrizione, "
                       "TassoDettaglio.Decorrenza, TassoDettaglio.Tasso "
                       "FROM TassoInteresse INNER JOIN TassoDettaglio "
                       "ON TassoInteresse.ID_TassoInteresse = TassoDettaglio.ID_TassoInteresse "
                       "WHERE TassoInteresse.ID_TassoInteresse = ? ORDER BY TassoDettaglio.Decorrenza"),
        {id_}, kTestoErroreStampa);
}

// Shared by both reads so that they load the same flags; a new flag column needs a line here and
// another in SalvaDB.
void clsTassoInteresse::caricaFlag(Recordset& rs)
{
    automatico_ = gfCampoBooleano(rs.Fields(QStringLiteral("Automatico")));
    tassoLegale_ = gfCampoBooleano(rs.Fields(QStringLiteral("TassoLegale")));
    primeRate_ = gfCampoBooleano(rs.Fields(QStringLiteral("PrimeRate")));
    tassoSconto_ = gfCampoBooleano(rs.Fields(QStringLiteral("TassoSconto")));
}

bool clsTassoInteresse::LetturaPerID_TassoInteresse()
{
    entra(QStringLiteral("LetturaPerID_TassoInteresse"));
    azzeraErrore();
    // The fields are assigned only once a row has been obtained, so a failed read leaves the
    // earlier description and flags in place.
    auto rs = leggiRigaDaModificare(kRiga, id_, kErroreLetturaID);
    if (!rs)
        return false;
    descrizione_ = gfCampoTesto(rs->Fields(QStringLiteral("Descrizione")));
    caricaFlag(*rs);
    return true;
}

bool clsTassoInteresse::LetturaPerDescrizione()
{
    entra(QStringLiteral("LetturaPerDescrizione"));
    azzeraErrore();
    // Here descrizione_ is the key and goes in untrimmed, unlike in the duplicate check. It is not
    // reloaded from the row.
    auto rs = leggiRighe(QStringLiteral("SELECT * FROM TassoInteresse WHERE Descrizione = ?"), {descrizione_},
                         kErroreLetturaDescrizione);
    if (!rs)
        return false;
    id_ = gfCampoLong(rs->Fields(QStringLiteral("ID_TassoInteresse")));
    caricaFlag(*rs);
    return true;
}

// The argument is inverted for the check: an insert compares with all types, an update leaves out
// the type's own row. The check also clears the previous error, so this method does not.
bool clsTassoInteresse::SalvaDB(bool Nuovo)
{
    entra(QStringLiteral("SalvaDB"));
    if (!ControlloSalva(!Nuovo))
        return false;
    // Reset only after the check, so a refused description leaves id_ untouched. If the insert
    // itself then fails, id_ stays 0.
    if (Nuovo)
        id_ = 0;
    bool scritto = false;
    auto rs = scriviRiga(kRiga, id_, Nuovo,
                         {{QStringLiteral("Descrizione"), descrizione_},
                          {QStringLiteral("Automatico"), automatico_},
                          {QStringLiteral("TassoLegale"), tassoLegale_},
                          {QStringLiteral("PrimeRate"), primeRate_},
                          {QStringLiteral("TassoSconto"), tassoSconto_}},
                         kErroreSalva, scritto);
    if (!rs)
        return false;
    // A returned row does not by itself mean a write: scritto reports that separately, and the
    // cache is marked stale only for a real one.
    if (scritto)
        gStato().gbRicaricaTassiInteresse = true;
    // After an insert this is where the object learns the ID of its new row, which the copy needs
    // for the periods.
    id_ = gfCampoLong(rs->Fields(QStringLiteral("ID_TassoInteresse")));
    return true;
}
