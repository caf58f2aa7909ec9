/*
 * Keeps case files in two tables, a heading row in Pratica and numbered rows in PraticaMovimento,
 * turning choices into integer codes, exact numbers into doubles and unset dates into NULL on the
 * way in, and back on the way out. Reading and writing each open their own connection; saving and
 * deleting also run under a TransazioneGuard whose conferma is the last database step, so an
 * earlier return leaves the transaction unconfirmed. Duplicating has no SQL of its own: it reads a
 * file, clears its id and saves it. Database failures go through fallito, which splits the user's
 * message from the technical detail.
 */
#include "dati/ArchivioPratiche.h"

#include "comune/Helpers.h"
#include "comune/Messaggi.h"
#include "comune/Traccia.h"
#include "archive/DBConnectionMaster.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString kModulo = QStringLiteral("ArchivioPratiche");

// Codes of the stored choices (columns Tasso, Imputazione and Tipo).
int codiceTasso(SceltaTassoPratica s)
{
    // These numbers sit in rows already saved, so an existing one can't be reassigned; a new
    // choice needs a new number here and an entry at that position in sceltaTasso.
    switch (s) {
    case SceltaTassoPratica::Legale: return 0;
    case SceltaTassoPratica::Moratori: return 1;
    case SceltaTassoPratica::MoratoriFino2012: return 2;
    case SceltaTassoPratica::TipoArchivio: return 3;
    case SceltaTassoPratica::Fisso: return 4;
    }
    // Reached only when s holds none of the listed values; it then gets the code of Legale.
    return 0;
}

// The inverse of codiceTasso: the position in the table is the code, so the order of the entries
// and the bound 4 must follow that switch. Code 3 gives TipoArchivio, while -1 or 5 returns false
// and leaves s as it was, and leggi then refuses the case file instead of assuming a rate.
bool sceltaTasso(int codice, SceltaTassoPratica& s)
{
    static const SceltaTassoPratica scelte[] = {SceltaTassoPratica::Legale, SceltaTassoPratica::Moratori,
                                                SceltaTassoPratica::MoratoriFino2012, SceltaTassoPratica::TipoArchivio,
                                                SceltaTassoPratica::Fisso};
    if (codice < 0 || codice > 4)
        return false;
    s = scelte[codice];
    return true;
}

// Column Natura: 0 a money debt (every case file saved before natures existed), 1 labour
// credits, 2 a debt of value.
int codiceNatura(NaturaPratica n)
{
    return n == NaturaPratica::Lavoro ? 1 : n == NaturaPratica::Valore ? 2 : 0;
}

// The inverse of codiceNatura, with the same rule on order and bound. A NULL column reads as 0
// through toInt and so becomes Denaro.
bool naturaSalvata(int codice, NaturaPratica& n)
{
    static const NaturaPratica nature[] = {NaturaPratica::Denaro, NaturaPratica::Lavoro, NaturaPratica::Valore};
    if (codice < 0 || codice > 2)
        return false;
    n = nature[codice];
    return true;
}

// An unset date is bound as a NULL that still carries the date type.
QVariant dataONull(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

// The user sees only `cosa`; `dettaglio` goes to the trace. The result is always false, so a
// caller can report and leave with a single return.
bool fallito(const QString& cosa, const QString& dettaglio, QString& errore)
{
    errore = cosa;
    gfTraccia(TracciaErrore, cosa + QLatin1Char('\n') + dettaglio, kModulo);
    return false;
}

// A transaction that could not start: another program holds the archive, or it fails.
bool nonIniziata(const DBConnectionMaster& db, const QString& cosa, QString& errore)
{
    return fallito(db.archivioInUso() ? gfTestoArchivioInUso() : cosa, db.database().lastError().text(), errore);
}

// Inserts the movements one by one and stops at the first failure, leaving the rows already
// inserted for the caller's transaction to undo. It doesn't remove earlier rows of the same file:
// salva does that first when it replaces one.
bool scriviMovimenti(DBConnectionMaster& db, int32_t id, const QVector<MovimentoPratica>& movimenti, QString& dettaglio)
{
    QSqlQuery q = db.Prepara(QStringLiteral(
        "INSERT INTO PraticaMovimento (ID_Pratica, Ordine, DataMovimento, Tipo, Importo, Descrizione) VALUES (?, ?, ?, ?, ?, ?)"));
    for (int i = 0; i < movimenti.size(); ++i) {
        const MovimentoPratica& m = movimenti[i];
        // Values are bound by position, so these calls must keep the order of the column list
        // above; after each exec the binding starts again from the first placeholder.
        q.addBindValue(id);
        // Numbered from 1 in list order. The reading query sorts by this column, so two movements
        // on the same date keep their sequence.
        q.addBindValue(i + 1);
        q.addBindValue(m.data);
        q.addBindValue(m.tipo == TipoMovimento::Credito ? 0 : 1);
        q.addBindValue(gfEsattoInDouble(m.importo));
        q.addBindValue(m.descrizione);
        if (!q.exec()) {
            dettaglio = q.lastError().text();
            return false;
        }
    }
    return true;
}

}  // namespace

