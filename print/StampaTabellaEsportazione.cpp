/*
 * Copies a table of typed cells, as text, into the generic print table and sets up the report for
 * it. gfPreparaStampaTabella calls gfRiempiStampaTabella first and fills in `report` only when
 * that succeeded. The rows are numbered in one sequence from the header to the last note, and Tipo
 * tells the three kinds apart.
 */
#include "print/StampaTabellaEsportazione.h"

#include "archive/DBConnectionMaster.h"
#include "print/ChiusuraReport.h"
#include "print/ReportCalcolo.h"
#include "print/TabelleCalcoliIstat.h"

namespace {

// The columns C1 to C11 here and in the INSERT must agree with kColonneStampaTabella, which sets
// how many values are bound.
const QString kCrea = QStringLiteral(
    "CREATE TABLE IF NOT EXISTS Stampa_Tabella (Riga INTEGER, Tipo SMALLINT, C1 VARCHAR(255), C2 VARCHAR(255), "
    "C3 VARCHAR(255), C4 VARCHAR(255), C5 VARCHAR(255), C6 VARCHAR(255), C7 VARCHAR(255), C8 VARCHAR(255), C9 VARCHAR(255), "
    "C10 VARCHAR(255), C11 VARCHAR(255))");
const QString kInserisci = QStringLiteral(
    "INSERT INTO Stampa_Tabella (Riga, Tipo, C1, C2, C3, C4, C5, C6, C7, C8, C9, C10, C11) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

// Brings a row to exactly 11 cells: with 3 cells C4 to C11 become NULL, with 13 the last two are
// dropped.
QVariantList valori(int riga, int tipo, const QStringList& celle)
{
    QVariantList v{riga, tipo};
    for (int i = 0; i < kColonneStampaTabella; ++i)
        v << (i < celle.size() ? QVariant(celle[i]) : QVariant(QMetaType(QMetaType::QString)));
    return v;
}

}  // namespace

bool gfRiempiStampaTabella(const TabellaEsportazione& tabella, QString& errore)
{
    DBConnectionMaster db{DBConnectionMaster::TabelleDiStampa{}};
    const QString motivo = QStringLiteral("Impossibile preparare la stampa: le tabelle di stampa non accettano i dati.");
    // The table is created before the transaction begins, so it remains even if the filling fails.
    if (!db.connesso() || !db.ExecuteSqlText(kCrea)) {
        errore = motivo;
        return false;
    }
    TransazioneGuard transazione(db);
    if (!transazione.iniziata()) {
        errore = motivo;
        return false;
    }
    // From here a failure is only remembered in `fatto`: the && chains then skip the later
    // inserts, and the single check at the end reports it.
    bool fatto = db.ExecuteSqlText(QStringLiteral("DELETE FROM Stampa_Tabella"))
                 && db.ExecuteSqlText(kInserisci, valori(0, 0, tabella.intestazione));
    int riga = 0;
    for (const auto& celle : tabella.righe) {
        QStringList testi;
        for (const CellaEsportazione& c : celle)
            testi << gfTestoCellaVideo(c);
        fatto = fatto && db.ExecuteSqlText(kInserisci, valori(++riga, 1, testi));
    }
    // The notes go on from the number of the last row: after 3 rows the first note is 4.
    for (const auto& nota : tabella.note)
        fatto = fatto && db.ExecuteSqlText(kInserisci, valori(++riga, 2, {nota.first, gfTestoCellaVideo(nota.second)}));
    if (!fatto || !transazione.conferma()) {
        errore = motivo;
        return false;
    }
    return true;
}

bool gfPreparaStampaTabella(const TabellaEsportazione& tabella, ReportCalcolo& report, QString& errore)
{
    if (!gfRiempiStampaTabella(tabella, errore))
        return false;
    report.nomiReport = {QStringLiteral("rptTabella.rpt")};
    report.titolo = tabella.titolo;
    report.titoloDocumento = tabella.titolo;
    report.caption = QStringLiteral("Stampa ") + tabella.titolo;
    // The title is also passed as a formula, ahead of the closing ones, which are asked for with 2
    // decimals.
    report.formule = {clsFormuleReport(QStringLiteral("Titolo"), tabella.titolo)};
    // Issued on a day and signed, as every report of a calculation.
    report.formule.append(gfFormuleChiusura(2, true));
    return true;
}
