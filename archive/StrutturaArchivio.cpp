#include "archive/StrutturaArchivio.h"

#include "comune/Presentatore.h"
#include "comune/StatoProcesso.h"
#include "comune/Traccia.h"
#include "archive/ConnectionManager.h"
#include "archive/DBConnectionMaster.h"
#include "archive/DatiRiferimento.h"
#include "archive/DialettoArchivio.h"
#include "archive/Schema.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVector>

namespace {
const QString kModulo = QStringLiteral("StrutturaArchivio");

// Tables that archives of earlier versions lack, created by the upgrade from the schema's
// own statements, so that an upgraded archive and a new one are alike.
const QStringList kTabelleAggiunte{QStringLiteral("Pratica"), QStringLiteral("PraticaMovimento"),
                                   QStringLiteral("Stampa_Pratica"), QStringLiteral("Stampa_PraticaRiga")};

QStringList tabelleMancanti(const DBConnectionMaster& db)
{
    const QStringList presenti = db.database().tables();
    QStringList mancanti;
    for (const QString& t : kTabelleAggiunte)
        if (!presenti.contains(t, Qt::CaseInsensitive))
            mancanti << t;
    return mancanti;
}

// Columns added to tables that older archives already have: print tables, whose rows are
// rewritten at every print, and columns of saved case files whose empty value or default
// is what those files always meant (a money debt), so that no old row needs rewriting.
struct ColonnaAggiunta {
    QString tabella, colonna, tipo;
};
const QVector<ColonnaAggiunta> kColonneAggiunte{
    {QStringLiteral("Stampa_Interessi"), QStringLiteral("CoefficienteDiRaccordo"), QStringLiteral("DOUBLE PRECISION")},
    {QStringLiteral("Stampa_PraticaRiga"), QStringLiteral("Raccordo"), QStringLiteral("DOUBLE PRECISION")},
    {QStringLiteral("Stampa_PraticaRiga"), QStringLiteral("BaseDal"), QStringLiteral("VARCHAR(30)")},
    {QStringLiteral("Stampa_PraticaRiga"), QStringLiteral("BaseAl"), QStringLiteral("VARCHAR(30)")},
    {QStringLiteral("Pratica"), QStringLiteral("Natura"), QStringLiteral("SMALLINT NOT NULL DEFAULT 0")},
    {QStringLiteral("Pratica"), QStringLiteral("DipendentePubblico"), QStringLiteral("BOOLEAN NOT NULL DEFAULT 0")},
    {QStringLiteral("Pratica"), QStringLiteral("DannoImporto"), QStringLiteral("DOUBLE PRECISION")},
    {QStringLiteral("Pratica"), QStringLiteral("DannoValoriAl"), QStringLiteral("DATE")},
    {QStringLiteral("Pratica"), QStringLiteral("DannoDataFatto"), QStringLiteral("DATE")},
    {QStringLiteral("Pratica"), QStringLiteral("InteressiValore"), QStringLiteral("SMALLINT NOT NULL DEFAULT 0")},
    {QStringLiteral("Pratica"), QStringLiteral("Sentenza"), QStringLiteral("DATE")},
    // Marks the rate type of the government bonds' yields; the column comes with that type's
    // row (below), the only row the upgrade writes.
    {QStringLiteral("TassoInteresse"), QStringLiteral("RendimentoTitoliStato"), QStringLiteral("BOOLEAN NOT NULL DEFAULT 0")}};

// The empty rate type of the yields, as a new archive has it.
bool aggiungiTipoRendimenti(QSqlQuery& q)
{
    if (!q.prepare(QStringLiteral("INSERT INTO TassoInteresse (Descrizione, Automatico, TassoLegale, PrimeRate, TassoSconto, "
                                  "TassoFisso, InteressiMoratori, IsNascondiTasso, RendimentoTitoliStato) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")))
        return false;
    q.addBindValue(DescrizioniTassi::kRendimentiTitoli);
    for (int i = 0; i < 7; ++i)
        q.addBindValue(false);
    q.addBindValue(true);
    return q.exec();
}

QVector<ColonnaAggiunta> colonneMancanti(const DBConnectionMaster& db)
{
    // The columns as a query returns them: the driver's own catalogue lookup misses the
    // tables of a PostgreSQL archive when their names are not in lower case.
    const QStringList presenti = db.database().tables();
    QVector<ColonnaAggiunta> mancanti;
    QSqlQuery q(db.database());
    for (const ColonnaAggiunta& c : kColonneAggiunte) {
        if (!presenti.contains(c.tabella, Qt::CaseInsensitive)
            || !q.exec(QStringLiteral("SELECT * FROM %1 WHERE 0 = 1").arg(c.tabella)))
            continue;
        if (!q.record().contains(c.colonna))
            mancanti << c;
    }
    return mancanti;
}

// The schema's statements that create these tables or their indexes.
QStringList istruzioniPer(const QStringList& tabelle)
{
    static const QRegularExpression creazione(
        QStringLiteral("^CREATE\\s+(?:UNIQUE\\s+)?(TABLE|INDEX)\\s+(\\w+)(?:\\s+ON\\s+(\\w+))?"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList istruzioni;
    for (const QString& sql : gfIstruzioniSchema()) {
        const auto m = creazione.match(sql);
        if (!m.hasMatch())
            continue;
        const QString tabella = m.captured(1).compare(QLatin1String("TABLE"), Qt::CaseInsensitive) == 0 ? m.captured(2) : m.captured(3);
        if (tabelle.contains(tabella, Qt::CaseInsensitive))
            istruzioni << sql;
    }
    return istruzioni;
}
}  // namespace

bool CotrollaModificaStruttura()
{
    gfTraccia(TracciaIngresso, QStringLiteral("CotrollaModificaStruttura"), kModulo);
    if (!EsisteCampoStampa(QStringLiteral("Stampa_Dettaglio"), QStringLiteral("MessaggioIndiceMinimo")))
        return false;
    if (!gStato().gbModificaStruttura) {
        DBConnectionMaster db;
        gStato().gbModificaStruttura = !tabelleMancanti(db).isEmpty() || !colonneMancanti(db).isEmpty();
    }
    return true;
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

QStringList gfMancanzeStruttura()
{
    DBConnectionMaster db;
    QStringList mancanze;
    const QSqlRecord dettaglio = db.database().record(QStringLiteral("Stampa_Dettaglio"));
    if (!dettaglio.isEmpty() && !dettaglio.contains(QStringLiteral("MessaggioIndiceMinimo")))
        mancanze << QStringLiteral("le colonne MessaggioIndiceMinimo e MessaggioIndiceMassimo di Stampa_Dettaglio");
    if (const QStringList tabelle = tabelleMancanti(db); !tabelle.isEmpty())
        mancanze << QStringLiteral("le tabelle delle pratiche (%1)").arg(tabelle.join(QStringLiteral(", ")));
    for (const ColonnaAggiunta& c : colonneMancanti(db))
        mancanze << QStringLiteral("la colonna %1 di %2").arg(c.colonna, c.tabella);
    return mancanze;
}

bool AggiornaStrutturaArchivio()
{
    gfTraccia(TracciaIngresso, QStringLiteral("AggiornaStrutturaArchivio"), kModulo);
    // Whether the archive's rights refused the upgrade is told after it (gfAvvisoStrutturaNonAggiornata).
    ConnectionManager::istanza().segnaModifica(false);
    DBConnectionMaster db;
    if (!db.connesso())
        return false;
    db.ExecuteSqlText(QStringLiteral("ALTER TABLE Stampa_Dettaglio ADD COLUMN MessaggioIndiceMinimo VARCHAR(60);"));
    db.ExecuteSqlText(QStringLiteral("ALTER TABLE Stampa_Dettaglio ADD COLUMN MessaggioIndiceMassimo VARCHAR(60);"));
    // The new tables and columns all at once or none: the user's data is never touched.
    const QStringList mancanti = tabelleMancanti(db);
    const QVector<ColonnaAggiunta> colonne = colonneMancanti(db);
    if (!mancanti.isEmpty() || !colonne.isEmpty()) {
        TransazioneGuard transazione(db);
        if (!transazione.iniziata())
            return false;
        QStringList istruzioni = istruzioniPer(mancanti);
        bool conRendimenti = false;
        for (const ColonnaAggiunta& c : colonne) {
            istruzioni << QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(c.tabella, c.colonna, c.tipo);
            conRendimenti = conRendimenti || c.colonna == QLatin1String("RendimentoTitoliStato");
        }
        QSqlQuery q(db.database());
        const auto fallita = [&] {
            ConnectionManager::istanza().segnaModifica(false, gfScritturaNegata(q.lastError()));
            gfTraccia(TracciaErrore, QStringLiteral("AggiornaStrutturaArchivio\n") + q.lastError().text(), kModulo);
            return false;
        };
        for (const QString& sql : istruzioni)
            if (!q.exec(gfIstruzioneSchemaPer(db.database(), sql)))
                return fallita();
        if (conRendimenti && !aggiungiTipoRendimenti(q))
            return fallita();
        q.finish();
        if (!transazione.conferma())
            return false;
    }
    gfPausa(2000);
    return true;
}

bool gfArchivioIntegro(QString& motivo)
{
    motivo.clear();
    DBConnectionMaster db;
    if (!db.connesso() || gfArchivioPostgres(db.database()))
        return true;
    gfTraccia(TracciaIngresso, QStringLiteral("gfArchivioIntegro"), kModulo);
    // quick_check reads every page and checks its structure without matching the indices
    // against their tables, which would cost several times as much; a sound file answers "ok".
    QSqlQuery q(db.database());
    if (!q.exec(QStringLiteral("PRAGMA quick_check(5)"))) {
        // Held by a writer the file cannot be read now: that says nothing of its state.
        if (gfBloccatoDaAltri(q.lastError()))
            return true;
        motivo = q.lastError().databaseText().isEmpty() ? q.lastError().text() : q.lastError().databaseText();
        gfTraccia(TracciaErrore, QStringLiteral("Controllo di integrità non eseguito: ") + motivo, kModulo);
        return false;
    }
    QStringList riscontri;
    while (q.next())
        riscontri << q.value(0).toString();
    if (riscontri == QStringList{QStringLiteral("ok")})
        return true;
    motivo = riscontri.isEmpty() ? QStringLiteral("nessuna risposta dal controllo") : riscontri.join(QStringLiteral("; "));
    gfTraccia(TracciaErrore, QStringLiteral("Archivio danneggiato: ") + motivo, kModulo);
    return false;
}
