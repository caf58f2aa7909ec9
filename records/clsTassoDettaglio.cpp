/*
 * Stores the rate periods of each rate type, identified by type and start date. User saves pass
 * through ControlloSalva, which refuses a second period of the same type on the same date; the
 * import methods skip that check. An import can list the periods it is about to replace with
 * PeriodiSostituitiDaImport, then remove them with DeleteDBDaImport and add new ones, or revise
 * single rows with CorreggiDaImport. Cached rates are refreshed through reload flags in gStato(),
 * raised only once the write or delete has succeeded.
 */
#include "records/clsTassoDettaglio.h"

#include "comune/StatoProcesso.h"
#include "archive/CampiDB.h"

namespace {
const QString kErroreDelete = QStringLiteral("Errore nella cancellazione dei TassoDettaglio.");
const QString kErroreDeleteImport = QStringLiteral("Errore nella cancellazione in DeleteDBDaImport.");
const QString kErroreLetturaImport = QStringLiteral("Errore nella lettura dei TassoDettaglio sostituiti dall'import.");
// The periods an import replaces: those of the automatic types from the given date on.
const QString kDaImport = QStringLiteral("Decorrenza >= ? AND ID_TassoInteresse IN "
                                         "(SELECT ID_TassoInteresse FROM TassoInteresse WHERE Automatico)");
const QString kErroreEsistenza = QStringLiteral("Errore nella lettura dei TassoDettaglio.");
const QString kErroreLetturaID = QStringLiteral("Errore nella lettura dei TassoDettaglio per ID_TassoDettaglio.");
const QString kErroreSalva = QStringLiteral("Errore nell' aggiornamento dei TassoDettaglio .");
const QString kErroreCorreggiImport = QStringLiteral("Errore nell'aggiornamento in CorreggiDaImport.");
const QString kErroreNuovoImport = QStringLiteral("Errore nell'insert in NuovoDBDaImport.");

const QString kDecorrenzaUsata =
    QStringLiteral("Per la tipologia di tasso esiste già un tasso con la stessa data di decorrenza.");

// Also used for inserts, where the ID passed is 0; SELECT * makes the generated ID_TassoDettaglio
// readable afterwards.
const QString kRiga = QStringLiteral("SELECT * FROM TassoDettaglio WHERE ID_TassoDettaglio = ?");
}  // namespace

clsTassoDettaglio::clsTassoDettaglio() : RecordRiferimento(QStringLiteral("clsTassoDettaglio")) {}

bool clsTassoDettaglio::DeleteTassoDettaglio()
{
    entra(QStringLiteral("DeleteTassoDettaglio"));
    azzeraErrore();
    return esegui(QStringLiteral("DELETE FROM TassoDettaglio WHERE ID_TassoDettaglio = ?"), {id_}, kErroreDelete);
}

// The start date decides, not the time a period covers: with varData 1/1/2024, a period begun on
// 1/7/2023 stays even if it was still running. The type's own Automatico flag counts here, not
// that of the single period.
bool clsTassoDettaglio::DeleteDBDaImport(const QDate& varData)
{
    entra(QStringLiteral("DeleteDBDaImport"));
    azzeraErrore();
    if (!esegui(QStringLiteral("DELETE FROM TassoDettaglio WHERE ") + kDaImport, {valoreData(varData)}, kErroreDeleteImport))
        return false;
    gStato().gbRicaricaTassiInteresse = true;
    // The legal rate is an automatic type: its cache must not keep the deleted periods,
    // even when the update brings none back.
    gStato().gbRicaricaTassiLegali = true;
    return true;
}

bool clsTassoDettaglio::PeriodiSostituitiDaImport(const QDate& varData, QVector<QPair<QString, QDate>>& periodi)
{
    entra(QStringLiteral("PeriodiSostituitiDaImport"));
    azzeraErrore();
    periodi.clear();
    // The filter is applied in a subquery, before the join, because kDaImport names
    // ID_TassoInteresse without a table and both joined tables have that column. Outside the
    // subquery the name would be ambiguous.
    auto rs = db().OpenRecordset(
        QStringLiteral("SELECT t.Descrizione, d.Decorrenza FROM (SELECT ID_TassoInteresse, Decorrenza FROM TassoDettaglio WHERE ") +
            kDaImport +
            QStringLiteral(") d INNER JOIN TassoInteresse t ON t.ID_TassoInteresse = d.ID_TassoInteresse "
                           "ORDER BY d.Decorrenza, t.Descrizione"),
        {valoreData(varData)});
    if (!rs->aperto()) {
        erroreTrappato(kErroreArchivio, rs->errore(), kErroreLetturaImport);
        return false;
    }
    for (; !rs->EOF_(); rs->MoveNext())
        periodi.push_back({gfCampoTesto(rs->Fields(0)), gfCampoData(rs->Fields(1))});
    return true;
}

