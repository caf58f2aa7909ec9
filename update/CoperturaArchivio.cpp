/*
 * Compares the keys of the archive rows that an import would replace with the keys found in the
 * file, and refuses the file when one is missing. The three checks take the same path: the record
 * object lists the archive's keys, the imported rows become a set, nonNelFile counts what the set
 * lacks, and nonRiportati turns that count into true or into a message. Percentages, coefficients
 * and rates are not compared, so a file may change a figure or add rows but not drop a key.
 */
#include "update/CoperturaArchivio.h"

#include "comune/Helpers.h"
#include "records/clsIndicePercentuale.h"
#include "records/clsIndiceRaccordo.h"
#include "records/clsTassoDettaglio.h"
#include "update/FormatoFileTassi.h"

#include <QSet>

namespace {

namespace F = FormatoFileTassi;

// Returns false in every case, so that a check can fill `errore` and leave in one statement.
bool archivioIlleggibile(const RecordRiferimento& record, ErroreAggiornamento& errore)
{
    // The record's own number is kept when it has one; 0 would read as "no error" in
    // ErroreAggiornamento::presente(), hence the fallback.
    errore = {record.NumeroErrore() ? record.NumeroErrore() : RecordRiferimento::kErroreArchivio,
              QStringLiteral("Impossibile leggere dall'archivio i dati che l'aggiornamento sostituisce.")};
    return false;
}

// "1 mese", "284 mesi".
QString quanti(int numero, const char* uno, const char* molti)
{
    return QStringLiteral("%1 %2").arg(numero).arg(QString::fromUtf8(numero == 1 ? uno : molti));
}

bool nonRiportati(int mancanti, const QString& cosa, const QString& primo, ErroreAggiornamento& errore)
{
    if (mancanti == 0)
        return true;
    errore = {ErroreAggiornamento::kDatiNonRiportati,
              QStringLiteral("Il file dei tassi non riporta %1 che l'archivio contiene (il primo: %2): l'aggiornamento "
                             "%3 cancellerebbe. Un file che non contiene almeno i dati che sostituisce non è un "
                             "aggiornamento; l'archivio resta com'era.")
                  .arg(cosa, primo, mancanti == 1 ? QStringLiteral("lo") : QStringLiteral("li"))};
    return false;
}

// How many keys of the archive the file lacks, and the first of them.
template <typename Chiave>
int nonNelFile(const QVector<Chiave>& inArchivio, const QSet<Chiave>& nelFile, Chiave& primo)
{
    int mancanti = 0;
    for (const Chiave& k : inArchivio) {
        // The order of the operands matters: the count grows only for a missing key, and the old
        // count is 0 only at the first one. With A, B, C in the archive and A in the file,
        // `mancanti` ends at 2 and `primo` stays B.
        if (!nelFile.contains(k) && mancanti++ == 0)
            primo = k;
    }
    return mancanti;
}

}  // namespace

bool gfCoperturaMesi(const QVector<MeseImportato>& mesi, ErroreAggiornamento& errore)
{
    clsIndicePercentuale indice;
    QVector<QPair<int, int>> inArchivio;
    if (!indice.MesiSostituitiDaImport(F::kAnnoPrimoMeseSostituito, F::kPrimoMeseSostituito, inArchivio))
        return archivioIlleggibile(indice, errore);
    // A set, so a month listed twice in the file counts once here; duplicates are not reported by
    // this check.
    QSet<QPair<int, int>> nelFile;
    for (const MeseImportato& m : mesi)
        nelFile.insert({m.anno, m.mese});
    QPair<int, int> primo;
    const int mancanti = nonNelFile(inArchivio, nelFile, primo);
    // Pairs are year first, while the user reads month first: (2003, 2) becomes "02/2003". The
    // text is built even when nothing is missing, and nonRiportati then ignores it.
    return nonRiportati(mancanti, quanti(mancanti, "mese dell'indice ISTAT", "mesi dell'indice ISTAT"),
                        QStringLiteral("%1/%2").arg(primo.second, 2, 10, QLatin1Char('0')).arg(primo.first), errore);
}

bool gfCoperturaRaccordi(const QVector<RaccordoImportato>& raccordi, ErroreAggiornamento& errore)
{
    clsIndiceRaccordo raccordo;
    QVector<QDate> inArchivio;
    if (!raccordo.DecorrenzeSostituiteDaImport(inArchivio))
        return archivioIlleggibile(raccordo, errore);
    QSet<QDate> nelFile;
    for (const RaccordoImportato& c : raccordi)
        nelFile.insert(c.decorrenza);
    QDate primo;
    const int mancanti = nonNelFile(inArchivio, nelFile, primo);
    // `primo` is still a null date when nothing is missing, and the archive itself may hold an
    // invalid one, so the date is formatted only after isValid().
    return nonRiportati(mancanti, quanti(mancanti, "coefficiente di raccordo", "coefficienti di raccordo"),
                        QStringLiteral("decorrenza %1").arg(primo.isValid() ? gfFormattaData(primo) : QStringLiteral("non valida")),
                        errore);
}

bool gfCoperturaPeriodi(const QVector<PeriodoImportato>& periodi, ErroreAggiornamento& errore)
{
    clsTassoDettaglio periodo;
    QVector<QPair<QString, QDate>> inArchivio;
    if (!periodo.PeriodiSostituitiDaImport(F::kPrimaDecorrenzaSostituita, inArchivio))
        return archivioIlleggibile(periodo, errore);
    // The key is description and start date together: the same description with another start date
    // is a different period and does not cover the archive's.
    QSet<QPair<QString, QDate>> nelFile;
    for (const PeriodoImportato& p : periodi)
        nelFile.insert({p.descrizione, p.decorrenza});
    QPair<QString, QDate> primo;
    const int mancanti = nonNelFile(inArchivio, nelFile, primo);
    return nonRiportati(mancanti, quanti(mancanti, "periodo di tasso", "periodi di tasso"),
                        QStringLiteral("\"%1\" dal %2").arg(primo.first, gfFormattaData(primo.second)), errore);
}