bool ArchivioPratiche::elenco(QVector<VocePratica>& voci, QString& errore)
{
    DBConnectionMaster db;
    // The count is a subquery, so a case file without movements is still listed, with 0. The id
    // breaks ties between equal names and keeps their order stable.
    QSqlQuery q = db.Prepara(QStringLiteral(
        "SELECT p.ID_Pratica, p.Nome, p.CalcoloAl, (SELECT COUNT(*) FROM PraticaMovimento m WHERE m.ID_Pratica = p.ID_Pratica) "
        "FROM Pratica p ORDER BY p.Nome, p.ID_Pratica"));
    if (!q.exec())
        return fallito(QStringLiteral("Impossibile leggere l'elenco delle pratiche dall'archivio."), q.lastError().text(), errore);
    // Emptied only once the query has succeeded, so a failed query leaves the caller's previous
    // list in place.
    voci.clear();
    while (q.next())
        voci.push_back({q.value(0).toInt(), q.value(1).toString(), gfNormalizzaData(q.value(2)), q.value(3).toInt()});
    return true;
}

bool ArchivioPratiche::leggi(int32_t id, PraticaSalvata& letta, QString& errore)
{
    const QString nonLeggibile = QStringLiteral("Impossibile leggere la pratica dall'archivio.");
    DBConnectionMaster db;
    // The fields are read below by their position in this list, from 0 for Nome to 16 for
    // Sentenza; a column added in the middle shifts every later index.
    QSqlQuery q = db.Prepara(QStringLiteral(
        "SELECT Nome, Note, Tasso, ID_TassoInteresse, DescrizioneTipo, TassoFisso, DomandaGiudiziale, Imputazione, CalcoloAl, "
        "AnniBisestili366, Natura, DipendentePubblico, DannoImporto, DannoValoriAl, DannoDataFatto, InteressiValore, Sentenza "
        "FROM Pratica WHERE ID_Pratica = ?"));
    q.addBindValue(id);
    if (!q.exec())
        return fallito(nonLeggibile, q.lastError().text(), errore);
    if (!q.next())
        return fallito(QStringLiteral("La pratica non è più presente in archivio."), QString::number(id), errore);
    // Filled apart and copied to `letta` only at the end, so a failure halfway never hands back a
    // partly read file.
    PraticaSalvata p;
    p.pratica.id = id;
    p.pratica.nome = q.value(0).toString();
    p.pratica.note = q.value(1).toString();
    if (!sceltaTasso(q.value(2).toInt(), p.pratica.tasso))
        return fallito(nonLeggibile, QStringLiteral("Tasso ") + q.value(2).toString(), errore);
    // Salva writes NULL here and in DescrizioneTipo unless the rate is TipoArchivio; they come
    // back as 0 and an empty text.
    p.pratica.idTassoInteresse = q.value(3).toInt();
    p.pratica.descrizioneTipo = q.value(4).toString();
    p.pratica.tassoFisso = gfEsattoDaDouble(q.value(5).toDouble());
    p.pratica.domandaGiudiziale = gfNormalizzaData(q.value(6));
    // Only 1 means CapitalePrima and every other value falls back to InteressiPrima, unlike Tasso
    // and Natura, where an unknown code stops the reading.
    p.pratica.imputazione = q.value(7).toInt() == 1 ? ImputazionePagamenti::CapitalePrima : ImputazionePagamenti::InteressiPrima;
    p.pratica.calcoloAl = gfNormalizzaData(q.value(8));
    p.anniBisestili366 = q.value(9).toBool();
    if (!naturaSalvata(q.value(10).toInt(), p.pratica.natura))
        return fallito(nonLeggibile, QStringLiteral("Natura ") + q.value(10).toString(), errore);
    p.pratica.dipendentePubblico = q.value(11).toBool();
    // The amount is NULL for the natures that have no damage, and becomes an exact zero.
    p.pratica.danno.importo = q.value(12).isNull() ? Esatto(0) : gfEsattoDaDouble(q.value(12).toDouble());
    p.pratica.danno.valoriAl = gfNormalizzaData(q.value(13));
    p.pratica.danno.dataFatto = gfNormalizzaData(q.value(14));
    p.pratica.periodicita = q.value(15).toInt() == 1 ? PeriodicitaValore::Mensile : PeriodicitaValore::Annuale;
    p.pratica.sentenza = gfNormalizzaData(q.value(16));

    QSqlQuery m = db.Prepara(QStringLiteral(
        "SELECT DataMovimento, Tipo, Importo, Descrizione FROM PraticaMovimento WHERE ID_Pratica = ? ORDER BY Ordine"));
    m.addBindValue(id);
    if (!m.exec())
        return fallito(nonLeggibile, m.lastError().text(), errore);
    while (m.next())
        p.pratica.movimenti.push_back({gfNormalizzaData(m.value(0)),
                                       m.value(1).toInt() == 0 ? TipoMovimento::Credito : TipoMovimento::Acconto,
                                       gfEsattoDaDouble(m.value(2).toDouble()), m.value(3).toString()});
    letta = p;
    return true;
}

