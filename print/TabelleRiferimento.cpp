/*
 * Turns the rows already prepared in the Stampa_ tables into export tables: a title, column
 * headings, typed cells with a fixed number of decimals, and notes. The three public functions
 * take the same path: they reset the output, open a recordset in chronological order, add one row
 * per record, and return false when the recordset cannot be opened. The index table also reads the
 * base changes through leggiCambiBase and joins them into a single note. An empty source table is
 * not an error: it gives the headings without rows.
 */
#include "print/TabelleRiferimento.h"

#include "comune/Helpers.h"
#include "archive/CampiDB.h"
#include "archive/DBConnectionMaster.h"

#include <QStringList>

namespace {

// "Gennaio 1967: 1,274", one per base change, as the printed table names them.
bool leggiCambiBase(DBConnectionMaster& db, QStringList& cambi)
{
    auto rs = db.OpenRecordset(QStringLiteral("SELECT Decorrenza, Coefficiente FROM Stampa_IndiceRaccordo ORDER BY Decorrenza"));
    // True with an empty list means there was no base change; false means the table could not be
    // opened. The caller has to keep the two apart.
    if (!rs || !rs->aperto())
        return false;
    // MoveFirst runs even on an empty recordset; the RecordCount test then keeps the body from
    // reading fields. The other loops here have the same head.
    for (rs->MoveFirst(); rs->RecordCount() > 0 && !rs->EOF_(); rs->MoveNext())
        cambi << gfMeseEAnno(gfCampoData(rs->Fields(QStringLiteral("Decorrenza")))) + QStringLiteral(": ")
                     + gfFormattaNumero(gfCampoDouble(rs->Fields(QStringLiteral("Coefficiente"))), 3, false);
    return true;
}

}  // namespace

bool gfTabellaIndiciDaStampa(const QString& titolo, TabellaEsportazione& tabella)
{
    // Whatever the caller's table held is dropped first, so a reused object carries over no rows
    // or notes.
    tabella = TabellaEsportazione();
    tabella.titolo = titolo;
    tabella.intestazione = {QStringLiteral("Anno"), QStringLiteral("Mese"), QStringLiteral("Indice")};
    DBConnectionMaster db{DBConnectionMaster::TabelleDiStampa{}};
    auto rs = db.OpenRecordset(QStringLiteral("SELECT Anno, Mese, Percentuale FROM Stampa_IndicePercentuale ORDER BY Anno, Mese"));
    if (!rs || !rs->aperto())
        return false;
    for (rs->MoveFirst(); rs->RecordCount() > 0 && !rs->EOF_(); rs->MoveNext())
        tabella.righe.push_back({CellaEsportazione::daNumero(Esatto(gfCampoLong(rs->Fields(QStringLiteral("Anno")))), 0),
                                 CellaEsportazione::daNumero(Esatto(gfCampoByte(rs->Fields(QStringLiteral("Mese")))), 0),
                                 CellaEsportazione::daDouble(gfCampoDouble(rs->Fields(QStringLiteral("Percentuale"))), 2)});
    QStringList cambi;
    // The rows are already in tabella at this point, so after false the caller must discard the
    // table and not take it for a complete one.
    if (!leggiCambiBase(db, cambi))
        return false;
    tabella.note.push_back({QStringLiteral("Valori"), QStringLiteral("Indice di ogni mese nella base in vigore in quel mese.")});
    if (!cambi.isEmpty())
        tabella.note.push_back({QStringLiteral("Cambi di base (coefficiente di raccordo con la base precedente)"),
                                cambi.join(QStringLiteral("; "))});
    return true;
}

bool gfTabellaRaccordiDaStampa(const QString& titolo, TabellaEsportazione& tabella)
{
    tabella = TabellaEsportazione();
    tabella.titolo = titolo;
    tabella.intestazione = {QStringLiteral("Nuova base dal"), QStringLiteral("Coefficiente")};
    DBConnectionMaster db{DBConnectionMaster::TabelleDiStampa{}};
    auto rs = db.OpenRecordset(QStringLiteral("SELECT Decorrenza, Coefficiente FROM Stampa_IndiceRaccordo ORDER BY Decorrenza"));
    if (!rs || !rs->aperto())
        return false;
    // The coefficient has 3 decimals here and in the note built by leggiCambiBase, so both exports
    // show the same figure.
    for (rs->MoveFirst(); rs->RecordCount() > 0 && !rs->EOF_(); rs->MoveNext())
        tabella.righe.push_back({CellaEsportazione::daData(gfCampoData(rs->Fields(QStringLiteral("Decorrenza")))),
                                 CellaEsportazione::daDouble(gfCampoDouble(rs->Fields(QStringLiteral("Coefficiente"))), 3)});
    return true;
}

bool gfTabellaTassiDaStampa(TabellaEsportazione& tabella)
{
    tabella = TabellaEsportazione();
    tabella.titolo = QStringLiteral("Tassi di interesse");
    tabella.intestazione = {QStringLiteral("In vigore dal"), QStringLiteral("Tasso annuo %")};
    DBConnectionMaster db{DBConnectionMaster::TabelleDiStampa{}};
    auto rs = db.OpenRecordset(QStringLiteral("SELECT Descrizione, Decorrenza, Tasso FROM Stampa_TassoInteresse ORDER BY Decorrenza"));
    if (!rs || !rs->aperto())
        return false;
    QString descrizione;
    for (rs->MoveFirst(); rs->RecordCount() > 0 && !rs->EOF_(); rs->MoveNext()) {
        // Each row overwrites the text of the one before, so the note gets the description of the
        // row with the latest Decorrenza. When that one is empty, no note is added.
        descrizione = gfCampoTesto(rs->Fields(QStringLiteral("Descrizione")));
        tabella.righe.push_back({CellaEsportazione::daData(gfCampoData(rs->Fields(QStringLiteral("Decorrenza")))),
                                 CellaEsportazione::daDouble(gfCampoDouble(rs->Fields(QStringLiteral("Tasso"))), 4)});
    }
    if (!descrizione.isEmpty())
        tabella.note.push_back({QStringLiteral("Tipo di tasso"), descrizione});
    return true;
}
