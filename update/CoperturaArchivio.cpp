#include "update/CoperturaArchivio.h"

#include "app/Helpers.h"
#include "records/clsIndicePercentuale.h"
#include "records/clsIndiceRaccordo.h"
#include "records/clsTassoDettaglio.h"
#include "update/FormatoFileTassi.h"

#include <QSet>

namespace {

namespace F = FormatoFileTassi;

bool archivioIlleggibile(const RecordRiferimento& record, ErroreAggiornamento& errore)
{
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

}  // namespace

bool gfCoperturaMesi(const QVector<MeseImportato>& mesi, ErroreAggiornamento& errore)
{
    clsIndicePercentuale indice;
    QVector<QPair<int, int>> inArchivio;
    if (!indice.MesiSostituitiDaImport(F::kAnnoPrimoMeseSostituito, F::kPrimoMeseSostituito, inArchivio))
        return archivioIlleggibile(indice, errore);
    QSet<QPair<int, int>> nelFile;
    for (const MeseImportato& m : mesi)
        nelFile.insert({m.anno, m.mese});
    int mancanti = 0;
    QString primo;
    for (const auto& m : inArchivio) {
        if (nelFile.contains(m))
            continue;
        if (mancanti++ == 0)
            primo = QStringLiteral("%1/%2").arg(m.second, 2, 10, QLatin1Char('0')).arg(m.first);
    }
    return nonRiportati(mancanti, quanti(mancanti, "mese dell'indice ISTAT", "mesi dell'indice ISTAT"), primo, errore);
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
    int mancanti = 0;
    QString primo;
    for (const QDate& d : inArchivio) {
        if (nelFile.contains(d))
            continue;
        if (mancanti++ == 0)
            primo = QStringLiteral("decorrenza %1").arg(d.isValid() ? gfFormattaData(d) : QStringLiteral("non valida"));
    }
    return nonRiportati(mancanti, quanti(mancanti, "coefficiente di raccordo", "coefficienti di raccordo"), primo, errore);
}

bool gfCoperturaPeriodi(const QVector<PeriodoImportato>& periodi, ErroreAggiornamento& errore)
{
    clsTassoDettaglio periodo;
    QVector<QPair<QString, QDate>> inArchivio;
    if (!periodo.PeriodiSostituitiDaImport(F::kPrimaDecorrenzaSostituita, inArchivio))
        return archivioIlleggibile(periodo, errore);
    QSet<QPair<QString, QDate>> nelFile;
    for (const PeriodoImportato& p : periodi)
        nelFile.insert({p.descrizione, p.decorrenza});
    int mancanti = 0;
    QString primo;
    for (const auto& p : inArchivio) {
        if (nelFile.contains(p))
            continue;
        if (mancanti++ == 0)
            primo = QStringLiteral("\"%1\" dal %2").arg(p.first, gfFormattaData(p.second));
    }
    return nonRiportati(mancanti, quanti(mancanti, "periodo di tasso", "periodi di tasso"), primo, errore);
}
