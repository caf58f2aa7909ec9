/*
 * Stores the coefficients that link one index base to the next and raises the reload flags in
 * gStato() for the series affected. A coefficient typed by the user goes through SalvaDB, which
 * first requires its date to be later than the other stored ones. The import path empties the
 * table with DeleteDBDaImport and adds rows with NuovoDBDaImport, which makes no date check.
 * DecorrenzeSostituiteDaImport has to be called before that delete, as afterwards there is nothing
 * left to list.
 */
#include "records/clsIndiceRaccordo.h"

#include "comune/Messaggi.h"
#include "comune/Presentatore.h"
#include "comune/StatoProcesso.h"
#include "archive/CampiDB.h"

namespace {
const QString kErroreDelete = QStringLiteral("Errore nella cancellazione dei IndiceRaccordo.");
const QString kErroreDeleteImport = QStringLiteral("Errore nella cancellazione in DeleteDBDaImport.");
const QString kErroreLetturaImport = QStringLiteral("Errore nella lettura dei IndiceRaccordo sostituiti dall'import.");
const QString kErroreAfter = QStringLiteral("Errore nella lettura dei IndiceRaccordo After.");
const QString kErroreLetturaID = QStringLiteral("Errore nella lettura dei IndiceRaccordo per ID_IndiceRaccordo.");
const QString kTestoErroreStampa = QStringLiteral("Errore nella scrittura della tabella IndiceRaccordo nel DB Stampe");
const QString kErroreSalva = QStringLiteral("Errore nell' aggiornamento dei IndiceRaccordo .");
const QString kErroreNuovoImport = QStringLiteral("Errore nell'insert in NuovoDBDaImport.");

const QString kRiga = QStringLiteral("SELECT * FROM IndiceRaccordo WHERE ID_IndiceRaccordo = ?");
}  // namespace

clsIndiceRaccordo::clsIndiceRaccordo() : RecordRiferimento(QStringLiteral("clsIndiceRaccordo")) {}

// Flags are only raised here, never lowered: a false argument leaves an earlier request for that
// series standing.
void clsIndiceRaccordo::segnaCacheDaRicaricare(bool costoVita, bool scalaMobile)
{
    if (costoVita)
        gStato().gbRicaricaCoefficienteCostoVita = true;
    if (scalaMobile)
        gStato().gbRicaricaCoefficienteScalaMobile = true;
}

bool clsIndiceRaccordo::DeleteIndiceRaccordo()
{
    entra(QStringLiteral("DeleteIndiceRaccordo"));
    azzeraErrore();
    // The condition on Automatico sits in the statement itself, so an automatic row survives
    // whatever the caller checked, and the call still succeeds with nothing deleted.
    const bool ok = esegui(QStringLiteral("DELETE FROM IndiceRaccordo WHERE ID_IndiceRaccordo = ? AND NOT Automatico"),
                           {id_}, kErroreDelete);
    // The series of the deleted row is not read, so both caches are marked, whatever the outcome
    // of the delete.
    segnaCacheDaRicaricare(true, true);
    return ok;
}

bool clsIndiceRaccordo::DeleteDBDaImport()
{
    entra(QStringLiteral("DeleteDBDaImport"));
    azzeraErrore();
    const bool ok = esegui(QStringLiteral("DELETE FROM IndiceRaccordo"), {}, kErroreDeleteImport);
    segnaCacheDaRicaricare(true, true);
    return ok;
}

bool clsIndiceRaccordo::DecorrenzeSostituiteDaImport(QVector<QDate>& decorrenze)
{
    entra(QStringLiteral("DecorrenzeSostituiteDaImport"));
    azzeraErrore();
    decorrenze.clear();
    auto rs = db().OpenRecordset(QStringLiteral("SELECT Decorrenza FROM IndiceRaccordo ORDER BY Decorrenza"));
    // A failed read returns false with the error set; an empty table gives true and an empty list.
    if (!rs->aperto()) {
        erroreTrappato(kErroreArchivio, rs->errore(), kErroreLetturaImport);
        return false;
    }
    for (; !rs->EOF_(); rs->MoveNext())
        decorrenze.push_back(gfCampoData(rs->Fields(0)));
    return true;
}

// Load before SalvaDB(false): that call writes both the date and the coefficient, so a field
// neither loaded nor set would overwrite the stored value.
bool clsIndiceRaccordo::LetturaPerID_IndiceRaccordo()
{
    entra(QStringLiteral("LetturaPerID_IndiceRaccordo"));
    azzeraErrore();
    auto rs = leggiRigaDaModificare(kRiga, id_, kErroreLetturaID);
    if (!rs)
        return false;
    decorrenza_ = gfCampoData(rs->Fields(QStringLiteral("Decorrenza")));
    coefficiente_ = gfCampoDouble(rs->Fields(QStringLiteral("Coefficiente")));
    costoVita_ = gfCampoBooleano(rs->Fields(QStringLiteral("CostoVita")));
    scalaMobile_ = gfCampoBooleano(rs->Fields(QStringLiteral("ScalaMobile")));
    return true;
}

