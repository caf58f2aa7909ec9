// The update import of the full published rates file (the one the build writes in
// tools/Tassi2011.xml), without the download: the reading of the document into the three
// holding tables, and their writing in one transaction into a copy of the ready archive,
// as the update window does on "Conferma". The baseline writes the same rows into the same
// tables with plain prepared SQLite statements in one transaction (after the same three
// deletions, without which the months would be there twice), so the ratio says what the
// record classes and the checks cost over the inserts the update cannot avoid.

#include "CopiaArchivio.h"
#include "PresentatoreMuto.h"

#include "archive/DBConnectionMaster.h"
#include "update/DocumentoTassi.h"
#include "update/ScritturaTassi.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <memory>

namespace {

namespace F = FormatoFileTassi;
using T = TabellaAppoggio;

const QString kArchivioPronto = QStringLiteral(CORVATTO_ARCHIVIO_PRONTO);

struct Tabelle {
    T indici{F::kIndice};
    T raccordi{F::kRaccordo};
    T tassi{F::kTasso};
    int righe() const { return indici.numeroRighe() + raccordi.numeroRighe() + tassi.numeroRighe(); }
};

QByteArray gFile;   // the rates file, read from disk once
Tabelle gTabelle;   // its holding tables, for the benchmarks that only write

bool leggiDocumento(const QByteArray& file, Tabelle& t, ErroreAggiornamento& errore)
{
    DocumentoTassi documento;
    return documento.carica(file, errore) && documento.leggi(t.indici, errore) && documento.leggi(t.raccordi, errore)
           && documento.leggi(t.tassi, errore);
}

// Every list or nothing, as the update commits.
bool scriviTabelle(const Tabelle& t)
{
    DBConnectionMaster db;
    TransazioneGuard transazione(db);
    ErroreAggiornamento errore;
    ScritturaTassi scrittura;
    return transazione.iniziata() && scrittura.scrivi(t.indici, t.raccordi, t.tassi, errore) && transazione.conferma();
}

double secondiDa(std::chrono::steady_clock::time_point inizio)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count();
}

// A fresh copy of the archive per iteration, its connection already open (the program opens
// it at start-up, long before an update); only `passo` is measured.
template <class Passo>
void suCopiaArchivio(benchmark::State& state, Passo passo)
{
    for (auto _ : state) {
        CopiaArchivio copia(kArchivioPronto);
        DBConnectionMaster aperta;
        if (!copia.valida() || !aperta.connesso()) {
            state.SkipWithError("copia dell'archivio non riuscita");
            return;
        }
        const auto inizio = std::chrono::steady_clock::now();
        const bool ok = passo();
        state.SetIterationTime(secondiDa(inizio));
        if (!ok) {
            state.SkipWithError("scrittura non riuscita");
            return;
        }
    }
    state.counters["righe"] = gTabelle.righe();
}

// --- Reading the document into the holding tables ---
void BM_LetturaDocumento(benchmark::State& state)
{
    for (auto _ : state) {
        Tabelle t;
        ErroreAggiornamento errore;
        if (!leggiDocumento(gFile, t, errore)) {
            state.SkipWithError("lettura non riuscita");
            return;
        }
        benchmark::DoNotOptimize(t.righe());
    }
    state.counters["righe"] = gTabelle.righe();
    state.counters["byte"] = static_cast<double>(gFile.size());
}

// --- Writing the holding tables into the archive ---
void BM_ScritturaArchivio(benchmark::State& state)
{
    suCopiaArchivio(state, [] { return scriviTabelle(gTabelle); });
}

// --- The whole import: reading and writing ---
void BM_Importazione(benchmark::State& state)
{
    suCopiaArchivio(state, [] {
        Tabelle t;
        ErroreAggiornamento errore;
        return leggiDocumento(gFile, t, errore) && scriviTabelle(t);
    });
}

