#pragma once
// Fills a new archive with the reference data of the project's data folder: ISTAT monthly
// indices, linking coefficients, rate types and their periods. Everything in one transaction.

#include <QDate>
#include <QSqlDatabase>
#include <QString>

// Rules of the ready archive that whoever writes the same data elsewhere must share.
namespace DatiRiferimento {
// Where the "Scala Mobile" series starts: from this month on every value carries both flags.
inline const QDate kInizioScalaMobile(1957, 1, 1);
// The 1992 tobacco factor is applied by the linking-coefficient cache, not stored.
inline const QDate kFattoreTabacchi1992(1992, 2, 1);
}  // namespace DatiRiferimento

// Descriptions of the rate types the ready archive holds.
namespace DescrizioniTassi {
inline const QString kLegale = QStringLiteral("Interesse Legale");
inline const QString kFisso = QStringLiteral("Tasso Fisso");
inline const QString kMoratori = QStringLiteral("Moratori - D.Lgs. 231/02 trans. fino 31/12/2012");
inline const QString kMoratoriNascosto = QStringLiteral("Moratori - D.Lgs. 231/02 trans. dopo 31/12/2012");
inline const QString kBce = QStringLiteral("BCE - Rifinanziamento principale");
// The yearly net yield of government bonds of up to twelve months, for the further damage of
// Cass. S.U. 19499/2008: typed by the user, one row a year dated 01/01.
inline const QString kRendimentiTitoli = QStringLiteral("Rendimento netto titoli di Stato fino a 12 mesi");
}  // namespace DescrizioniTassi

struct EsitoDatiRiferimento {
    bool ok = false;
    QString errore;
    int indici = 0;
    int coefficienti = 0;
    int tipiTasso = 0;
    int periodiTasso = 0;
};

// Creates `percorsoArchivio` (which must not exist) and loads the CSV files of `cartellaDati`.
// On any failure the new file is removed.
EsitoDatiRiferimento gfCreaArchivioDiRiferimento(const QString& cartellaDati, const QString& percorsoArchivio);

// Loads the CSV files of `cartellaDati` into the empty tables of an open archive; the caller
// holds the transaction. False with the reason in `esito.errore`.
bool gfCaricaDatiRiferimento(QSqlDatabase& db, const QString& cartellaDati, EsitoDatiRiferimento& esito);

// Splits one CSV line (comma-separated, double quotes around fields that hold commas).
QStringList gfDividiRigaCsv(const QString& riga);