// Uniqueness holds within a type: a period of type 1 from 1/1/2024 does not prevent one of type 2
// from the same day. The message text is supplied here in kDecorrenzaUsata.
bool clsTassoDettaglio::EsistenzaIDTassoInteresse_Decorrenza(bool DaUpdate)
{
    entra(QStringLiteral("EsistenzaIDTassoInteresse_Decorrenza"));
    azzeraErrore();
    return valoreGiaUsato(
        QStringLiteral("SELECT ID_TassoDettaglio FROM TassoDettaglio WHERE ID_TassoInteresse = ? AND Decorrenza = ?"),
        {idTassoInteresse_, valoreData(decorrenza_)}, DaUpdate, QStringLiteral("ID_TassoDettaglio"), id_,
        {1000, 0, kDecorrenzaUsata}, kErroreEsistenza);
}

// Since a failed check counts as already used, a read error also stops the save.
bool clsTassoDettaglio::ControlloSalva(bool forUpdate)
{
    return !EsistenzaIDTassoInteresse_Decorrenza(forUpdate);
}

// Needed before SalvaDB(false) when only some values change, because that call writes type, date
// and rate together.
bool clsTassoDettaglio::LetturaPerID_TassoDettaglio()
{
    entra(QStringLiteral("LetturaPerID_TassoDettaglio"));
    azzeraErrore();
    auto rs = leggiRigaDaModificare(kRiga, id_, kErroreLetturaID);
    if (!rs)
        return false;
    idTassoInteresse_ = gfCampoLong(rs->Fields(QStringLiteral("ID_TassoInteresse")));
    decorrenza_ = gfCampoData(rs->Fields(QStringLiteral("Decorrenza")));
    tasso_ = gfCampoDouble(rs->Fields(QStringLiteral("Tasso")));
    return true;
}

// Automatico is left out on purpose for SalvaDB, which must not touch it; NuovoDBDaImport adds it
// to the returned list. A column added here is written by both.
QVector<RecordRiferimento::CampoDaScrivere> clsTassoDettaglio::campiPeriodo() const
{
    return {{QStringLiteral("ID_TassoInteresse"), idTassoInteresse_},
            {QStringLiteral("Decorrenza"), valoreData(decorrenza_)},
            {QStringLiteral("Tasso"), tasso_}};
}

bool clsTassoDettaglio::SalvaDB(bool Nuovo, bool bLegale)
{
    entra(QStringLiteral("SalvaDB"));
    if (!ControlloSalva(!Nuovo))
        return false;
    bool scritto = false;
    // The 0 is passed without clearing id_, so after a failed insert the object still holds its
    // previous ID.
    auto rs = scriviRiga(kRiga, Nuovo ? 0 : id_, Nuovo, campiPeriodo(), kErroreSalva, scritto);
    if (!rs)
        return false;
    // The row carries only the ID of its type, so the caller has to say whether that is the legal
    // rate; a wrong false would leave the cached legal rates out of date.
    if (scritto && bLegale)
        gStato().gbRicaricaTassiLegali = true;
    id_ = gfCampoLong(rs->Fields(QStringLiteral("ID_TassoDettaglio")));
    return true;
}

// Only the rate and the origin change; type and start date stay as stored, whatever the fields
// hold. The caller must have put the row's ID in id_.
bool clsTassoDettaglio::CorreggiDaImport()
{
    entra(QStringLiteral("CorreggiDaImport"));
    bool scritto = false;
    auto rs = scriviRiga(kRiga, id_, false, {{QStringLiteral("Tasso"), tasso_}, {QStringLiteral("Automatico"), true}},
                         kErroreCorreggiImport, scritto);
    if (!rs)
        return false;
    // The type of the revised row is not read here, so the legal-rate cache is marked together
    // with the general one.
    gStato().gbRicaricaTassiInteresse = true;
    gStato().gbRicaricaTassiLegali = true;
    return true;
}

bool clsTassoDettaglio::NuovoDBDaImport()
{
    entra(QStringLiteral("NuovoDBDaImport"));
    bool scritto = false;
    // No duplicate check runs before this insert: periods from the same date on should already
    // have been removed, or the caller must know that the date is free for this type.
    auto rs = scriviRiga(kRiga, 0, true, campiPeriodo() << CampoDaScrivere{QStringLiteral("Automatico"), automatico_},
                         kErroreNuovoImport, scritto);
    if (!rs)
        return false;
    // Replaces the ID of any earlier row, so one object can insert several periods in turn and
    // hold the ID of the last.
    id_ = gfCampoLong(rs->Fields(QStringLiteral("ID_TassoDettaglio")));
    gStato().gbRicaricaTassiLegali = true;
    return true;
}
