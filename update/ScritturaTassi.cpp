/*
 * Replaces the archive's imported data in three steps: indices, linking coefficients, rates. Each
 * one turns its holding table into a typed list, checks it, deletes the old imported rows and
 * inserts the new ones one by one through a record class. Indices and rates also look up each key
 * before inserting it. A failure in a later step comes after earlier ones have already written, so
 * the calls must run inside the caller's transaction.
 */
#include "update/ScritturaTassi.h"

#include "comune/Helpers.h"
#include "comune/Traccia.h"
#include "archive/DBConnectionMaster.h"
#include "records/clsIndicePercentuale.h"
#include "records/clsIndiceRaccordo.h"
#include "records/clsTassoDettaglio.h"
#include "records/clsTassoInteresse.h"
#include "update/CoperturaArchivio.h"
#include "update/ValoriImportati.h"

namespace {

namespace F = FormatoFileTassi;

const QString kModulo = QStringLiteral("ScritturaTassi");

// A record operation that failed: its own error state says why; the trace keeps it.
bool operazioneFallita(const RecordRiferimento& record, const QString& operazione)
{
    gfTraccia(TracciaErrore, QStringLiteral("%1 non riuscita: %2 %3").arg(operazione).arg(record.NumeroErrore()).arg(record.DescrizioneErrore()),
              kModulo);
    return false;
}

// Whether the archive already holds a row for the bound key: after the import's delete,
// such a row is one the update does not replace, and a second one would make a
// calculation pick either.
bool giaInArchivio(QSqlQuery& presente, const QVariantList& chiave, bool& doppio, ErroreAggiornamento& errore)
{
    // Values are bound by position, so chiave must list them in the order of the question marks in
    // the prepared query.
    for (const QVariant& v : chiave)
        presente.addBindValue(v);
    // COUNT(*) gives one row even when nothing matches, so a missing row is a read failure and not
    // an absent key.
    if (!presente.exec() || !presente.next()) {
        errore = {DBConnectionMaster::kCodiceErroreSql, QStringLiteral("Errore nella lettura dell'archivio.")};
        return false;
    }
    doppio = presente.value(0).toLongLong() > 0;
    // Releases the result so that the same prepared query can be run again for the next key.
    presente.finish();
    return true;
}

}  // namespace

bool ScritturaTassi::scrivi(const TabellaAppoggio& indici, const TabellaAppoggio& raccordi, const TabellaAppoggio& tassi,
                            ErroreAggiornamento& errore)
{
    gfTraccia(TracciaIngresso, QStringLiteral("scrivi"), kModulo);
    // The && stops at the first step that fails, and errore keeps that step's reason.
    return scriviIndici(indici, errore) && scriviRaccordi(raccordi, errore) && scriviTassi(tassi, errore);
}

bool ScritturaTassi::scriviIndici(const TabellaAppoggio& indici, ErroreAggiornamento& errore)
{
    passo(kRigaIndici);
    // An empty table is refused before the delete, which would otherwise remove the indices with
    // nothing to put in their place. The other two steps have no such test of their own and leave
    // the matter to their coverage checks.
    if (indici.numeroRighe() == 0) {
        errore = {ErroreAggiornamento::kNessunIndice, QStringLiteral("Il file dei tassi non contiene alcun indice ISTAT.")};
        return false;
    }
    QVector<MeseImportato> mesi;
    // Reading comes first because the coverage check works on the list it fills; a failure of
    // either leaves the index rows untouched.
    if (!gfLeggiMesiImportati(indici, mesi, errore) || !gfCoperturaMesi(mesi, errore))
        return false;
    clsIndicePercentuale indice;
    if (!indice.DeleteDBDaImport(F::kAnnoPrimoMeseSostituito, F::kPrimoMeseSostituito))
        return operazioneFallita(indice, QStringLiteral("DeleteDBDaImport"));

    DBConnectionMaster db;
    // Prepared once and run for each month, after the delete, so that it finds only rows the
    // delete left in place.
    QSqlQuery presente = db.Prepara(QStringLiteral("SELECT COUNT(*) FROM IndicePercentuale WHERE Anno = ? AND Mese = ?"));
    for (const MeseImportato& m : mesi) {
        bool doppio = false;
        if (!giaInArchivio(presente, {m.anno, m.mese}, doppio, errore))
            return false;
        if (doppio) {
            errore = {ErroreAggiornamento::kMeseDuplicato,
                      QStringLiteral("Il file dei tassi porta l'indice ISTAT di %1/%2, mese che l'archivio ha già: due "
                                     "valori per lo stesso mese renderebbero incerta la rivalutazione. L'aggiornamento "
                                     "è annullato e l'archivio resta com'era.")
                          .arg(m.mese, 2, 10, QLatin1Char('0'))
                          .arg(m.anno)};
            return false;
        }
        // One record object serves all the months, so every field is set again on each turn; one
        // left out could keep the previous month's value.
        indice.setAnno(m.anno);
        indice.setMese(static_cast<uint8_t>(m.mese));
        indice.setPercentuale(m.percentuale);
        indice.setCostoVita(m.costoVita);
        indice.setScalaMobile(m.scalaMobile);
        // Marks the row as coming from the update rather than from the user's hand.
        indice.setAutomatico(true);
        if (!indice.NuovoDBDaImport())
            return operazioneFallita(indice, QStringLiteral("NuovoDBDaImport"));
    }
    return true;
}

