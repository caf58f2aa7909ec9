/*
 * Reads and writes the archive for the reference-data classes built on it. An edit loads its row
 * through leggiRigaDaModificare, which keeps a copy in rigaLetta_; scriviRiga later compares that
 * copy with the stored row, writes the fields that differ and takes a new copy. Failures end in
 * impostaErrore, and the error state then stays until azzeraErrore is called, which no method here
 * does by itself. The print fills take another road: they read through db() and write through a
 * connection of their own.
 */
#include "records/RecordRiferimento.h"

#include "comune/Messaggi.h"
#include "comune/Presentatore.h"
#include "comune/Traccia.h"
#include "archive/CampiDB.h"
#include "archive/ConnectionManager.h"
#include "archive/TabelleDiStampa.h"

RecordRiferimento::RecordRiferimento(QString modulo) : modulo_(std::move(modulo)) {}

RecordRiferimento::~RecordRiferimento() = default;

// The same object serves every call, so the transaction that scriviRiga begins on it also covers
// the row opened through it by apriRigaDaScrivere.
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
    // An empty result leaves the error state as it was. The caller can tell it from a failure only
    // by Errore(), and only if the state was cleared beforehand.
    if (rs->RecordCount() == 0)
        return nullptr;
    return rs;
}

bool RecordRiferimento::valoreGiaUsato(QString sql, QVariantList parametri, bool escludiRiga,
                                       const QString& colonnaChiave, const QVariant& id,
                                       const AvvisoDuplicato& avviso, const QString& testoTraccia)
{
    // The exclusion is joined to the end of the text, so `sql` must end in its WHERE condition,
    // with no ORDER BY after it. AND binds tighter than OR: alternatives in that condition need
    // brackets. The key is bound last, to match the last placeholder.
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

std::unique_ptr<Recordset> RecordRiferimento::leggiRigaDaModificare(const QString& sql, const QVariant& id,
                                                                    const QString& testoTraccia)
{
    // Dropped before the reading, so that a failed or empty one does not leave the copy of an
    // earlier row behind.
    rigaLetta_.reset();
    auto rs = leggiRighe(sql, {id}, testoTraccia);
    if (rs)
        ricordaRigaLetta(*rs, id);
    return rs;
}

void RecordRiferimento::ricordaRigaLetta(Recordset& rs, const QVariant& id)
{
    RigaLetta riga{id, {}};
    // Names are stored in capitals because cambiataDopoLaLettura looks them up in capitals,
    // whatever the case used in the list of fields to write.
    for (int i = 0; i < rs.numeroCampi(); ++i)
        riga.valori.insert(rs.nomeCampo(i).toUpper(), rs.Fields(i).valore());
    rigaLetta_ = std::move(riga);
}

// Only the columns about to be written are compared: a change made elsewhere to another column of
// the row does not stop the save. Needs rigaLetta_ to be set, which scriviRiga makes sure of
// before it asks for the check.
bool RecordRiferimento::cambiataDopoLaLettura(Recordset& rs, const QVector<CampoDaScrivere>& campi) const
{
    // Both sides come through the same reading, so equal values compare equal whatever the
    // archive stores.
    for (const CampoDaScrivere& campo : campi)
        if (rs.Fields(campo.nome).valore() != rigaLetta_->valori.value(campo.nome.toUpper()))
            return true;
    return false;
}

void RecordRiferimento::conflittoConAltraPostazione(const QString& testoTraccia)
{
    ConnectionManager::istanza().segnaModifica(true);
    erroreTrappato(kErroreConflitto, QStringLiteral("Il record è stato modificato o cancellato da un'altra postazione."),
                   testoTraccia);
}

// Takes one of three ways. A new row, or one with no copy in rigaLetta_, is written without
// comparison. A row read for editing is compared and written inside the transaction already in
// progress, if there is one, or else inside one begun and confirmed here.
std::unique_ptr<Recordset> RecordRiferimento::scriviRiga(const QString& sql, const QVariant& id, bool nuovo,
                                                         const QVector<CampoDaScrivere>& campi,
                                                         const QString& testoTraccia, bool& scritto)
{
    scritto = false;
    // The copy counts only for its own row: after reading id 7, a save of id 9 is not compared
    // with anything.
    const bool controllaLettura = !nuovo && rigaLetta_ && rigaLetta_->id == id;
    if (!controllaLettura)
        return scriviRigaAperta(apriRigaDaScrivere(sql, id, nuovo, false, testoTraccia), campi, false, testoTraccia,
                                scritto);
    // This transaction belongs to whoever began it, so it is neither confirmed nor ended here.
    if (ConnectionManager::istanza().transazioneInCorso()) {
        auto rs = scriviRigaAperta(apriRigaDaScrivere(sql, id, false, true, testoTraccia), campi, true, testoTraccia,
                                   scritto);
        if (rs)
            rileggiRigaScritta(sql, id);
        return rs;
    }

    // Read, compared and written in one transaction: on SQLite it holds the write lock from
    // the reading on, so that no other program writes the row in between; on PostgreSQL the
    // update itself checks the values it replaces.
    TransazioneGuard transazione(db());
    if (!transazione.iniziata()) {
        erroreTrappato(kErroreArchivio,
                       db().archivioInUso() ? gfTestoArchivioInUso() : QStringLiteral("Impossibile iniziare la scrittura."),
                       testoTraccia);
        return nullptr;
    }
    auto rs = scriviRigaAperta(apriRigaDaScrivere(sql, id, false, true, testoTraccia), campi, true, testoTraccia,
                               scritto);
    // The guard goes out of scope without conferma, so nothing of this attempt is confirmed. The
    // error state was set by the step that failed.
    if (!rs)
        return nullptr;
    if (!transazione.conferma()) {
        // scriviRigaAperta may have set it to true, but without the confirmation no change has
        // reached the archive.
        scritto = false;
        if (db().inConflitto())
            conflittoConAltraPostazione(testoTraccia);
        else
            erroreTrappato(kErroreArchivio, QStringLiteral("Impossibile confermare la scrittura."), testoTraccia);
        return nullptr;
    }
    rileggiRigaScritta(sql, id);
    return rs;
}

// A failed rereading sets no error, because the row itself has been written. It only drops the
// copy, and the next save of that row then goes without comparison.
void RecordRiferimento::rileggiRigaScritta(const QString& sql, const QVariant& id)
{
    // A second save from the same window compares with what the archive holds now, as read
    // back (a value may come back other than it was sent).
    auto rs = db().OpenRecordset(sql, {id});
    if (rs->aperto() && rs->RecordCount() > 0)
        ricordaRigaLetta(*rs, id);
    else
        rigaLetta_.reset();
}

std::unique_ptr<Recordset> RecordRiferimento::scriviRigaAperta(std::unique_ptr<Recordset> rs,
                                                               const QVector<CampoDaScrivere>& campi,
                                                               bool controllaLettura, const QString& testoTraccia,
                                                               bool& scritto)
{
    // Accepts the null of a failed apriRigaDaScrivere, so that the two calls can be nested; the
    // error state is already set by then.
    if (!rs)
        return nullptr;
    // Has to come before the loop below, which changes the very fields being compared.
    if (controllaLettura && cambiataDopoLaLettura(*rs, campi)) {
        conflittoConAltraPostazione(testoTraccia);
        return nullptr;
    }
    // The |= evaluates gfAggiornaCampo for each field even once `scritto` is true; a short-circuit
    // || would leave out the fields after the first changed one.
    for (const CampoDaScrivere& campo : campi)
        scritto |= gfAggiornaCampo(rs->Fields(campo.nome), campo.valore);
    if (!memorizzaRiga(*rs, scritto, testoTraccia))
        return nullptr;
    return rs;
}

std::unique_ptr<Recordset> RecordRiferimento::apriRigaDaScrivere(const QString& sql, const QVariant& id, bool nuovo,
                                                                 bool controllaLettura, const QString& testoTraccia)
{
    auto rs = db().OpenRecordset(sql, {id});
    if (!rs->aperto()) {
        erroreTrappato(kErroreArchivio, rs->errore(), testoTraccia);
        return nullptr;
    }
    // For a new row the selection only supplies the columns, so its number of rows is not looked
    // at.
    if (nuovo) {
        rs->AddNew();
    } else if (rs->RecordCount() == 0) {
        // Read for editing and gone since: another desk deleted it.
        if (controllaLettura)
            conflittoConAltraPostazione(testoTraccia);
        else
            erroreTrappato(kErroreNessunRecord, QStringLiteral("Il record da aggiornare non esiste."), testoTraccia);
        return nullptr;
    }
    return rs;
}

bool RecordRiferimento::memorizzaRiga(Recordset& rs, bool scritto, const QString& testoTraccia)
{
    // With no field changed there is nothing to store and the call succeeds. This holds for a new
    // row as well, which is then not inserted.
    if (!scritto)
        return true;
    if (rs.Update())
        return true;
    const QString motivo = rs.errore();
    rs.CancelUpdate();
    erroreTrappato(rs.inConflitto() ? kErroreConflitto : kErroreArchivio, motivo, testoTraccia);
    return false;
}

bool RecordRiferimento::riempiTabellaStampa(const QString& tabella, const QString& colonne, const QString& select,
                                            const QVariantList& parametri, const QString& testoErrore)
{
    const auto fallito = [&] {
        gfTraccia(TracciaErrore, testoErrore, modulo_);
        impostaErrore(kErroreStampa, testoErrore);
        return false;
    };
    // The rows are read through db() and written through this second connection, so the
    // transaction below covers only the print side.
    DBConnectionMaster stampa{DBConnectionMaster::TabelleDiStampa{}};
    // Old rows left in place would be printed again with the new ones.
    if (!stampa.ExecuteSqlText(QStringLiteral("DELETE FROM ") + tabella))
        return fallito();
    // False without an error state: the table has been emptied and there is nothing to copy. A
    // copy of zero rows ends the same way, so callers separate "nothing to print" from a failure
    // by Errore().
    if (select.isEmpty())
        return false;
    QStringList nomi;
    // Trimmed because a list such as "Anno, Mese" splits into "Anno" and " Mese".
    for (const QString& c : colonne.split(QLatin1Char(',')))
        nomi << c.trimmed();
    // The DELETE above has already run outside this transaction, so a failed copy does not bring
    // the old rows back.
    TransazioneGuard transazione(stampa);
    const int copiate = gfCopiaInStampa(db(), select, parametri, stampa, tabella, nomi);
    if (copiate < 0 || !transazione.conferma())
        return fallito();
    return copiate > 0;
}

bool RecordRiferimento::riempiTabellaStampaSerie(const QString& tabella, const QString& colonne,
                                                 const QString& ordine, int32_t idIndiceTipologia,
                                                 const QString& testoErrore)
{
    // The flag column is itself the whole condition: series 1 of IndicePercentuale gives "... FROM
    // IndicePercentuale WHERE CostoVita ORDER BY ...", copied into Stampa_IndicePercentuale.
    // Table, columns and order are joined as text, since names cannot be bound, and must therefore
    // be names fixed in the code.
    const QString serie = colonnaSerie(idIndiceTipologia);
    const QString select = serie.isEmpty()
        ? QString()
        : QStringLiteral("SELECT ") + colonne + QStringLiteral(" FROM ") + tabella + QStringLiteral(" WHERE ") + serie +
            QStringLiteral(" ORDER BY ") + ordine;
    return riempiTabellaStampa(QStringLiteral("Stampa_") + tabella, colonne, select, {}, testoErrore);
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