bool clsIndiceRaccordo::InserisciPerStampa(int32_t varIDIndiceTipologia)
{
    entra(QStringLiteral("InserisciPerStampa"));
    return riempiTabellaStampaSerie(QStringLiteral("IndiceRaccordo"),
                                    QStringLiteral("ID_IndiceRaccordo, Decorrenza, Coefficiente"),
                                    QStringLiteral("Decorrenza"), varIDIndiceTipologia, kTestoErroreStampa);
}

// A coefficient must be later than every other stored one, typed or automatic.
bool clsIndiceRaccordo::EsistenzaDecorrenza_After(bool forUpdate)
{
    entra(QStringLiteral("EsistenzaDecorrenza_After"));
    azzeraErrore();
    // The maximum spans both series and both origins. With 1/1/2011 and 1/1/2016 stored, a new
    // coefficient of 1/1/2016 is refused and one of 2/1/2016 passes.
    QString sql = QStringLiteral("SELECT MAX(Decorrenza) AS UltimaDecorrenza FROM IndiceRaccordo");
    QVariantList parametri;
    // Without this exclusion the latest coefficient would be compared with its own date and could
    // not be corrected in place. An older one is still refused while a later one exists.
    if (forUpdate) {
        sql += QStringLiteral(" WHERE ID_IndiceRaccordo <> ?");
        parametri << id_;
    }
    auto rs = db().OpenRecordset(sql, parametri);
    // A failed read answers true, which ControlloSalva turns into a refusal: nothing is saved on
    // an unverified date.
    if (!rs->aperto()) {
        erroreTrappato(kErroreArchivio, rs->errore(), kErroreAfter);
        return true;
    }
    if (rs->RecordCount() == 0) {
        gfDisplayMessage(1000, 1145, vbCritical);
        return true;
    }
    // MAX over no rows still yields one row, holding null. The validity test on ultima keeps that
    // case out of the comparison, so that a first coefficient can be stored.
    const QDate ultima = gfCampoData(rs->Fields(QStringLiteral("UltimaDecorrenza")));
    if (decorrenza_.isValid() && ultima.isValid() && decorrenza_ <= ultima) {
        gfDisplayMessage(1000, 1145, vbCritical);
        return true;
    }
    return false;
}

bool clsIndiceRaccordo::ControlloSalva(bool forUpdate)
{
    return !EsistenzaDecorrenza_After(forUpdate);
}

bool clsIndiceRaccordo::SalvaDB(bool Nuovo)
{
    entra(QStringLiteral("SalvaDB"));
    // The argument is inverted: a new row is compared with the whole table, an update with the
    // table minus itself.
    if (!ControlloSalva(!Nuovo))
        return false;
    // Drops the ID of any row loaded earlier, so that it is not passed on with the insert. If the
    // insert fails, id_ stays 0.
    if (Nuovo)
        id_ = 0;
    QVector<CampoDaScrivere> campi;
    if (Nuovo) {
        // A coefficient typed by the user belongs to both series; an existing one keeps its own.
        campi << CampoDaScrivere{QStringLiteral("CostoVita"), true}
              << CampoDaScrivere{QStringLiteral("ScalaMobile"), true};
    }
    // Automatico is not in the list, so a correction leaves the row's origin as stored.
    campi << CampoDaScrivere{QStringLiteral("Decorrenza"), valoreData(decorrenza_)}
          << CampoDaScrivere{QStringLiteral("Coefficiente"), coefficiente_};
    bool scritto = false;
    auto rs = scriviRiga(kRiga, id_, Nuovo, campi, kErroreSalva, scritto);
    if (!rs)
        return false;
    // The series are taken from the written row, not from the fields: for a new row both were
    // forced to true without touching costoVita_ and scalaMobile_, and for an update the fields
    // may not match what is stored.
    if (scritto)
        segnaCacheDaRicaricare(gfCampoBooleano(rs->Fields(QStringLiteral("CostoVita"))),
                               gfCampoBooleano(rs->Fields(QStringLiteral("ScalaMobile"))));
    id_ = gfCampoLong(rs->Fields(QStringLiteral("ID_IndiceRaccordo")));
    return true;
}

bool clsIndiceRaccordo::NuovoDBDaImport()
{
    entra(QStringLiteral("NuovoDBDaImport"));
    bool scritto = false;
    // Unlike in SalvaDB, the series and the origin come from the fields, so the caller must set
    // all five before each call.
    auto rs = scriviRiga(kRiga, 0, true,
                         {{QStringLiteral("Decorrenza"), valoreData(decorrenza_)},
                          {QStringLiteral("Coefficiente"), coefficiente_},
                          {QStringLiteral("CostoVita"), costoVita_},
                          {QStringLiteral("ScalaMobile"), scalaMobile_},
                          {QStringLiteral("Automatico"), automatico_}},
                         kErroreNuovoImport, scritto);
    if (!rs)
        return false;
    id_ = gfCampoLong(rs->Fields(QStringLiteral("ID_IndiceRaccordo")));
    // Both caches are marked even for a coefficient of one series.
    segnaCacheDaRicaricare(true, true);
    return true;
}