bool ScritturaTassi::scriviRaccordi(const TabellaAppoggio& raccordi, ErroreAggiornamento& errore)
{
    passo(kRigaRaccordi);
    QVector<RaccordoImportato> coefficienti;
    if (!gfLeggiRaccordiImportati(raccordi, coefficienti, errore) || !gfCoperturaRaccordi(coefficienti, errore))
        return false;
    clsIndiceRaccordo raccordo;
    // The delete takes no starting date here, unlike the other two steps, and no lookup of
    // existing keys follows it.
    if (!raccordo.DeleteDBDaImport())
        return operazioneFallita(raccordo, QStringLiteral("DeleteDBDaImport"));
    for (const RaccordoImportato& c : coefficienti) {
        raccordo.setDecorrenza(c.decorrenza);
        raccordo.setCoefficiente(c.coefficiente);
        raccordo.setCostoVita(c.costoVita);
        raccordo.setScalaMobile(c.scalaMobile);
        raccordo.setAutomatico(true);
        if (!raccordo.NuovoDBDaImport())
            return operazioneFallita(raccordo, QStringLiteral("NuovoDBDaImport"));
    }
    return true;
}

bool ScritturaTassi::scriviTassi(const TabellaAppoggio& tassi, ErroreAggiornamento& errore)
{
    passo(kRigaTassi);
    QVector<PeriodoImportato> periodi;
    if (!gfLeggiPeriodiImportati(tassi, periodi, errore) || !gfCoperturaPeriodi(periodi, errore))
        return false;
    clsTassoDettaglio periodo;
    if (!periodo.DeleteDBDaImport(F::kPrimaDecorrenzaSostituita))
        return operazioneFallita(periodo, QStringLiteral("DeleteDBDaImport"));
    DBConnectionMaster db;
    // The key is the rate type with the start date, so different types may start on the same day.
    QSqlQuery presente = db.Prepara(QStringLiteral("SELECT COUNT(*) FROM TassoDettaglio WHERE ID_TassoInteresse = ? AND Decorrenza = ?"));
    clsTassoInteresse tipo;
    for (const PeriodoImportato& p : periodi) {
        tipo.setDescrizione(p.descrizione);
        // False can mean a failed read or a description the archive lacks; Errore() tells them
        // apart. Only the second gets a message for the user, and no type is created for it.
        if (!tipo.LetturaPerDescrizione()) {
            if (tipo.Errore())
                return operazioneFallita(tipo, QStringLiteral("LetturaPerDescrizione"));
            errore = {ErroreAggiornamento::kTipoTassoSconosciuto,
                      QStringLiteral("Il file dei tassi porta tassi del tipo \"%1\", che non è presente in archivio.")
                          .arg(p.descrizione)};
            return false;
        }
        bool doppio = false;
        // The type's id comes from the record just read, so this lookup must follow
        // LetturaPerDescrizione.
        if (!giaInArchivio(presente, {tipo.ID_TassoInteresse(), p.decorrenza}, doppio, errore))
            return false;
        if (doppio) {
            errore = {ErroreAggiornamento::kDataDuplicata,
                      QStringLiteral("Il file dei tassi porta il tasso \"%1\" con decorrenza %2, che l'archivio ha già: "
                                     "due tassi per la stessa data renderebbero incerto il calcolo. L'aggiornamento è "
                                     "annullato e l'archivio resta com'era.")
                          .arg(p.descrizione, gfFormattaData(p.decorrenza))};
            return false;
        }
        periodo.setDecorrenza(p.decorrenza);
        periodo.setTasso(p.tasso);
        periodo.setID_TassoInteresse(tipo.ID_TassoInteresse());
        periodo.setAutomatico(true);
        if (!periodo.NuovoDBDaImport())
            return operazioneFallita(periodo, QStringLiteral("NuovoDBDaImport"));
    }
    return true;
}
