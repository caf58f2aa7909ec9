/*
 * Reads, writes and deletes the single holder row, keeping its fields in members between calls.
 * Reading and saving open the same ordered selection, so both work on the row with the lowest
 * ID_Intestatario, whatever id_ holds; only the deletion goes by id_. Each operation first clears
 * the error of the previous one, and reports a failure through the base class before returning
 * false.
 */
#include "print/clsIntestatario.h"

#include "archive/CampiDB.h"

namespace {
const QString kSelezione = QStringLiteral("SELECT * FROM Intestatario ORDER BY ID_Intestatario");
}

clsIntestatario::clsIntestatario() : RecordRiferimento(QStringLiteral("clsIntestatario")) {}

bool clsIntestatario::LetturaRecord()
{
    entra(QStringLiteral("LetturaRecord"));
    azzeraErrore();
    const QString traccia = QStringLiteral("Errore nella lettura dei Intestatario per ID_Intestatario.");
    auto rs = db().OpenRecordset(kSelezione);
    // On failure the members keep their earlier values; they are replaced only once the recordset
    // is open.
    if (!rs->aperto()) {
        erroreTrappato(kErroreArchivio, rs->errore(), traccia);
        return false;
    }
    if (rs->RecordCount() == 0) {
        // A key of 0 stands for no row, and clearing the texts keeps an earlier holder from
        // lingering in the object.
        id_ = 0;
        nominativo_ = indirizzo_ = cap_ = localita_ = provincia_ = telefono_ = fax_ = QString();
    } else {
        rs->MoveFirst();
        id_ = gfCampoLong(rs->Fields(QStringLiteral("ID_Intestatario")));
        nominativo_ = gfCampoTesto(rs->Fields(QStringLiteral("Nominativo")));
        indirizzo_ = gfCampoTesto(rs->Fields(QStringLiteral("Indirizzo")));
        cap_ = gfCampoTesto(rs->Fields(QStringLiteral("Cap")));
        localita_ = gfCampoTesto(rs->Fields(QStringLiteral("Localita")));
        provincia_ = gfCampoTesto(rs->Fields(QStringLiteral("Provincia")));
        telefono_ = gfCampoTesto(rs->Fields(QStringLiteral("Telefono")));
        fax_ = gfCampoTesto(rs->Fields(QStringLiteral("Fax")));
    }
    return true;
}

bool clsIntestatario::SalvaDB()
{
    entra(QStringLiteral("SalvaDB"));
    azzeraErrore();
    const QString traccia = QStringLiteral("Errore nell'inserimento dell'Intestatario.");
    auto rs = db().OpenRecordset(kSelezione);
    if (!rs->aperto()) {
        erroreTrappato(kErroreArchivio, rs->errore(), traccia);
        return false;
    }
    bool vuoto = false;
    gfRecordsetVuoto(*rs, vuoto);
    // From here on the fields belong either to a new row or to the first existing one, so the
    // assignments below serve both cases.
    if (vuoto)
        rs->AddNew();
    else
        rs->MoveFirst();
    bool scritto = false;
    // The |= operator evaluates its right side every time, so each field is written. A chain with
    // || would stop at the first one that changed.
    scritto |= gfAggiornaCampo(rs->Fields(QStringLiteral("Nominativo")), nominativo_);
    scritto |= gfAggiornaCampo(rs->Fields(QStringLiteral("Indirizzo")), indirizzo_);
    scritto |= gfAggiornaCampo(rs->Fields(QStringLiteral("Cap")), cap_);
    scritto |= gfAggiornaCampo(rs->Fields(QStringLiteral("Localita")), localita_);
    scritto |= gfAggiornaCampo(rs->Fields(QStringLiteral("Provincia")), provincia_);
    scritto |= gfAggiornaCampo(rs->Fields(QStringLiteral("Telefono")), telefono_);
    scritto |= gfAggiornaCampo(rs->Fields(QStringLiteral("Fax")), fax_);
    // A new row is stored even when every text is empty, so that it gets its key.
    if (vuoto && !scritto) {
        rs->Fields(QStringLiteral("Nominativo")).impostaValore(QVariant());
        scritto = true;
    }
    if (scritto && !rs->Update()) {
        // The reason is copied before CancelUpdate, so that the error reported is the one from
        // Update.
        const QString motivo = rs->errore();
        rs->CancelUpdate();
        erroreTrappato(kErroreArchivio, motivo, traccia);
        return false;
    }
    // The key is read after the update, since a new row has none to offer before it is stored.
    id_ = gfCampoLong(rs->Fields(QStringLiteral("ID_Intestatario")));
    return true;
}

bool clsIntestatario::DeleteIntestatario()
{
    entra(QStringLiteral("DeleteIntestatario"));
    azzeraErrore();
    // id_ must already hold the key, from a read, a save or the setter. The members are not
    // cleared afterwards.
    if (!db().ExecuteSqlText(QStringLiteral("DELETE FROM Intestatario WHERE ID_Intestatario = ?"), {id_})) {
        erroreEsecuzione(QStringLiteral("Errore nella cancellazione dell Intestatario."));
        return false;
    }
    return true;
}
