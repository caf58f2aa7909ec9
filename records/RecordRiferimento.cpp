#include "records/RecordRiferimento.h"

#include "app/Traccia.h"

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
    erroreTrappato(kErroreArchivio, motivo, testoTraccia);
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
