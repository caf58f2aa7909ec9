/*
 * Runs a query on the archive or, when the connection is built with the TabelleDiStampa tag, on
 * the print tables, and turns the answer into plain values a test can compare. Row reads of both
 * kinds go through leggiRighe, counts are built on the reads, and values are bound in the order of
 * their placeholders.
 */
#include "LetturaArchivio.h"

#include "archive/DBConnectionMaster.h"

#include <QSqlQuery>
#include <QSqlRecord>

QVariant gfLeggiValore(const QString& sql, const QVariantList& parametri)
{
    DBConnectionMaster db;
    auto rs = db.OpenRecordset(sql, parametri);
    if (!rs->aperto() || rs->RecordCount() == 0)
        return {};
    return rs->Fields(0).valore();
}

long gfContaRighe(const QString& tabella, const QString& condizione, const QVariantList& parametri)
{
    QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + tabella;
    if (!condizione.isEmpty())
        sql += QStringLiteral(" WHERE ") + condizione;
    const QVariant n = gfLeggiValore(sql, parametri);
    // A count yields a row even on an empty table, so an invalid value means the query failed: -1,
    // never 0.
    return n.isValid() ? n.toLongLong() : -1;
}

namespace {
QStringList leggiRighe(DBConnectionMaster& db, const QString& sql, const QVariantList& parametri)
{
    QSqlQuery q(db.database());
    q.prepare(sql);
    for (const QVariant& p : parametri)
        q.addBindValue(p);
    QStringList righe;
    // One marker row sets a failed query apart from one that found nothing; gfContaRigheStampa
    // looks for it to return -1.
    if (!q.exec())
        return {QStringLiteral("<errore>")};
    while (q.next()) {
        QStringList campi;
        for (int i = 0; i < q.record().count(); ++i) {
            // Flags as SQLite gives them back, whichever archive: 1 and 0.
            const QVariant v = q.value(i);
            campi << (v.typeId() == QMetaType::Bool ? QString::number(int(v.toBool())) : v.toString());
        }
        // A row of 7 and TRUE reads 7|1.
        righe << campi.join(QLatin1Char('|'));
    }
    return righe;
}
}  // namespace

QStringList gfLeggiRighe(const QString& sql, const QVariantList& parametri)
{
    DBConnectionMaster db;
    return leggiRighe(db, sql, parametri);
}

QStringList gfLeggiRigheStampa(const QString& sql)
{
    DBConnectionMaster db{DBConnectionMaster::TabelleDiStampa{}};
    return leggiRighe(db, sql, {});
}

long gfContaRigheStampa(const QString& tabella)
{
    const QStringList n = gfLeggiRigheStampa(QStringLiteral("SELECT COUNT(*) FROM ") + tabella);
    return n.size() == 1 && n.first() != QLatin1String("<errore>") ? n.first().toLong() : -1;
}

bool gfEseguiStampa(const QString& sql)
{
    DBConnectionMaster db{DBConnectionMaster::TabelleDiStampa{}};
    return db.ExecuteSqlText(sql);
}