// --- Baseline: the same rows, already typed, with plain prepared statements ---
struct RigaIndice {
    int anno, mese;
    double percentuale;
    bool costoVita, scalaMobile;
};
struct RigaRaccordo {
    QDate decorrenza;
    double coefficiente;
    bool costoVita, scalaMobile;
};
struct RigaTasso {
    qlonglong idTipo;
    QDate decorrenza;
    double tasso;
};
QVector<RigaIndice> gIndici;
QVector<RigaRaccordo> gRaccordi;
QVector<RigaTasso> gTassi;

// The holding tables as typed rows; the rate types' identifiers from the archive now pointed at.
bool preparaRigheGrezze()
{
    bool ok = true;
    for (int i = 0; i < gTabelle.indici.numeroRighe(); ++i) {
        const T::Riga& r = gTabelle.indici.riga(i);
        gIndici.push_back({T::intero(r, F::Indice::Anno), T::intero(r, F::Indice::Mese), T::numero(r, F::Indice::Percentuale, ok),
                           T::flag(r, F::Indice::CostoVita, ok), T::flag(r, F::Indice::ScalaMobile, ok)});
    }
    for (int i = 0; i < gTabelle.raccordi.numeroRighe(); ++i) {
        const T::Riga& r = gTabelle.raccordi.riga(i);
        gRaccordi.push_back({T::data(r, F::Raccordo::Decorrenza), T::numero(r, F::Raccordo::Coefficiente, ok),
                             T::flag(r, F::Raccordo::CostoVita, ok), T::flag(r, F::Raccordo::ScalaMobile, ok)});
    }
    DBConnectionMaster db;
    QSqlQuery tipo = db.Prepara(QStringLiteral("SELECT ID_TassoInteresse FROM TassoInteresse WHERE Descrizione = ?"));
    for (int i = 0; i < gTabelle.tassi.numeroRighe(); ++i) {
        const T::Riga& r = gTabelle.tassi.riga(i);
        tipo.addBindValue(T::testo(r, F::Tasso::Descrizione));
        if (!tipo.exec() || !tipo.next())
            return false;
        gTassi.push_back({tipo.value(0).toLongLong(), T::data(r, F::Tasso::Decorrenza), T::numero(r, F::Tasso::Tasso, ok)});
        tipo.finish();
    }
    return ok;
}

bool esegui(QSqlQuery& q, const QVariantList& valori)
{
    for (int i = 0; i < valori.size(); ++i)
        q.bindValue(i, valori[i]);
    return q.exec();
}

bool inserimentiGrezzi()
{
    DBConnectionMaster db;
    QSqlQuery q(db.database());
    if (!db.BeginTransazione())
        return false;
    bool ok = q.prepare(QStringLiteral("DELETE FROM IndicePercentuale WHERE (Anno = ? AND Mese >= ?) OR Anno > ?"))
              && esegui(q, {F::kAnnoPrimoMeseSostituito, F::kPrimoMeseSostituito, F::kAnnoPrimoMeseSostituito})
              && q.exec(QStringLiteral("DELETE FROM IndiceRaccordo"))
              && q.prepare(QStringLiteral("DELETE FROM TassoDettaglio WHERE Decorrenza >= ? AND ID_TassoInteresse IN "
                                          "(SELECT ID_TassoInteresse FROM TassoInteresse WHERE Automatico)"))
              && esegui(q, {F::kPrimaDecorrenzaSostituita});

    QSqlQuery indice(db.database());
    ok = ok && indice.prepare(QStringLiteral("INSERT INTO IndicePercentuale (Anno, Mese, Percentuale, CostoVita, ScalaMobile, "
                                             "Automatico) VALUES (?, ?, ?, ?, ?, 1)"));
    for (int i = 0; ok && i < gIndici.size(); ++i) {
        const RigaIndice& r = gIndici[i];
        ok = esegui(indice, {r.anno, r.mese, r.percentuale, r.costoVita, r.scalaMobile});
    }
    QSqlQuery raccordo(db.database());
    ok = ok && raccordo.prepare(QStringLiteral("INSERT INTO IndiceRaccordo (Decorrenza, Coefficiente, CostoVita, ScalaMobile, "
                                               "Automatico) VALUES (?, ?, ?, ?, 1)"));
    for (int i = 0; ok && i < gRaccordi.size(); ++i) {
        const RigaRaccordo& r = gRaccordi[i];
        ok = esegui(raccordo, {r.decorrenza, r.coefficiente, r.costoVita, r.scalaMobile});
    }
    QSqlQuery periodo(db.database());
    ok = ok && periodo.prepare(QStringLiteral("INSERT INTO TassoDettaglio (ID_TassoInteresse, Decorrenza, Tasso, Automatico) "
                                              "VALUES (?, ?, ?, 1)"));
    for (int i = 0; ok && i < gTassi.size(); ++i) {
        const RigaTasso& r = gTassi[i];
        ok = esegui(periodo, {r.idTipo, r.decorrenza, r.tasso});
    }
    if (!ok) {
        db.RollBackTransazione();
        return false;
    }
    return db.CommitTransazione();
}

