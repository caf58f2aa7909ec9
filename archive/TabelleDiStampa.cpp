/*
 * Builds a private in-memory SQLite database for each thread and fills its print tables with rows
 * read from the archive. The first request in a thread opens the connection and runs the schema's
 * own CREATE TABLE statements for the print tables; later requests find it again by its name. The
 * copying functions then stream a select from one connection into a prepared insert on the other.
 */
#include "archive/TabelleDiStampa.h"

#include "comune/Traccia.h"
#include "archive/DBConnectionMaster.h"
#include "archive/DialettoArchivio.h"
#include "archive/Schema.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <atomic>

namespace {
const QString kModulo = QStringLiteral("TabelleDiStampa");

bool creaTabelle(QSqlDatabase& db)
{
    // Captures the word right after TABLE: "CREATE TABLE Stampa_Dettaglio (" yields
    // Stampa_Dettaglio. Statements that begin otherwise don't match and are skipped.
    static const QRegularExpression creazione(QStringLiteral("^CREATE\\s+TABLE\\s+(\\w+)"), QRegularExpression::CaseInsensitiveOption);
    QSqlQuery q(db);
    for (const QString& sql : gfIstruzioniSchema()) {
        const auto m = creazione.match(sql);
        if (m.hasMatch() && gfNomeTabellaDiStampa(m.captured(1)) && !q.exec(sql)) {
            gfTraccia(TracciaErrore, QStringLiteral("Tabella di stampa non creata: ") + q.lastError().text(), kModulo);
            return false;
        }
    }
    return true;
}
}  // namespace

QSqlDatabase gfDatabaseStampa()
{
    // The name carries the process and a number of its own: no other connection of the
    // process, nor a copy of it in another thread, ever reaches these tables.
    static std::atomic<int> contatore{0};
    // Built once per thread. fetch_add returns the old value, so the first thread of process 4321
    // gets corvatto-stampa-4321-1.
    thread_local const QString nome = QStringLiteral("corvatto-stampa-%1-%2")
                                          .arg(QCoreApplication::applicationPid())
                                          .arg(contatore.fetch_add(1) + 1);
    // An in-memory database lives only as long as its connection, so the same one must be handed
    // back: a new one would start without tables.
    if (QSqlDatabase::contains(nome))
        return QSqlDatabase::database(nome, false);
    QSqlDatabase db = QSqlDatabase::addDatabase(kDriverSqlite, nome);
    db.setDatabaseName(QStringLiteral(":memory:"));
    if (!db.open() || !creaTabelle(db)) {
        gfTraccia(TracciaErrore, QStringLiteral("Impossibile preparare le tabelle di stampa: ") + db.lastError().text(), kModulo);
        db.close();
        // The handle must let go of the connection before removeDatabase, or Qt warns that it is
        // still in use. With the name gone, the next call starts afresh.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(nome);
    }
    return db;
}

bool gfNomeTabellaDiStampa(const QString& nome)
{
    return nome.startsWith(QStringLiteral("Stampa_"), Qt::CaseInsensitive);
}

// Opens no transaction: after a failure midway, the rows already inserted stay unless the caller
// rolls them back.
int gfCopiaInStampa(DBConnectionMaster& archivio, const QString& select, const QVariantList& parametri,
                    DBConnectionMaster& stampa, const QString& tabella, const QStringList& colonne, QString* errore)
{
    const auto fallita = [&](const QString& motivo) {
        if (errore)
            *errore = motivo;
        return -1;
    };
    QSqlQuery lettura(archivio.database());
    gfLetturaInAvanti(lettura);
    if (!lettura.prepare(select))
        return fallita(lettura.lastError().text());
    for (const QVariant& p : parametri)
        lettura.addBindValue(p);
    if (!lettura.exec())
        return fallita(lettura.lastError().text());
    // Values are paired by position, so a differing count stops the copy before anything is
    // written.
    if (lettura.record().count() != colonne.size())
        return fallita(QStringLiteral("%1: %2 colonne lette per %3").arg(tabella).arg(lettura.record().count()).arg(colonne.size()));

    QStringList segnaposto;
    for (int i = 0; i < colonne.size(); ++i)
        segnaposto << QStringLiteral("?");
    QSqlQuery scrittura(stampa.database());
    if (!scrittura.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(tabella, colonne.join(QStringLiteral(", ")), segnaposto.join(QStringLiteral(", ")))))
        return fallita(scrittura.lastError().text());
    int copiate = 0;
    while (lettura.next()) {
        // After each exec, addBindValue starts again from the first placeholder, so one prepared
        // insert serves every row.
        for (int c = 0; c < colonne.size(); ++c)
            scrittura.addBindValue(lettura.value(c));
        if (!scrittura.exec())
            return fallita(scrittura.lastError().text());
        ++copiate;
    }
    // next() returns false both at the end and on an error; only lastError tells a complete copy
    // from a truncated one.
    if (lettura.lastError().isValid())
        return fallita(lettura.lastError().text());
    return copiate;
}

int gfCopiaIntestatarioInStampa(DBConnectionMaster& archivio, DBConnectionMaster& stampa, QString* errore)
{
    // One list names both the columns read and those written, which keeps their order aligned.
    static const QStringList colonne{QStringLiteral("ID_Intestatario"), QStringLiteral("Nominativo"), QStringLiteral("Indirizzo"),
                                     QStringLiteral("Cap"), QStringLiteral("Localita"), QStringLiteral("Provincia"),
                                     QStringLiteral("Telefono"), QStringLiteral("Fax")};
    return gfCopiaInStampa(archivio, QStringLiteral("SELECT ") + colonne.join(QStringLiteral(", ")) + QStringLiteral(" FROM Intestatario"),
                           {}, stampa, QStringLiteral("Stampa_Intestatario"), colonne, errore);
}
