#include "records/clsIndicePercentuale.h"

#include "app/Messaggi.h"
#include "app/Presentatore.h"
#include "app/StatoProcesso.h"
#include "archive/CampiDB.h"

namespace {
const QString kErroreDelete = QStringLiteral("Errore nella cancellazione dell IndicePercentuale.");
const QString kErroreDeleteImport = QStringLiteral("Errore nella cancellazione in DeleteDBDaImport.");
const QString kErroreEsistenza = QStringLiteral("Errore nella lettura dei IndicePercentuale.");
const QString kErroreLetturaID = QStringLiteral("Errore nella lettura dei IndicePercentuale per ID_IndicePercentuale.");
const QString kErroreUltimoPeriodo = QStringLiteral("Errore nella lettura dell'ultimo periodo dell'IndicePercentuale.");
const QString kErroreNuovo = QStringLiteral("Errore nell'inserimento del IndicePercentuale.");
const QString kErroreNuovoImport = QStringLiteral("Errore nell'insert in NuovoDBDaImport.");
const QString kTestoErroreStampa = QStringLiteral("Errore nella lettura della tabella dei IndicePercentuale per la Stampa");

const QString kRigaVuota = QStringLiteral("SELECT * FROM IndicePercentuale WHERE ID_IndicePercentuale = ?");
}  // namespace

clsIndicePercentuale::clsIndicePercentuale() : RecordRiferimento(QStringLiteral("clsIndicePercentuale")) {}

bool clsIndicePercentuale::DeleteIndicePercentuale()
{
    entra(QStringLiteral("DeleteIndicePercentuale"));
    azzeraErrore();
    if (!db().ExecuteSqlText(QStringLiteral("DELETE FROM IndicePercentuale WHERE ID_IndicePercentuale = ?"), {id_})) {
        erroreEsecuzione(kErroreDelete);
        return false;
    }
    // The engine's first and last month may have been this one.
    gStato().gbValoriLimitiCaricati = false;
    return true;
}

bool clsIndicePercentuale::DeleteDBDaImport(int32_t varAnno, uint8_t varMese)
{
    entra(QStringLiteral("DeleteDBDaImport"));
    azzeraErrore();
    if (varMese == 0 || varAnno <= 2002)
        return false;
    if (!db().ExecuteSqlText(QStringLiteral("DELETE FROM IndicePercentuale WHERE (Anno = ? AND Mese >= ?) OR Anno > ?"),
                             {varAnno, varMese, varAnno})) {
        erroreEsecuzione(kErroreDeleteImport);
        return false;
    }
    gStato().gbValoriLimitiCaricati = false;
    return true;
}

bool clsIndicePercentuale::EsistenzaAnnoMese(bool DaUpdate)
{
    entra(QStringLiteral("EsistenzaAnnoMese"));
    azzeraErrore();
    QString sql = QStringLiteral("SELECT ID_IndicePercentuale FROM IndicePercentuale WHERE Anno = ? AND Mese = ?");
    QVariantList parametri{anno_, mese_};
    if (DaUpdate) {
        sql += QStringLiteral(" AND ID_IndicePercentuale <> ?");
        parametri << id_;
    }
    auto rs = db().OpenRecordset(sql, parametri);
    if (!rs->aperto()) {
        erroreTrappato(kErroreArchivio, rs->errore(), kErroreEsistenza);
        return true;
    }
    if (rs->RecordCount() == 0)
        return false;
    gfDisplayMessage(1002, 1150, vbCritical);
    return true;
}

bool clsIndicePercentuale::LetturaPerID_IndicePercentuale()
{
    entra(QStringLiteral("LetturaPerID_IndicePercentuale"));
    azzeraErrore();
    auto rs = db().OpenRecordset(QStringLiteral("SELECT * FROM IndicePercentuale WHERE ID_IndicePercentuale = ?"), {id_});
    if (!rs->aperto()) {
        erroreTrappato(kErroreArchivio, rs->errore(), kErroreLetturaID);
        return false;
    }
    if (rs->RecordCount() == 0)
        return false;
    anno_ = gfCampoLong(rs->Fields(QStringLiteral("Anno")));
    mese_ = gfCampoByte(rs->Fields(QStringLiteral("Mese")));
    percentuale_ = gfCampoDouble(rs->Fields(QStringLiteral("Percentuale")));
    costoVita_ = gfCampoBooleano(rs->Fields(QStringLiteral("CostoVita")));
    scalaMobile_ = gfCampoBooleano(rs->Fields(QStringLiteral("ScalaMobile")));
    automatico_ = gfCampoBooleano(rs->Fields(QStringLiteral("Automatico")));
    return true;
}

