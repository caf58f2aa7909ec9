/*
 * Loads the ready reference data (monthly indices, linking coefficients and interest rates) from
 * CSV files into an archive whose tables already exist, and can also create the SQLite file that
 * receives them. caricaTutto takes one CSV at a time and inserts its rows through prepared
 * statements, while small helpers check the values and throw ErroreDati at the first problem.
 * gfCaricaDatiRiferimento turns that exception into false and a text, and leaves the transaction
 * to its caller. gfCreaArchivioDiRiferimento is such a caller: it commits, or gives up and deletes
 * the file.
 */
#include "archive/DatiRiferimento.h"

#include "archive/DialettoArchivio.h"
#include "archive/Schema.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <stdexcept>

namespace {

using DatiRiferimento::kFattoreTabacchi1992;
using DatiRiferimento::kInizioScalaMobile;

// Stays inside this unit: gfCaricaDatiRiferimento catches it. The text goes through std::string as
// UTF-8 and back, so accented letters survive.
struct ErroreDati : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Skips the first line and blank ones. Each returned row has at least colonneMinime fields, so
// callers may index up to that number unchecked; a further column needs its own size test. A
// record is one line, so a quoted field cannot hold a line break.
QVector<QStringList> leggiCsv(const QString& cartella, const QString& nome, int colonneMinime)
{
    QFile f(QDir(cartella).filePath(nome));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw ErroreDati(("file non leggibile: " + f.fileName()).toStdString());
    QTextStream in(&f);
    in.readLine();  // header
    QVector<QStringList> righe;
    while (!in.atEnd()) {
        const QString riga = in.readLine();
        if (riga.trimmed().isEmpty())
            continue;
        QStringList campi = gfDividiRigaCsv(riga);
        if (campi.size() < colonneMinime)
            throw ErroreDati(("riga incompleta in " + nome + ": " + riga).toStdString());
        righe.push_back(campi);
    }
    return righe;
}

QDate data(const QString& testo)
{
    const QDate d = QDate::fromString(testo.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        throw ErroreDati(("data non valida: " + testo).toStdString());
    return d;
}

double numero(const QString& testo)
{
    bool ok = false;
    const double v = testo.trimmed().toDouble(&ok);
    if (!ok)
        throw ErroreDati(("numero non valido: " + testo).toStdString());
    return v;
}

int intero(const QString& testo)
{
    bool ok = false;
    const int v = testo.trimmed().toInt(&ok);
    if (!ok)
        throw ErroreDati(("intero non valido: " + testo).toStdString());
    return v;
}

// Binds by position, so the values must follow the order of the placeholders. The same prepared
// query is run again for each row, with new values replacing the old.
void esegui(QSqlQuery& q, const QVariantList& valori)
{
    for (int i = 0; i < valori.size(); ++i)
        q.bindValue(i, valori[i]);
    if (!q.exec())
        throw ErroreDati(q.lastError().text().toStdString());
}

QSqlQuery prepara(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.prepare(sql))
        throw ErroreDati(q.lastError().text().toStdString());
    return q;
}

// Filled by position in caricaTutto, so reordering the flags would silently change the types:
// {kLegale, true} sets legale, and {kBce, false, false, false, false, true} sets sconto. Flags
// left out keep their defaults, automatico being true.
struct Tipo {
    QString descrizione;
    bool legale = false, fisso = false, moratori = false, nascosto = false, sconto = false, rendimenti = false;
    bool automatico = true;
};

// Opens no transaction of its own: an exception halfway leaves the rows inserted so far, and the
// caller has to roll them back. The counters in esito grow row by row.
void caricaTutto(QSqlDatabase& db, const QString& cartella, EsitoDatiRiferimento& esito)
{
    QSqlQuery indice = prepara(db, QStringLiteral("INSERT INTO IndicePercentuale (Anno, Mese, Percentuale, CostoVita, ScalaMobile, "
                                                  "Automatico) VALUES (?, ?, ?, ?, ?, ?)"));
    for (const QStringList& r : leggiCsv(cartella, QStringLiteral("foi_mensile.csv"), 3)) {
        const int anno = intero(r[0]), mese = intero(r[1]);
        // Checked before the month goes into a QDate: month 13 would give an invalid date and a
        // meaningless comparison below.
        if (mese < 1 || mese > 12)
            throw ErroreDati(("mese non valido: " + r.join(',')).toStdString());
        // The month counts for ScalaMobile when its first day is on or after kInizioScalaMobile;
        // CostoVita is true for each row.
        esegui(indice, {anno, mese, numero(r[2]), true, QDate(anno, mese, 1) >= kInizioScalaMobile, true});
        ++esito.indici;
    }

    QSqlQuery raccordo = prepara(db, QStringLiteral("INSERT INTO IndiceRaccordo (Decorrenza, Coefficiente, CostoVita, ScalaMobile, "
                                                    "Automatico) VALUES (?, ?, ?, ?, ?)"));
    for (const QStringList& r : leggiCsv(cartella, QStringLiteral("foi_raccordi.csv"), 2)) {
        const QDate d = data(r[0]);
        // The row with this date is left out of the table and of the count.
        if (d == kFattoreTabacchi1992)
            continue;
        esegui(raccordo, {d, numero(r[1]), true, d >= kInizioScalaMobile, true});
        ++esito.coefficienti;
    }

    // Goes through gfInserimentoConChiave because the new row's key is read back with
    // gfChiaveInserita and becomes the ID_TassoInteresse of its periods.
    QSqlQuery tipo = prepara(db, gfInserimentoConChiave(db, QStringLiteral("INSERT INTO TassoInteresse (Descrizione, Automatico, TassoLegale, "
                                                "PrimeRate, TassoSconto, TassoFisso, InteressiMoratori, IsNascondiTasso, "
                                                "RendimentoTitoliStato) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"), QStringLiteral("ID_TassoInteresse")));
    QSqlQuery periodo = prepara(db, QStringLiteral("INSERT INTO TassoDettaglio (ID_TassoInteresse, Decorrenza, Tasso, Automatico) "
                                                   "VALUES (?, ?, ?, ?)"));
    // The values follow the column list above, not the order of Tipo's fields; the fixed false is
    // PrimeRate. The key must be read before tipo runs again for the next type.
    const auto nuovoTipo = [&](const Tipo& t) {
        esegui(tipo, {t.descrizione, t.automatico, t.legale, false, t.sconto, t.fisso, t.moratori, t.nascosto, t.rendimenti});
        ++esito.tipiTasso;
        return gfChiaveInserita(tipo);
    };
    const auto nuovoPeriodo = [&](const QVariant& id, const QDate& decorrenza, double tasso) {
        esegui(periodo, {id, decorrenza, tasso, true});
        ++esito.periodiTasso;
    };

    // The type is inserted before its periods because they need its key. The counter of periods is
    // shared by all the types.
    const QVariant legale = nuovoTipo({DescrizioniTassi::kLegale, true});
    for (const QStringList& r : leggiCsv(cartella, QStringLiteral("tassi_legali.csv"), 2))
        nuovoPeriodo(legale, data(r[0]), numero(r[1]));

    // Gets no periods from the files, so its key is not kept.
    nuovoTipo({DescrizioniTassi::kFisso, false, true});

    // One file feeds two types: the third column goes to moratori and the fourth to nascosto, both
    // from the date in the first. A row ending in "8,9" adds two periods, one ending in "8," just
    // the first. The second column is not read.
    const QVariant moratori = nuovoTipo({DescrizioniTassi::kMoratori, false, false, true});
    const QVariant nascosto = nuovoTipo({DescrizioniTassi::kMoratoriNascosto, false, false, true, true});
    for (const QStringList& r : leggiCsv(cartella, QStringLiteral("tassi_bce_231.csv"), 3)) {
        const QDate d = data(r[0]);
        if (!r[2].trimmed().isEmpty())
            nuovoPeriodo(moratori, d, numero(r[2]));
        // Three columns are enough for leggiCsv, so the fourth may be absent and its presence is
        // tested before reading it.
        if (r.size() > 3 && !r[3].trimmed().isEmpty())
            nuovoPeriodo(nascosto, d, numero(r[3]));
    }

    const QVariant bce = nuovoTipo({DescrizioniTassi::kBce, false, false, false, false, true});
    for (const QStringList& r : leggiCsv(cartella, QStringLiteral("tassi_bce_mro.csv"), 2))
        nuovoPeriodo(bce, data(r[0]), numero(r[1]));

    // No published figures ship with it (data/FONTI.md says why): the user types them, and an
    // automatic type would have its rows replaced by the rates file.
    Tipo rendimenti{DescrizioniTassi::kRendimentiTitoli};
    // Set by name, since by position the five flags before it would have to be written out.
    rendimenti.rendimenti = true;
    rendimenti.automatico = false;
    nuovoTipo(rendimenti);
}

}  // namespace

