#include "records/clsTassoDettaglio.h"

#include "app/Messaggi.h"
#include "app/Presentatore.h"
#include "app/StatoProcesso.h"
#include "archive/CampiDB.h"

namespace {
const QString kErroreDelete = QStringLiteral("Errore nella cancellazione dei TassoDettaglio.");
const QString kErroreDeleteImport = QStringLiteral("Errore nella cancellazione in DeleteDBDaImport.");
const QString kErroreEsistenza = QStringLiteral("Errore nella lettura dei TassoDettaglio.");
const QString kErroreLetturaID = QStringLiteral("Errore nella lettura dei TassoDettaglio per ID_TassoDettaglio.");
const QString kErroreSalva = QStringLiteral("Errore nell' aggiornamento dei TassoDettaglio .");
const QString kErroreNuovoImport = QStringLiteral("Errore nell'insert in NuovoDBDaImport.");

const QString kDecorrenzaUsata =
    QStringLiteral("Per la tipologia di tasso esiste già un tasso con la stessa data di decorrenza.");

const QString kRiga = QStringLiteral("SELECT * FROM TassoDettaglio WHERE ID_TassoDettaglio = ?");
}  // namespace

clsTassoDettaglio::clsTassoDettaglio() : RecordRiferimento(QStringLiteral("clsTassoDettaglio")) {}

bool clsTassoDettaglio::DeleteTassoDettaglio()
{
    entra(QStringLiteral("DeleteTassoDettaglio"));
    azzeraErrore();
    if (!db().ExecuteSqlText(QStringLiteral("DELETE FROM TassoDettaglio WHERE ID_TassoDettaglio = ?"), {id_})) {
        erroreEsecuzione(kErroreDelete);
        return false;
    }
    return true;
}

bool clsTassoDettaglio::DeleteDBDaImport(const QDate& varData)
{
    entra(QStringLiteral("DeleteDBDaImport"));
    azzeraErrore();
    if (!db().ExecuteSqlText(QStringLiteral("DELETE FROM TassoDettaglio WHERE Decorrenza >= ? AND ID_TassoInteresse IN "
                                            "(SELECT ID_TassoInteresse FROM TassoInteresse WHERE Automatico)"),
                             {valoreData(varData)})) {
        erroreEsecuzione(kErroreDeleteImport);
        return false;
    }
    gStato().gbRicaricaTassiInteresse = true;
    // The legal rate is an automatic type: its cache must not keep the deleted periods,
    // even when the update brings none back.
    gStato().gbRicaricaTassiLegali = true;
    return true;
}

bool clsTassoDettaglio::EsistenzaIDTassoInteresse_Decorrenza(bool DaUpdate)
{
    entra(QStringLiteral("EsistenzaIDTassoInteresse_Decorrenza"));
    azzeraErrore();
    QString sql = QStringLiteral("SELECT ID_TassoDettaglio FROM TassoDettaglio WHERE ID_TassoInteresse = ? AND Decorrenza = ?");
    QVariantList parametri{idTassoInteresse_, valoreData(decorrenza_)};
    if (DaUpdate) {
        sql += QStringLiteral(" AND ID_TassoDettaglio <> ?");
        parametri << id_;
    }
    auto rs = db().OpenRecordset(sql, parametri);
    if (!rs->aperto()) {
        erroreTrappato(kErroreArchivio, rs->errore(), kErroreEsistenza);
        return true;
    }
    if (rs->RecordCount() == 0)
        return false;
    gfDisplayMessage(1000, 0, vbCritical, kDecorrenzaUsata);
    return true;
}

bool clsTassoDettaglio::ControlloSalva(bool forUpdate)
{
    return !EsistenzaIDTassoInteresse_Decorrenza(forUpdate);
}

bool clsTassoDettaglio::LetturaPerID_TassoDettaglio()
{
    entra(QStringLiteral("LetturaPerID_TassoDettaglio"));
    azzeraErrore();
    auto rs = db().OpenRecordset(kRiga, {id_});
    if (!rs->aperto()) {
        erroreTrappato(kErroreArchivio, rs->errore(), kErroreLetturaID);
        return false;
    }
    if (rs->RecordCount() == 0)
        return false;
    idTassoInteresse_ = gfCampoLong(rs->Fields(QStringLiteral("ID_TassoInteresse")));
    decorrenza_ = gfCampoData(rs->Fields(QStringLiteral("Decorrenza")));
    tasso_ = gfCampoDouble(rs->Fields(QStringLiteral("Tasso")));
    return true;
}

bool clsTassoDettaglio::SalvaDB(bool Nuovo, bool bLegale)
{
    entra(QStringLiteral("SalvaDB"));
    if (!ControlloSalva(!Nuovo))
        return false;
    auto rs = apriRigaDaScrivere(kRiga, Nuovo ? 0 : id_, Nuovo, kErroreSalva);
    if (!rs)
        return false;
    bool scritto = false;
    scritto |= gfAggiornaCampo(rs->Fields(QStringLiteral("ID_TassoInteresse")), idTassoInteresse_);
    scritto |= gfAggiornaCampo(rs->Fields(QStringLiteral("Decorrenza")), valoreData(decorrenza_));
    scritto |= gfAggiornaCampo(rs->Fields(QStringLiteral("Tasso")), tasso_);
    if (!memorizzaRiga(*rs, scritto, kErroreSalva))
        return false;
    if (scritto && bLegale)
        gStato().gbRicaricaTassiLegali = true;
    id_ = gfCampoLong(rs->Fields(QStringLiteral("ID_TassoDettaglio")));
    return true;
}

bool clsTassoDettaglio::NuovoDBDaImport()
{
    entra(QStringLiteral("NuovoDBDaImport"));
    auto rs = apriRigaDaScrivere(kRiga, 0, true, kErroreNuovoImport);
    if (!rs)
        return false;
    bool scritto = false;
    scritto |= gfAggiornaCampo(rs->Fields(QStringLiteral("ID_TassoInteresse")), idTassoInteresse_);
    scritto |= gfAggiornaCampo(rs->Fields(QStringLiteral("Decorrenza")), valoreData(decorrenza_));
    scritto |= gfAggiornaCampo(rs->Fields(QStringLiteral("Tasso")), tasso_);
    scritto |= gfAggiornaCampo(rs->Fields(QStringLiteral("Automatico")), automatico_);
    if (!memorizzaRiga(*rs, scritto, kErroreNuovoImport))
        return false;
    id_ = gfCampoLong(rs->Fields(QStringLiteral("ID_TassoDettaglio")));
    gStato().gbRicaricaTassiLegali = true;
    return true;
}