void BM_ScritturaArchivio_Base(benchmark::State& state)
{
    suCopiaArchivio(state, inserimentiGrezzi);
}

// The rows of the three tables after a write on a fresh copy: the baseline must leave the
// archive as the update does, or the ratio compares different work.
QString contenutoDopo(bool (*scrittura)())
{
    CopiaArchivio copia(kArchivioPronto);
    if (!copia.valida() || !scrittura())
        return QString();
    DBConnectionMaster db;
    QSqlQuery q(db.database());
    q.exec(QStringLiteral(
        "SELECT group_concat(r, '|') FROM ("
        "SELECT Anno || '/' || Mese || '=' || Percentuale || CostoVita || ScalaMobile || Automatico AS r FROM IndicePercentuale "
        "UNION ALL SELECT Decorrenza || '=' || Coefficiente || CostoVita || ScalaMobile || Automatico FROM IndiceRaccordo "
        "UNION ALL SELECT ID_TassoInteresse || ':' || Decorrenza || '=' || Tasso || Automatico FROM TassoDettaglio "
        "ORDER BY 1)"));
    return q.next() ? q.value(0).toString() : QString();
}
bool scritturaDelFile() { return scriviTabelle(gTabelle); }

}  // namespace

BENCHMARK(BM_LetturaDocumento)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScritturaArchivio)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_Importazione)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ScritturaArchivio_Base)->Unit(benchmark::kMillisecond)->UseManualTime();

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    PresentatoreMuto presentatore;
    gfInstallaPresentatore(&presentatore);

    QFile file(QStringLiteral(CORVATTO_FILE_TASSI));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "file dei tassi non leggibile: %s\n", CORVATTO_FILE_TASSI);
        return 1;
    }
    gFile = file.readAll();
    ErroreAggiornamento errore;
    if (!leggiDocumento(gFile, gTabelle, errore)) {
        std::fprintf(stderr, "file dei tassi non valido: %s\n", qPrintable(errore.testo));
        return 1;
    }
    {
        CopiaArchivio copia(kArchivioPronto);
        if (!copia.valida() || !preparaRigheGrezze()) {
            std::fprintf(stderr, "archivio pronto non utilizzabile: %s\n", qPrintable(kArchivioPronto));
            return 1;
        }
    }
    const QString dopoImportazione = contenutoDopo(scritturaDelFile);
    if (dopoImportazione.isEmpty() || dopoImportazione != contenutoDopo(inserimentiGrezzi)) {
        std::fprintf(stderr, "la scrittura di base non lascia l'archivio come l'aggiornamento\n");
        return 1;
    }
    std::printf("Righe del file: %d indici, %d coefficienti, %d periodi di tasso\n", gTabelle.indici.numeroRighe(),
                gTabelle.raccordi.numeroRighe(), gTabelle.tassi.numeroRighe());

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gfInstallaPresentatore(nullptr);
    return 0;
}