// Splits at commas outside quotes, with a doubled quote inside quotes standing for one. The line
// a,"b,""c""", gives three fields: a, then b,"c" and an empty one. Blanks are kept, so the readers
// of values trim them. An empty line gives one empty field.
QStringList gfDividiRigaCsv(const QString& riga)
{
    QStringList campi;
    QString campo;
    bool traVirgolette = false;
    for (int i = 0; i < riga.size(); ++i) {
        const QChar c = riga[i];
        if (traVirgolette) {
            // Must be tested before the single quote below, which would otherwise close the field
            // at the first of the two.
            if (c == QLatin1Char('"') && i + 1 < riga.size() && riga[i + 1] == QLatin1Char('"')) {
                campo += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                traVirgolette = false;
            } else {
                campo += c;
            }
        } else if (c == QLatin1Char('"')) {
            traVirgolette = true;
        } else if (c == QLatin1Char(',')) {
            campi << campo;
            campo.clear();
        } else {
            campo += c;
        }
    }
    // The last field has no comma after it, so it is added here, even when empty.
    campi << campo;
    return campi;
}

// On false the rows already inserted are still pending, so the caller must have a transaction open
// and roll it back. Exceptions other than ErroreDati pass through.
bool gfCaricaDatiRiferimento(QSqlDatabase& db, const QString& cartellaDati, EsitoDatiRiferimento& esito)
{
    try {
        caricaTutto(db, cartellaDati, esito);
        return true;
    } catch (const ErroreDati& e) {
        esito.errore = QString::fromStdString(e.what());
        return false;
    }
}

