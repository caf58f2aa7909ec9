/*
 * Runs one query, copies its typed rows into memory and writes edits back one row at a time by
 * key. The constructor reads the table's declared column types first, then the rows, after which
 * reading and moving need no further statement. A Campo edits the row under the cursor and notes
 * the column in `sporche_` and its earlier value in `letti_`; Update turns those notes into an
 * INSERT or UPDATE. The notes belong to the set, not to a row, so Update or CancelUpdate must come
 * before the cursor moves.
 */
#include "archive/Recordset.h"

#include "comune/Helpers.h"
#include "archive/ConnectionManager.h"
#include "archive/DialettoArchivio.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// The tests run in order and the first match decides: "VARCHAR(30)" gives Testo, "SMALLINT" gives
// Intero, "DOUBLE PRECISION" gives Numero. An unlisted type gives Altro, whose values pass through
// unconverted.
TipoCampo tipoDaDichiarazione(const QString& dichiarato)
{
    const QString t = dichiarato.trimmed().toUpper();
    if (t.startsWith(QLatin1String("BOOL")))
        return TipoCampo::Flag;
    if (t.startsWith(QLatin1String("DATE")) || t.startsWith(QLatin1String("TIMESTAMP")))
        return TipoCampo::Data;
    if (t.contains(QLatin1String("CHAR")) || t.startsWith(QLatin1String("TEXT")))
        return TipoCampo::Testo;
    if (t.contains(QLatin1String("INT")))
        return TipoCampo::Intero;
    if (t.startsWith(QLatin1String("DOUBLE")) || t.startsWith(QLatin1String("REAL")) || t.startsWith(QLatin1String("FLOAT")) ||
        t.startsWith(QLatin1String("NUMERIC")) || t.startsWith(QLatin1String("DECIMAL")))
        return TipoCampo::Numero;
    return TipoCampo::Altro;
}

// The table of a "SELECT ... FROM Table [WHERE|ORDER ...]" over a single table.
QString tabellaSingola(const QString& sql)
{
    // After the name only the end, a semicolon, WHERE or ORDER may follow. "SELECT * FROM A JOIN B
    // ON A.x = B.x" therefore yields an empty name, and its set can be read but not updated.
    static const QRegularExpression re(
        QStringLiteral("^\\s*SELECT\\s.+?\\sFROM\\s+([A-Za-z_][A-Za-z0-9_]*)\\s*(?:$|;|\\sWHERE\\s|\\sORDER\\s)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto m = re.match(sql);
    return m.hasMatch() ? m.captured(1) : QString();
}

}  // namespace

Recordset::Recordset(const QSqlDatabase& db, const QString& sql, const QVariantList& parametri) : db_(db)
{
    // Declared types of the table's columns, and its key, when the select is over one table
    // (read first: the query's own rows are read to the end before any other statement).
    QHash<QString, QPair<TipoCampo, bool>> dichiarati;
    const QString tabella = tabellaSingola(sql);
    if (!tabella.isEmpty()) {
        const auto colonne = gfColonneDichiarate(db_, tabella);
        for (auto it = colonne.cbegin(); it != colonne.cend(); ++it)
            dichiarati.insert(it.key(), {tipoDaDichiarazione(it->tipo), it->chiave});
    }

    QSqlQuery q(db_);
    gfLetturaInAvanti(q);
    if (!q.prepare(sql)) {
        errore_ = q.lastError().text();
        return;
    }
    for (const QVariant& p : parametri)
        q.addBindValue(p);
    if (!q.exec()) {
        errore_ = q.lastError().text();
        return;
    }

    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i) {
        Colonna c;
        c.nome = rec.fieldName(i);
        // The declared names are keyed in capitals, hence the conversion. A computed or renamed
        // column is not found there and takes its type from the driver.
        const auto d = dichiarati.constFind(c.nome.toUpper());
        if (d != dichiarati.cend()) {
            c.tipo = d->first;
            if (d->second)
                colonnaChiave_ = i;
        } else {
            switch (rec.field(i).metaType().id()) {
            case QMetaType::Int:
            case QMetaType::LongLong:
                c.tipo = TipoCampo::Intero;
                break;
            case QMetaType::Double:
                c.tipo = TipoCampo::Numero;
                break;
            default:
                c.tipo = TipoCampo::Altro;
            }
        }
        colonne_.push_back(c);
    }
    // Without the key among the selected columns a row cannot be addressed, so the table name
    // stays empty and Update and Delete refuse.
    if (colonnaChiave_ >= 0)
        tabella_ = tabella;

    while (q.next()) {
        QVector<QVariant> riga(colonne_.size());
        for (int i = 0; i < colonne_.size(); ++i)
            riga[i] = convertiLetto(q.value(i), colonne_[i].tipo);
        righe_.push_back(std::move(riga));
    }
    // A query without rows is open too: `pos_` is 0 and both BOF and EOF_ are true.
    aperto_ = true;
}

