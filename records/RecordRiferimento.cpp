#include "records/RecordRiferimento.h"

#include "app/Messaggi.h"
#include "app/Presentatore.h"
#include "app/Traccia.h"
#include "archive/CampiDB.h"

RecordRiferimento::RecordRiferimento(QString modulo) : modulo_(std::move(modulo)) {}

RecordRiferimento::~RecordRiferimento() = default;

DBConnectionMaster& RecordRiferimento::db()
{
    if (!db_)
        db_ = std::make_unique<DBConnectionMaster>();
    return *db_;
}

void RecordRiferimento::entra(const QString& operazione) const
{
    gfTraccia(TracciaIngresso, operazione, modulo_);
}

void RecordRiferimento::azzeraErrore()
{
    errore_ = false;
    descrizioneErrore_.clear();
    numeroErrore_ = 0;
}

void RecordRiferimento::erroreEsecuzione(const QString& testoTraccia)
{
    gfTraccia(TracciaErrore, testoTraccia, modulo_);
    impostaErrore(kErroreEsecuzione, QString());
}

void RecordRiferimento::erroreTrappato(int32_t numero, const QString& descrizione, const QString& testoTraccia)
{
    gfTraccia(TracciaErrore, testoTraccia + QLatin1Char('\n') + descrizione, modulo_);
    impostaErrore(numero, descrizione);
}

void RecordRiferimento::impostaErrore(int32_t numero, const QString& descrizione)
{
    errore_ = true;
    descrizioneErrore_ = descrizione;
    numeroErrore_ = numero;
}

bool RecordRiferimento::esegui(const QString& sql, const QVariantList& parametri, const QString& testoTraccia)
{
    if (db().ExecuteSqlText(sql, parametri))
        return true;
    erroreEsecuzione(testoTraccia);
    return false;
}

std::unique_ptr<Recordset> RecordRiferimento::leggiRighe(const QString& sql, const QVariantList& parametri,
                                                         const QString& testoTraccia)
{
    auto rs = db().OpenRecordset(sql, parametri);
    if (!rs->aperto()) {
        erroreTrappato(kErroreArchivio, rs->errore(), testoTraccia);
        return nullptr;
    }
    if (rs->RecordCount() == 0)
        return nullptr;
    return rs;
}

bool RecordRiferimento::valoreGiaUsato(QString sql, QVariantList parametri, bool escludiRiga,
                                       const QString& colonnaChiave, const QVariant& id,
                                       const AvvisoDuplicato& avviso, const QString& testoTraccia)
{
    if (escludiRiga) {
        sql += QStringLiteral(" AND ") + colonnaChiave + QStringLiteral(" <> ?");
        parametri << id;
    }
    auto rs = db().OpenRecordset(sql, parametri);
    if (!rs->aperto()) {
        erroreTrappato(kErroreArchivio, rs->errore(), testoTraccia);
        return true;
    }
    if (rs->RecordCount() == 0)
        return false;
    gfDisplayMessage(avviso.primo, avviso.secondo, vbCritical, avviso.testo);
    return true;
}

std::unique_ptr<Recordset> RecordRiferimento::scriviRiga(const QString& sql, const QVariant& id, bool nuovo,
                                                         const QVector<CampoDaScrivere>& campi,
                                                         const QString& testoTraccia, bool& scritto)
{
    scritto = false;
    auto rs = apriRigaDaScrivere(sql, id, nuovo, testoTraccia);
    if (!rs)
        return nullptr;
    for (const CampoDaScrivere& campo : campi)
        scritto |= gfAggiornaCampo(rs->Fields(campo.nome), campo.valore);
    if (!memorizzaRiga(*rs, scritto, testoTraccia))
        return nullptr;
    return rs;
}

std::unique_ptr<Recordset> RecordRiferimento::apriRigaDaScrivere(const QString& sql, const QVariant& id, bool nuovo,
                                                                 const QString& testoTraccia)
{
    auto rs = db().OpenRecordset(sql, {id});
    if (!rs->aperto()) {
        erroreTrappato(kErroreArchivio, rs->errore(), testoTraccia);
        return nullptr;
    }
    if (nuovo) {
        rs->AddNew();
    } else if (rs->RecordCount() == 0) {
        erroreTrappato(kErroreNessunRecord, QStringLiteral("Il record da aggiornare non esiste."), testoTraccia);
        return nullptr;
    }
    return rs;
}

bool RecordRiferimento::memorizzaRiga(Recordset& rs, bool scritto, const QString& testoTraccia)
{
    if (!scritto)
        return true;
    if (rs.Update())
        return true;
    const QString motivo = rs.errore();
    rs.CancelUpdate();
    erroreTrappato(rs.inConflitto() ? kErroreConflitto : kErroreArchivio, motivo, testoTraccia);
    return false;
}

bool RecordRiferimento::riempiTabellaStampa(const QString& tabella, const QString& copia, const QVariantList& parametri,
                                            const QString& testoErrore)
{
    // Old rows left in place would be printed again with the new ones.
    if (!db().ExecuteSqlText(QStringLiteral("DELETE FROM ") + tabella)) {
        gfTraccia(TracciaErrore, testoErrore, modulo_);
        impostaErrore(kErroreStampa, testoErrore);
        return false;
    }
    if (copia.isEmpty())
        return false;
    if (!db().ExecuteSqlText(copia, parametri)) {
        gfTraccia(TracciaErrore, testoErrore, modulo_);
        impostaErrore(kErroreStampa, testoErrore);
        return false;
    }
    return db().RecordAggiornati() > 0;
}

bool RecordRiferimento::riempiTabellaStampaSerie(const QString& tabella, const QString& colonne,
                                                 const QString& ordine, int32_t idIndiceTipologia,
                                                 const QString& testoErrore)
{
    const QString serie = colonnaSerie(idIndiceTipologia);
    const QString copia = serie.isEmpty()
        ? QString()
        : QStringLiteral("INSERT INTO Stampa_") + tabella + QStringLiteral(" (") + colonne + QStringLiteral(") SELECT ") +
            colonne + QStringLiteral(" FROM ") + tabella + QStringLiteral(" WHERE ") + serie +
            QStringLiteral(" ORDER BY ") + ordine;
    return riempiTabellaStampa(QStringLiteral("Stampa_") + tabella, copia, {}, testoErrore);
}

QString RecordRiferimento::colonnaSerie(int32_t idIndiceTipologia)
{
    switch (idIndiceTipologia) {
    case 1:
        return QStringLiteral("CostoVita");
    case 2:
        return QStringLiteral("ScalaMobile");
    default:
        return {};
    }
}