EsitoDatiRiferimento gfCreaArchivioDiRiferimento(const QString& cartellaDati, const QString& percorsoArchivio)
{
    EsitoDatiRiferimento esito;
    // Returns before the removal at the end, so a failure here deletes nothing at that path.
    if (!gfCreaArchivioVuoto(percorsoArchivio, &esito.errore))
        return esito;
    const QString nome = QStringLiteral("corvatto-dati-riferimento");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(kDriverSqlite, nome);
        db.setDatabaseName(percorsoArchivio);
        if (db.open() && db.transaction()) {
            if (gfCaricaDatiRiferimento(db, cartellaDati, esito)) {
                // A failed commit has no rollback of its own: the connection is closed and the
                // whole file removed below.
                esito.ok = db.commit();
                if (!esito.ok)
                    esito.errore = db.lastError().text();
            } else {
                db.rollback();
            }
        } else {
            esito.errore = db.lastError().text();
        }
        db.close();
    }
    // Comes after the inner block, when db no longer exists, because Qt wants no handle left on a
    // connection being removed.
    QSqlDatabase::removeDatabase(nome);
    // An archive without its data must not remain. The connection is closed by now, as Windows
    // does not delete a file that SQLite still holds open.
    if (!esito.ok)
        QFile::remove(percorsoArchivio);
    return esito;
}
