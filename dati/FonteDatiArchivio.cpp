/*
 * Answers the engine's requests for reference data from the archive database: index limits,
 * monthly indices, linking coefficients and dated rates. Index months go through one reader per
 * series slot, built on the connection that db() keeps open. The limits are held here and read
 * again once the index version moves, which is also when the kept months are dropped. The linking
 * chain and the legal rates come from shared caches, while rates by type and State bond yields are
 * queried at each call through one common row check. A failure returns false or a null pointer,
 * with the reason in `errore`.
 */
#include "dati/FonteDatiArchivio.h"

#include "comune/Helpers.h"
#include "comune/StatoProcesso.h"
#include "archive/CampiDB.h"
#include "archive/DBConnectionMaster.h"
#include "dati/CacheCoefficiente.h"
#include "dati/CacheTassiLegali.h"
#include "dati/IndiciMensili.h"
#include "engine/FontePredefinita.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {
// Folds every series other than 1 and 2 onto slot 0, the reader of rows with neither flag, so that
// the index into the three readers stays in range: 2 gives 2, while 7 and -1 give 0.
int posto(int32_t serie)
{
    return serie == 1 || serie == 2 ? serie : 0;
}
}  // namespace

FonteDatiArchivio::FonteDatiArchivio() = default;
FonteDatiArchivio::~FonteDatiArchivio() = default;

DBConnectionMaster& FonteDatiArchivio::db()
{
    if (!db_ || !db_->connesso()) {
        // The readers hold a reference to the connection and statements prepared on it, so they
        // must go before it does. References obtained earlier from db() or indiciDellaSerie() are
        // no longer valid after a renewal.
        for (auto& i : indici_)
            i.reset();
        db_.reset();
        db_ = std::make_unique<DBConnectionMaster>();
    }
    return *db_;
}


IndiciMensili& FonteDatiArchivio::indiciDellaSerie(int32_t serie)
{
    // The connection comes first because db() may empty the slots. Testing the slot before this
    // call could pass over a reader that is about to be destroyed.
    DBConnectionMaster& archivio = db();
    const int p = posto(serie);
    if (!indici_[p])
        indici_[p] = std::make_unique<IndiciMensili>(archivio, p);
    return *indici_[p];
}

bool FonteDatiArchivio::leggiLimiti(QString& errore)
{
    StatoProcesso& stato = gStato();
    // The limits and the months kept belong to the instance: each one compares the version of
    // the indices it read with the process-wide one, which grows at every change.
    if (stato.gbValoriLimitiCaricati && limitiLetti_ && versioneLetta_ == gfVersioneIndici())
        return true;
    // Months kept by the readers may predate the change, so they go together with the limits. The
    // readers do not look at the version themselves: a run must ask for the limits before the
    // months, or it could be served old ones.
    for (auto& i : indici_)
        if (i)
            i->dimentica();
    // Gathered apart and copied only after all four queries succeed, so that a failure halfway
    // leaves the previous limits whole and not marked as read again.
    LimitiIndice nuovi[2];
    for (int serie = 0; serie < 2; ++serie)
        for (const bool primo : {true, false}) {
            // The same selection runs in both directions and only its first row is taken:
            // ascending gives the oldest month, descending the newest. A series without rows keeps
            // its default limits and is not an error.
            const QString sql = QStringLiteral("SELECT Anno, Mese, Percentuale FROM IndicePercentuale WHERE ")
                + (serie == 0 ? QStringLiteral("CostoVita") : QStringLiteral("ScalaMobile"))
                + QStringLiteral(" AND Mese BETWEEN 1 AND 12")
                + (primo ? QStringLiteral(" ORDER BY Anno, Mese") : QStringLiteral(" ORDER BY Anno DESC, Mese DESC"));
            QSqlQuery q = db().Prepara(sql);
            if (!q.exec()) {
                errore = QStringLiteral("IndicePercentuale: ") + q.lastError().text();
                return false;
            }
            if (!q.next())
                continue;
            const QDate mese(q.value(0).toInt(), q.value(1).toInt(), 1);
            double indice = 0;
            if (!q.value(2).isNull() && !gfNumeroArchivio(q.value(2), indice)) {
                errore = gfTestoIndiceNonValido(mese, q.value(2));
                return false;
            }
            const Esatto valore = gfEsattoDaDouble(indice);
            if (primo) {
                nuovi[serie].valoreMinimo = valore;
                nuovi[serie].meseMinimo = mese;
            } else {
                nuovi[serie].valoreMassimo = valore;
                nuovi[serie].meseMassimo = mese;
            }
        }
    limiti_[0] = nuovi[0];
    limiti_[1] = nuovi[1];
    limitiLetti_ = true;
    versioneLetta_ = gfVersioneIndici();
    stato.gbValoriLimitiCaricati = true;
    return true;
}

bool FonteDatiArchivio::limitiIndice(int32_t serie, LimitiIndice& limiti, QString& errore)
{
    if (!leggiLimiti(errore))
        return false;
    // The limits are stored from 0 and the series numbered from 1. Any other series gets empty
    // limits and still succeeds, so the caller has to look at the values and not only at the
    // return.
    limiti = serie == 1 || serie == 2 ? limiti_[serie - 1] : LimitiIndice{};
    return true;
}

bool FonteDatiArchivio::caricaIntervallo(int32_t serie, const QDate& da, const QDate& a, QString& errore)
{
    return indiciDellaSerie(serie).caricaIntervallo(da, a, errore);
}