bool clsIndicePercentuale::LetturaUltimoPeriodo(int32_t& varAnno, uint8_t& varMese)
{
    entra(QStringLiteral("LetturaUltimoPeriodo"));
    azzeraErrore();
    varAnno = 0;
    varMese = 0;
    auto rs = db().OpenRecordset(QStringLiteral("SELECT ID_IndicePercentuale, Anno, Mese, Percentuale, Automatico "
                                                "FROM IndicePercentuale WHERE CostoVita "
                                                "ORDER BY Anno DESC, Mese DESC LIMIT 1"));
    if (!rs->aperto()) {
        erroreTrappato(kErroreArchivio, rs->errore(), kErroreUltimoPeriodo);
        return false;
    }
    if (rs->RecordCount() == 0)
        return false;
    varAnno = gfCampoLong(rs->Fields(QStringLiteral("Anno")));
    varMese = gfCampoByte(rs->Fields(QStringLiteral("Mese")));
    return true;
}

bool clsIndicePercentuale::ControlloNuovo()
{
    return !EsistenzaAnnoMese(false);
}

bool clsIndicePercentuale::NuovoDB()
{
    entra(QStringLiteral("NuovoDB"));
    if (!ControlloNuovo())
        return false;
    auto rs = apriRigaDaScrivere(kRigaVuota, 0, true, kErroreNuovo);
    if (!rs)
        return false;
    bool scritto = false;
    scritto |= gfAggiornaCampo(rs->Fields(QStringLiteral("Anno")), anno_);
    scritto |= gfAggiornaCampo(rs->Fields(QStringLiteral("Mese")), mese_);
    scritto |= gfAggiornaCampo(rs->Fields(QStringLiteral("Percentuale")), percentuale_);
    // A month typed by the user belongs to both series.
    scritto |= gfAggiornaCampo(rs->Fields(QStringLiteral("CostoVita")), true);
    scritto |= gfAggiornaCampo(rs->Fields(QStringLiteral("ScalaMobile")), true);
    scritto |= gfAggiornaCampo(rs->Fields(QStringLiteral("Automatico")), false);
    if (!memorizzaRiga(*rs, scritto, kErroreNuovo))
        return false;
    if (scritto)
        gStato().gbValoriLimitiCaricati = false;
    id_ = gfCampoLong(rs->Fields(QStringLiteral("ID_IndicePercentuale")));
    return true;
}

bool clsIndicePercentuale::NuovoDBDaImport()
{
    entra(QStringLiteral("NuovoDBDaImport"));
    auto rs = apriRigaDaScrivere(kRigaVuota, 0, true, kErroreNuovoImport);
    if (!rs)
        return false;
    bool scritto = false;
    scritto |= gfAggiornaCampo(rs->Fields(QStringLiteral("Anno")), anno_);
    scritto |= gfAggiornaCampo(rs->Fields(QStringLiteral("Mese")), mese_);
    scritto |= gfAggiornaCampo(rs->Fields(QStringLiteral("Percentuale")), percentuale_);
    scritto |= gfAggiornaCampo(rs->Fields(QStringLiteral("CostoVita")), costoVita_);
    scritto |= gfAggiornaCampo(rs->Fields(QStringLiteral("ScalaMobile")), scalaMobile_);
    scritto |= gfAggiornaCampo(rs->Fields(QStringLiteral("Automatico")), automatico_);
    if (!memorizzaRiga(*rs, scritto, kErroreNuovoImport))
        return false;
    // The update usually brings months after the engine's last one.
    if (scritto)
        gStato().gbValoriLimitiCaricati = false;
    id_ = gfCampoLong(rs->Fields(QStringLiteral("ID_IndicePercentuale")));
    return true;
}

bool clsIndicePercentuale::InserisciPerStampa(int32_t varIDIndiceTipologia)
{
    entra(QStringLiteral("InserisciPerStampa"));
    const QString serie = colonnaSerie(varIDIndiceTipologia);
    const QString copia = serie.isEmpty()
        ? QString()
        : QStringLiteral("INSERT INTO Stampa_IndicePercentuale (ID_IndicePercentuale, Anno, Mese, Percentuale) "
                         "SELECT ID_IndicePercentuale, Anno, Mese, Percentuale FROM IndicePercentuale WHERE ") +
            serie + QStringLiteral(" ORDER BY Anno, Mese");
    return riempiTabellaStampa(QStringLiteral("Stampa_IndicePercentuale"), copia, {}, kTestoErroreStampa);
}
