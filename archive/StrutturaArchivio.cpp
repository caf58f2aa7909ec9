#include "archive/StrutturaArchivio.h"

#include "app/Presentatore.h"
#include "app/StatoProcesso.h"
#include "app/Traccia.h"
#include "archive/DBConnectionMaster.h"

#include <QRegularExpression>

namespace {
const QString kModulo = QStringLiteral("StrutturaArchivio");
}

bool CotrollaModificaStruttura()
{
    gfTraccia(TracciaIngresso, QStringLiteral("CotrollaModificaStruttura"), kModulo);
    return EsisteCampoStampa(QStringLiteral("Stampa_Dettaglio"), QStringLiteral("MessaggioIndiceMinimo"));
}

bool EsisteCampoStampa(const QString& tabella, const QString& colonna)
{
    gfTraccia(TracciaIngresso, QStringLiteral("EsisteCampoStampa"), kModulo);
    gStato().gbModificaStruttura = true;
    // The table name goes into the SQL text: accept only a plain identifier.
    static const QRegularExpression identificatore(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identificatore.match(tabella).hasMatch()) {
        gfTraccia(TracciaErrore, QStringLiteral("Errore nel EsisteCampo.\nNome di tabella non valido"), kModulo);
        return false;
    }
    DBConnectionMaster db;
    auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM ") + tabella + QStringLiteral(" WHERE 0=1;"));
    if (!rs->aperto()) {
        gfTraccia(TracciaErrore, QStringLiteral("Errore nel EsisteCampo.\n") + rs->errore(), kModulo);
        return false;
    }
    for (int i = 0; i < rs->numeroCampi(); ++i) {
        if (rs->nomeCampo(i).toUpper() == colonna.toUpper()) {
            gStato().gbModificaStruttura = false;
            break;
        }
    }
    DBConnectionMaster::CloseRecordset(rs);
    return true;
}

bool AggiornaStrutturaArchivio()
{
    gfTraccia(TracciaIngresso, QStringLiteral("AggiornaStrutturaArchivio"), kModulo);
    DBConnectionMaster db;
    if (!db.connesso())
        return false;
    db.ExecuteSqlText(QStringLiteral("ALTER TABLE Stampa_Dettaglio ADD COLUMN MessaggioIndiceMinimo VARCHAR(60);"));
    db.ExecuteSqlText(QStringLiteral("ALTER TABLE Stampa_Dettaglio ADD COLUMN MessaggioIndiceMassimo VARCHAR(60);"));
    gfPausa(2000);
    return true;
}