bool ArchivioPratiche::salva(PraticaSalvata& salvata, QString& errore)
{
    const QString nonSalvata = QStringLiteral("Impossibile salvare la pratica: l'archivio non è stato modificato.");
    Pratica& p = salvata.pratica;
    if (p.nome.trimmed().isEmpty()) {
        errore = QStringLiteral("Inserire il nome della pratica.");
        return false;
    }
    // The input is checked before the archive is opened, so a refused file costs no transaction.
    // The message counts from 1: index 0 is reported as movement 1.
    for (int i = 0; i < p.movimenti.size(); ++i)
        if (!p.movimenti[i].data.isValid()) {
            errore = QStringLiteral("Movimento n. %1: data non valida.").arg(i + 1);
            return false;
        }

    DBConnectionMaster db;
    // Declared after the connection, so it is destroyed first, while the connection still exists.
    TransazioneGuard transazione(db);
    if (!transazione.iniziata())
        return nonIniziata(db, nonSalvata, errore);

    const bool valore = p.natura == NaturaPratica::Valore;
    // One list serves both statements, so its 17 values must follow the column order of the INSERT
    // and of the UPDATE alike. Fields the chosen rate doesn't use are stored as NULL: with Fisso,
    // an id and a description left over from an earlier choice are dropped and only TassoFisso is
    // written.
    const QVariantList valori{p.nome.trimmed(),
                              p.note,
                              codiceTasso(p.tasso),
                              p.tasso == SceltaTassoPratica::TipoArchivio ? QVariant(p.idTassoInteresse)
                                                                          : QVariant(QMetaType(QMetaType::Int)),
                              p.tasso == SceltaTassoPratica::TipoArchivio ? QVariant(p.descrizioneTipo)
                                                                          : QVariant(QMetaType(QMetaType::QString)),
                              p.tasso == SceltaTassoPratica::Fisso ? QVariant(gfEsattoInDouble(p.tassoFisso))
                                                                   : QVariant(QMetaType(QMetaType::Double)),
                              dataONull(p.domandaGiudiziale),
                              p.imputazione == ImputazionePagamenti::CapitalePrima ? 1 : 0,
                              dataONull(p.calcoloAl),
                              salvata.anniBisestili366,
                              codiceNatura(p.natura),
                              p.natura == NaturaPratica::Lavoro && p.dipendentePubblico,
                              // What belongs to another nature is not kept.
                              valore ? QVariant(gfEsattoInDouble(p.danno.importo)) : QVariant(QMetaType(QMetaType::Double)),
                              dataONull(valore ? p.danno.valoriAl : QDate()),
                              dataONull(valore ? p.danno.dataFatto : QDate()),
                              valore && p.periodicita == PeriodicitaValore::Mensile ? 1 : 0,
                              dataONull(valore ? p.sentenza : QDate())};
    int32_t id = p.id;
    if (id == 0) {
        if (!db.ExecuteSqlText(QStringLiteral("INSERT INTO Pratica (Nome, Note, Tasso, ID_TassoInteresse, DescrizioneTipo, "
                                              "TassoFisso, DomandaGiudiziale, Imputazione, CalcoloAl, AnniBisestili366, "
                                              "Natura, DipendentePubblico, DannoImporto, DannoValoriAl, DannoDataFatto, "
                                              "InteressiValore, Sentenza) "
                                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                               valori))
            return fallito(nonSalvata, db.database().lastError().text(), errore);
        // The new row's id is taken as the highest in the table, which holds as long as ids grow
        // with each insert. It is read inside the same transaction, before the movements that need
        // it.
        QSqlQuery ultimo = db.Prepara(QStringLiteral("SELECT MAX(ID_Pratica) FROM Pratica"));
        if (!ultimo.exec() || !ultimo.next())
            return fallito(nonSalvata, ultimo.lastError().text(), errore);
        id = ultimo.value(0).toInt();
    } else {
        if (!db.ExecuteSqlText(QStringLiteral("UPDATE Pratica SET Nome = ?, Note = ?, Tasso = ?, ID_TassoInteresse = ?, "
                                              "DescrizioneTipo = ?, TassoFisso = ?, DomandaGiudiziale = ?, Imputazione = ?, "
                                              "CalcoloAl = ?, AnniBisestili366 = ?, Natura = ?, DipendentePubblico = ?, "
                                              "DannoImporto = ?, DannoValoriAl = ?, DannoDataFatto = ?, InteressiValore = ?, "
                                              "Sentenza = ? WHERE ID_Pratica = ?"),
                               valori + QVariantList{id}))
            return fallito(nonSalvata, db.database().lastError().text(), errore);
        // An UPDATE that matches no row is not an SQL error, so the count is what reveals a file
        // deleted in the meantime. Leaving here also avoids writing movements without a heading.
        if (db.RecordAggiornati() != 1)
            return fallito(QStringLiteral("La pratica non è più presente in archivio: salvarla come nuova."), QString(), errore);
        // The movements are replaced as a whole, so removed, changed or reordered ones need no
        // comparison with the saved rows.
        if (!db.ExecuteSqlText(QStringLiteral("DELETE FROM PraticaMovimento WHERE ID_Pratica = ?"), {id}))
            return fallito(nonSalvata, db.database().lastError().text(), errore);
    }
    QString dettaglio;
    if (!scriviMovimenti(db, id, p.movimenti, dettaglio))
        return fallito(nonSalvata, dettaglio, errore);
    if (!transazione.conferma())
        return fallito(nonSalvata, db.database().lastError().text(), errore);
    // Set only after the transaction is confirmed: a new file whose save failed keeps id 0, and
    // trying again inserts it instead of updating a row that doesn't exist.
    p.id = id;
    return true;
}

bool ArchivioPratiche::duplica(int32_t id, const QString& nuovoNome, int32_t& nuovoId, QString& errore)
{
    PraticaSalvata copia;
    if (!leggi(id, copia, errore))
        return false;
    // Id 0 makes salva insert a new row instead of replacing the original. A blank new name is
    // refused there too, and `nuovoId` is then left untouched.
    copia.pratica.id = 0;
    copia.pratica.nome = nuovoNome;
    if (!salva(copia, errore))
        return false;
    nuovoId = copia.pratica.id;
    return true;
}

bool ArchivioPratiche::elimina(int32_t id, QString& errore)
{
    const QString nonEliminata = QStringLiteral("Impossibile eliminare la pratica: l'archivio non è stato modificato.");
    DBConnectionMaster db;
    TransazioneGuard transazione(db);
    if (!transazione.iniziata())
        return nonIniziata(db, nonEliminata, errore);
    // The movements go before the heading they refer to. The number of deleted rows isn't checked,
    // so an id no longer in the archive also ends in success.
    if (!db.ExecuteSqlText(QStringLiteral("DELETE FROM PraticaMovimento WHERE ID_Pratica = ?"), {id})
        || !db.ExecuteSqlText(QStringLiteral("DELETE FROM Pratica WHERE ID_Pratica = ?"), {id}))
        return fallito(nonEliminata, db.database().lastError().text(), errore);
    if (!transazione.conferma())
        return fallito(nonEliminata, db.database().lastError().text(), errore);
    return true;
}
