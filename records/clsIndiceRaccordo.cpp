#include "records/clsIndiceRaccordo.h"

#include "app/Messaggi.h"
#include "app/Presentatore.h"
#include "app/StatoProcesso.h"
#include "archive/CampiDB.h"

namespace {
const QString kErroreDelete = QStringLiteral("Errore nella cancellazione dei IndiceRaccordo.");
const QString kErroreDeleteImport = QStringLiteral("Errore nella cancellazione in DeleteDBDaImport.");
const QString kErroreAfter = QStringLiteral("Errore nella lettura dei IndiceRaccordo After.");
const QString kErroreLetturaID = QStringLiteral("Errore nella lettura dei IndiceRaccordo per ID_IndiceRaccordo.");
const QString kTestoErroreStampa = QStringLiteral("Errore nella scrittura della tabella IndiceRaccordo nel DB Stampe");
const QString kErroreSalva = QStringLiteral("Errore nell' aggiornamento dei IndiceRaccordo .");
const QString kErroreNuovoImport = QStringLiteral("Errore nell'insert in NuovoDBDaImport.");

const QString kRiga = QStringLiteral("SELECT * FROM IndiceRaccordo WHERE ID_IndiceRaccordo = ?");
}  // namespace

clsIndiceRaccordo::clsIndiceRaccordo() : RecordRiferimento(QStringLiteral("clsIndiceRaccordo")) {}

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
    const bool ok = db().ExecuteSqlText(
        QStringLiteral("DELETE FROM IndiceRaccordo WHERE ID_IndiceRaccordo = ? AND NOT Automatico"), {id_});
    segnaCacheDaRicaricare(true, true);
    if (!ok) {
        erroreEsecuzione(kErroreDelete);
        return false;
    }
    return true;
}

bool clsIndiceRaccordo::DeleteDBDaImport()
{
    entra(QStringLiteral("DeleteDBDaImport"));
    azzeraErrore();
    const bool ok = db().ExecuteSqlText(QStringLiteral("DELETE FROM IndiceRaccordo"));
    segnaCacheDaRicaricare(true, true);
    if (!ok) {
        erroreEsecuzione(kErroreDeleteImport);
        return false;
    }
    return true;
}

bool clsIndiceRaccordo::LetturaPerID_IndiceRaccordo()
{
    entra(QStringLiteral("LetturaPerID_IndiceRaccordo"));
    azzeraErrore();
    auto rs = db().OpenRecordset(kRiga, {id_});
    if (!rs->aperto()) {
        erroreTrappato(kErroreArchivio, rs->errore(), kErroreLetturaID);
        return false;
    }
    if (rs->RecordCount() == 0)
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
    const QString serie = colonnaSerie(varIDIndiceTipologia);
    const QString copia = serie.isEmpty()
        ? QString()
        : QStringLiteral("INSERT INTO Stampa_IndiceRaccordo (ID_IndiceRaccordo, Decorrenza, Coefficiente) "
                         "SELECT ID_IndiceRaccordo, Decorrenza, Coefficiente FROM IndiceRaccordo WHERE ") +
            serie + QStringLiteral(" ORDER BY Decorrenza");
    return riempiTabellaStampa(QStringLiteral("Stampa_IndiceRaccordo"), copia, {}, kTestoErroreStampa);
}

// A coefficient must be later than every other stored one, typed or automatic.
bool clsIndiceRaccordo::EsistenzaDecorrenza_After(bool forUpdate)
{
    entra(QStringLiteral("EsistenzaDecorrenza_After"));
    azzeraErrore();
    QString sql = QStringLiteral("SELECT MAX(Decorrenza) AS UltimaDecorrenza FROM IndiceRaccordo");
    QVariantList parametri;
    if (forUpdate) {
        sql += QStringLiteral(" WHERE ID_IndiceRaccordo <> ?");
        parametri << id_;
    }
    auto rs = db().OpenRecordset(sql, parametri);
    if (!rs->aperto()) {
        erroreTrappato(kErroreArchivio, rs->errore(), kErroreAfter);
        return true;
    }
    if (rs->RecordCount() == 0) {
        gfDisplayMessage(1000, 1145, vbCritical);
        return true;
    }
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
    if (!ControlloSalva(!Nuovo))
        return false;
    if (Nuovo)
        id_ = 0;
    auto rs = apriRigaDaScrivere(kRiga, id_, Nuovo, kErroreSalva);
    if (!rs)
        return false;
    bool scritto = false;
    if (Nuovo) {
        // A coefficient typed by the user belongs to both series; an existing one keeps its own.
        scritto |= gfAggiornaCampo(rs->Fields(QStringLiteral("CostoVita")), true);
        scritto |= gfAggiornaCampo(rs->Fields(QStringLiteral("ScalaMobile")), true);
    }
    scritto |= gfAggiornaCampo(rs->Fields(QStringLiteral("Decorrenza")), valoreData(decorrenza_));
    scritto |= gfAggiornaCampo(rs->Fields(QStringLiteral("Coefficiente")), coefficiente_);
    if (!memorizzaRiga(*rs, scritto, kErroreSalva))
        return false;
    if (scritto)
        segnaCacheDaRicaricare(gfCampoBooleano(rs->Fields(QStringLiteral("CostoVita"))),
                               gfCampoBooleano(rs->Fields(QStringLiteral("ScalaMobile"))));
    id_ = gfCampoLong(rs->Fields(QStringLiteral("ID_IndiceRaccordo")));
    return true;
}

bool clsIndiceRaccordo::NuovoDBDaImport()
{
    entra(QStringLiteral("NuovoDBDaImport"));
    auto rs = apriRigaDaScrivere(kRiga, 0, true, kErroreNuovoImport);
    if (!rs)
        return false;
    bool scritto = false;
    scritto |= gfAggiornaCampo(rs->Fields(QStringLiteral("Decorrenza")), valoreData(decorrenza_));
    scritto |= gfAggiornaCampo(rs->Fields(QStringLiteral("Coefficiente")), coefficiente_);
    scritto |= gfAggiornaCampo(rs->Fields(QStringLiteral("CostoVita")), costoVita_);
    scritto |= gfAggiornaCampo(rs->Fields(QStringLiteral("ScalaMobile")), scalaMobile_);
    scritto |= gfAggiornaCampo(rs->Fields(QStringLiteral("Automatico")), automatico_);
    if (!memorizzaRiga(*rs, scritto, kErroreNuovoImport))
        return false;
    id_ = gfCampoLong(rs->Fields(QStringLiteral("ID_IndiceRaccordo")));
    segnaCacheDaRicaricare(true, true);
    return true;
}