bool FonteDatiArchivio::leggiIndici(int32_t serie, const QDate& inizio, const QDate& fine, IndiceMese& indiceInizio,
                                    IndiceMese& indiceFine, QString& errore)
{
    return indiciDellaSerie(serie).leggi(inizio, fine, indiceInizio, indiceFine, errore);
}

const CatenaRaccordi* FonteDatiArchivio::raccordi(int32_t serie, QString& errore)
{
    // Unlike the limits, an unknown series is an error here, since there is no chain to hand back.
    if (serie != 1 && serie != 2) {
        errore = QStringLiteral("IndiceRaccordo: serie sconosciuta");
        return nullptr;
    }
    CacheCoefficiente& cache = gfCacheCoefficiente(serie);
    // The cache decides on the reload from the flag of this series. The pointer returned below
    // leads into that shared cache: the caller must not delete it.
    if (!cache.Ricarica(gfRicaricaCoefficiente(serie), errore))
        return nullptr;
    return &cache.catena();
}

const PeriodiTasso* FonteDatiArchivio::tassiLegali(QString& errore)
{
    return CacheTassiLegali::istanza().periodi(errore);
}

namespace {

// The dated rates a query of (Decorrenza, Tasso) returns, each checked as read.
bool leggiPeriodi(QSqlQuery& q, QVector<PeriodiTasso::Periodo>& letti, QString& errore)
{
    if (!q.exec()) {
        errore = QStringLiteral("TassoDettaglio: ") + q.lastError().text();
        return false;
    }
    // The first bad row ends the reading, with its date or raw value in the reason. Rows already
    // appended stay in `letti`, which both callers abandon on false.
    while (q.next()) {
        const QDate d = gfNormalizzaData(q.value(0));
        if (!d.isValid()) {
            errore = QStringLiteral("TassoDettaglio: decorrenza non valida (%1)").arg(q.value(0).toString());
            return false;
        }
        // A missing rate is refused rather than read as 0, which would pass for a period without
        // interest.
        if (q.value(1).isNull()) {
            errore = QStringLiteral("TassoDettaglio: tasso mancante dal ") + gfFormattaData(d);
            return false;
        }
        double tasso = 0;
        if (!gfNumeroArchivio(q.value(1), tasso)) {
            errore = QStringLiteral("TassoDettaglio: tasso non valido dal %1: \"%2\"").arg(gfFormattaData(d), q.value(1).toString());
            return false;
        }
        letti.push_back({d, gfEsattoDaDouble(tasso)});
    }
    return true;
}

}  // namespace

bool FonteDatiArchivio::tassiDelTipo(int32_t idTassoInteresse, PeriodiTasso& periodi, QString& errore)
{
    QSqlQuery q = db().Prepara(
        QStringLiteral("SELECT Decorrenza, Tasso FROM TassoDettaglio WHERE ID_TassoInteresse = ? ORDER BY Decorrenza"));
    q.addBindValue(idTassoInteresse);
    QVector<PeriodiTasso::Periodo> letti;
    if (!leggiPeriodi(q, letti, errore))
        return false;
    QString motivo;
    // The rows are valid one by one at this point; the set as a whole can still be refused, with a
    // reason that gets the table's name in front.
    if (!periodi.imposta(std::move(letti), motivo)) {
        errore = QStringLiteral("TassoDettaglio: ") + motivo;
        return false;
    }
    return true;
}

bool FonteDatiArchivio::rendimentiTitoliStato(QMap<int, Esatto>& perAnno, QString& errore)
{
    // Emptied before reading, so nothing of an earlier call survives. After a false return the map
    // may still hold the years before the bad row: with 2020, 2021 and 2021 again, it fails
    // holding 2020 and 2021.
    perAnno.clear();
    QSqlQuery q = db().Prepara(QStringLiteral(
        "SELECT d.Decorrenza, d.Tasso FROM TassoDettaglio d INNER JOIN TassoInteresse t "
        "ON t.ID_TassoInteresse = d.ID_TassoInteresse WHERE t.RendimentoTitoliStato ORDER BY d.Decorrenza"));
    QVector<PeriodiTasso::Periodo> letti;
    if (!leggiPeriodi(q, letti, errore))
        return false;
    // A yearly average belongs to its calendar year: a row on another day, or a second row
    // for a year, would leave unclear which figure the year takes.
    for (const PeriodiTasso::Periodo& p : letti) {
        if (p.decorrenza.month() != 1 || p.decorrenza.day() != 1) {
            errore = QStringLiteral("TassoDettaglio: il rendimento dei titoli di Stato del %1 non è datato 01/01 del suo anno")
                         .arg(gfFormattaData(p.decorrenza));
            return false;
        }
        if (perAnno.contains(p.decorrenza.year())) {
            errore = QStringLiteral("TassoDettaglio: due rendimenti dei titoli di Stato per l'anno %1").arg(p.decorrenza.year());
            return false;
        }
        perAnno.insert(p.decorrenza.year(), p.tasso);
    }
    return true;
}

void gfFonteArchivioPredefinita()
{
    // What is installed is a maker, not a source: each call of it builds a separate instance, with
    // its own limits and index months.
    gfInstallaFontePredefinita([]() -> std::unique_ptr<FonteDati> { return std::make_unique<FonteDatiArchivio>(); });
}