// A null or an unreadable date becomes an invalid QVariant, so callers have a single empty value
// to test for.
QVariant Recordset::convertiLetto(const QVariant& v, TipoCampo t) const
{
    if (v.isNull())
        return QVariant();
    switch (t) {
    case TipoCampo::Data: {
        const QDate d = gfNormalizzaData(v);
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case TipoCampo::Flag:
        return QVariant(v.toLongLong() != 0);
    case TipoCampo::Intero: {
        bool ok = false;
        const qlonglong n = v.toLongLong(&ok);
        // SQLite may hold text in an integer column; what does not convert is kept as read rather
        // than turned into 0.
        return ok ? QVariant(n) : v;
    }
    case TipoCampo::Numero: {
        bool ok = false;
        const double n = v.toDouble(&ok);
        return ok ? QVariant(n) : v;
    }
    case TipoCampo::Testo:
        return QVariant(v.toString());
    case TipoCampo::Altro:
        break;
    }
    return v;
}

// Numbers are converted without a check here, so text that is not a number is stored as 0. An
// invalid date becomes null.
QVariant Recordset::convertiScritto(const QVariant& v, TipoCampo t) const
{
    if (!v.isValid() || v.isNull())
        return QVariant();
    switch (t) {
    case TipoCampo::Data: {
        const QDate d = gfNormalizzaData(v);
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case TipoCampo::Flag:
        return QVariant(v.toBool());
    case TipoCampo::Intero:
        return QVariant(v.toLongLong());
    case TipoCampo::Numero:
        return QVariant(v.toDouble());
    case TipoCampo::Testo:
        return QVariant(v.toString());
    case TipoCampo::Altro:
        break;
    }
    return v;
}

// The result holds a column index and a pointer to this set: it follows the cursor instead of
// staying on one row, and must not outlive the set. With repeated names the first column wins.
Campo Recordset::Fields(const QString& nome)
{
    for (int i = 0; i < colonne_.size(); ++i)
        if (colonne_[i].nome.compare(nome, Qt::CaseInsensitive) == 0)
            return Campo(this, i);
    return Campo(this, -1);
}

QVariant Recordset::valore(const QString& nome)
{
    return Fields(nome).valore();
}

void Recordset::AddNew()
{
    // The fields start invalid, and Update names only those set afterwards, so the table's
    // defaults fill the others.
    righe_.push_back(QVector<QVariant>(colonne_.size()));
    pos_ = static_cast<int>(righe_.size()) - 1;
    nuova_ = true;
    sporche_.clear();
    letti_.clear();
}

void Recordset::CancelUpdate()
{
    if (nuova_ && pos_ >= 0 && pos_ < righe_.size()) {
        righe_.removeAt(pos_);
        // The last remaining row becomes current: with three stored rows the added one was at 3
        // and the cursor goes to 2. If there were none it goes to -1.
        pos_ = static_cast<int>(righe_.size()) - 1;
    }
    nuova_ = false;
    sporche_.clear();
    letti_.clear();
}

// Builds the statement from the changed columns alone. On failure the changes and the earlier
// values are kept, so the same Update can be tried again.
bool Recordset::Update()
{
    conflitto_ = false;
    if (tabella_.isEmpty() || BOF() || EOF_()) {
        errore_ = QStringLiteral("Record set non aggiornabile.");
        return false;
    }
    QVector<QVariant>& riga = righe_[pos_];
    if (sporche_.isEmpty()) {
        nuova_ = false;
        return true;
    }
    QStringList nomi;
    QVariantList valori;
    for (int c : sporche_) {
        nomi << colonne_[c].nome;
        valori << riga[c];
    }
    // On a shared archive the row must still hold what was read: another desk's change
    // made meanwhile is not overwritten unseen.
    const bool controllaLetti = !nuova_ && gfArchivioPostgres(db_);
    QSqlQuery q(db_);
    QString sql;
    if (nuova_) {
        QStringList segnaposto;
        for (int i = 0; i < nomi.size(); ++i)
            segnaposto << QStringLiteral("?");
        sql = gfInserimentoConChiave(
            db_, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabella_, nomi.join(QLatin1Char(',')), segnaposto.join(QLatin1Char(','))),
            colonne_[colonnaChiave_].nome);
    } else {
        QStringList assegna;
        for (const QString& n : nomi)
            assegna << n + QStringLiteral(" = ?");
        // With A and B changed and key K this gives "UPDATE T SET A = ?,B = ? WHERE K = ?". The
        // values must be bound in that order: new A, new B, key, then on PostgreSQL the earlier A
        // and B.
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(tabella_, assegna.join(QLatin1Char(',')), colonne_[colonnaChiave_].nome);
        valori << riga[colonnaChiave_];
        if (controllaLetti)
            for (int c : sporche_) {
                // Plain equality is not true between nulls, so a field read as null would look
                // changed by others. Only the changed columns are compared: two desks editing
                // different fields of one row both succeed.
                sql += QStringLiteral(" AND ") + colonne_[c].nome + gfUgualeONullo(db_) + QStringLiteral("?");
                valori << letti_.value(c);
            }
    }
    if (!q.prepare(sql)) {
        errore_ = q.lastError().text();
        return false;
    }
    for (const QVariant& v : valori)
        q.addBindValue(v);
    if (!q.exec()) {
        errore_ = q.lastError().text();
        conflitto_ = gfConflittoConAltri(q.lastError());
        ConnectionManager::istanza().segnaModifica(conflitto_, gfScritturaNegata(q.lastError()));
        return false;
    }
    // The statement ran but matched no row: the key is gone or a compared column holds another
    // value.
    if (controllaLetti && q.numRowsAffected() == 0) {
        conflitto_ = true;
        ConnectionManager::istanza().segnaModifica(true);
        errore_ = QStringLiteral("Il record è stato modificato o cancellato da un'altra postazione.");
        return false;
    }
    ConnectionManager::istanza().segnaModifica(false);
    // `riga` refers to the row in the set, so the new key is there for a later Update or Delete.
    if (nuova_)
        riga[colonnaChiave_] = QVariant(gfChiaveInserita(q).toLongLong());
    nuova_ = false;
    sporche_.clear();
    letti_.clear();
    return true;
}

// A row not yet stored is refused; CancelUpdate removes it.
bool Recordset::Delete()
{
    if (tabella_.isEmpty() || BOF() || EOF_() || nuova_)
        return false;
    QSqlQuery q(db_);
    q.prepare(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(tabella_, colonne_[colonnaChiave_].nome));
    q.addBindValue(righe_[pos_][colonnaChiave_]);
    if (!q.exec()) {
        errore_ = q.lastError().text();
        ConnectionManager::istanza().segnaModifica(false, gfScritturaNegata(q.lastError()));
        return false;
    }
    // The cursor keeps its index and so stands on the following row: deleting index 1 of three
    // leaves it on the former index 2. A loop that deletes must not also call MoveNext. After the
    // last row EOF_ is true.
    righe_.removeAt(pos_);
    return true;
}

QString Campo::nome() const
{
    return valido() ? rs_->colonne_[colonna_].nome : QString();
}

TipoCampo Campo::tipo() const
{
    return valido() ? rs_->colonne_[colonna_].tipo : TipoCampo::Altro;
}

QVariant Campo::valore() const
{
    if (!valido() || rs_->BOF() || rs_->EOF_())
        return QVariant();
    return rs_->righe_[rs_->pos_][colonna_];
}

// Also true for an unknown field or when the cursor is off the rows.
bool Campo::isNull() const
{
    const QVariant v = valore();
    return !v.isValid() || v.isNull();
}

void Campo::impostaValore(const QVariant& v)
{
    if (!valido() || rs_->BOF() || rs_->EOF_())
        return;
    // Only the first change saves the value, before it is overwritten. A field read as 5 and set
    // to 7, then 9, keeps 5 for Update's comparison and stores 9.
    if (!rs_->sporche_.contains(colonna_)) {
        rs_->sporche_.push_back(colonna_);
        rs_->letti_.insert(colonna_, rs_->righe_[rs_->pos_][colonna_]);
    }
    rs_->righe_[rs_->pos_][colonna_] = rs_->convertiScritto(v, tipo());
}
