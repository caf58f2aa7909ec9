/*
 * Takes a snapshot of the latest index, linking coefficient and rate of each type with three
 * queries, then answers from it without touching the archive again. The queries pick the latest
 * rows themselves, and an empty table is not an error: its fields keep their null dates. The date
 * checks take today's date from the caller.
 */
#include "update/StatoDati.h"

#include "comune/Helpers.h"
#include "archive/CampiDB.h"
#include "archive/DBConnectionMaster.h"

bool StatoDati::leggi(StatoDati& stato, QString& errore)
{
    // Clears what an earlier reading left. If a later query fails, the parts already read stay
    // filled, so stato counts only when the result is true.
    stato = {};
    DBConnectionMaster db;
    const auto illeggibile = [&errore](const QString& tabella) {
        errore = QStringLiteral("Impossibile leggere dall'archivio la tabella %1.").arg(tabella);
        return false;
    };
    // Months outside 1 to 12 are left out because they would make an invalid QDate below, which
    // reads as having no index at all.
    auto indice = db.OpenRecordset(QStringLiteral("SELECT Anno, Mese, Percentuale FROM IndicePercentuale "
                                                  "WHERE Mese BETWEEN 1 AND 12 ORDER BY Anno DESC, Mese DESC LIMIT 1"));
    if (!indice || !indice->aperto())
        return illeggibile(QStringLiteral("IndicePercentuale"));
    if (!indice->EOF_()) {
        stato.ultimoMeseIndice = QDate(gfCampoLong(indice->Fields(0)), gfCampoLong(indice->Fields(1)), 1);
        stato.ultimoIndice = gfCampoDouble(indice->Fields(2));
    }
    // Rows without a date are skipped, as they cannot be placed in time.
    auto raccordo = db.OpenRecordset(QStringLiteral("SELECT Decorrenza, Coefficiente FROM IndiceRaccordo "
                                                    "WHERE Decorrenza IS NOT NULL ORDER BY Decorrenza DESC LIMIT 1"));
    if (!raccordo || !raccordo->aperto())
        return illeggibile(QStringLiteral("IndiceRaccordo"));
    if (!raccordo->EOF_()) {
        stato.ultimoRaccordo = gfCampoData(raccordo->Fields(0));
        stato.coefficienteUltimoRaccordo = gfCampoDouble(raccordo->Fields(1));
    }
    // The latest period of each type: the one no later period of the same type follows.
    auto tassi = db.OpenRecordset(QStringLiteral(
        "SELECT t.Descrizione, d.Decorrenza, d.Tasso, t.TassoLegale FROM TassoInteresse t "
        "LEFT JOIN TassoDettaglio d ON d.ID_TassoInteresse = t.ID_TassoInteresse AND NOT EXISTS ("
        "SELECT 1 FROM TassoDettaglio p WHERE p.ID_TassoInteresse = d.ID_TassoInteresse AND "
        "(p.Decorrenza > d.Decorrenza OR (p.Decorrenza = d.Decorrenza AND p.ID_TassoDettaglio > d.ID_TassoDettaglio))) "
        "ORDER BY t.Descrizione"));
    if (!tassi || !tassi->aperto())
        return illeggibile(QStringLiteral("TassoDettaglio"));
    // When two periods of a type start on the same date, the query keeps the one with the higher
    // ID_TassoDettaglio, so each type appears once.
    for (; !tassi->EOF_(); tassi->MoveNext())
        stato.tassi.push_back({gfCampoTesto(tassi->Fields(0)), gfCampoData(tassi->Fields(1)), gfCampoDouble(tassi->Fields(2)),
                               gfCampoBooleano(tassi->Fields(3))});
    return true;
}

QString StatoDati::meseIndice() const
{
    return ultimoMeseIndice.isValid() ? gfMeseEAnno(ultimoMeseIndice) : QString();
}

bool StatoDati::indiciVecchi(const QDate& oggi) const
{
    if (!ultimoMeseIndice.isValid())
        return true;
    // Counting months from year 0 makes the difference work across years: December 2025 is 24312
    // and March 2026 is 24315, so the delay is 3 and the indices are old; in February it is 2 and
    // they are not.
    const int ritardo = (oggi.year() * 12 + oggi.month()) - (ultimoMeseIndice.year() * 12 + ultimoMeseIndice.month());
    return ritardo > kMesiDiRitardoAmmessi;
}

QDate StatoDati::tassoLegaleScaduto(const QDate& oggi) const
{
    for (const UltimoTasso& t : tassi)
        if (t.legale && (!t.decorrenza.isValid() || t.decorrenza < QDate(oggi.year(), 1, 1)))
            return t.decorrenza.isValid() ? t.decorrenza : QDate(1900, 1, 1);
    return {};
}

QString gfTestoStatoIndici(const StatoDati& stato)
{
    return QStringLiteral("Indici ISTAT a: %1").arg(stato.ultimoMeseIndice.isValid() ? stato.meseIndice() : QStringLiteral("nessuno"));
}
