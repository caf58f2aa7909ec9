// corvatto-calc on a firm's PostgreSQL archive against the same run on the SQLite file: the
// revaluation with monthly interest from January 1947 to the last index month, as a process
// of its own each time (connection, caches read once, calculation), then 100 requests in
// one process. The server is a throwaway one on a free local port, started and removed here.
#include "archive/ConnectionManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const QString kCalc = QStringLiteral(CORVATTO_BIN_DIR "/corvatto-calc");
const QString kServer = QStringLiteral(CORVATTO_SOURCE_DIR "/tests/postgresql/server_prova.sh");
// The same request stands again as JSON in inSerie, so a changed date, amount or interest kind
// must be changed in both places, or the two pairs of benchmarks time different calculations.
const QStringList kRichiesta{QStringLiteral("rivalutazione"), QStringLiteral("--decorrenza"), QStringLiteral("01/01/1947"),
                             QStringLiteral("--scadenza"), QStringLiteral("30/09/2026"), QStringLiteral("--capitale"),
                             QStringLiteral("10.000"), QStringLiteral("--interessi"), QStringLiteral("mensile"),
                             QStringLiteral("--json")};
// Empty until main has built both archives; the benchmarks read them only once
// RunSpecifiedBenchmarks runs.
QStringList gSqlite;     // the options that name each archive
QStringList gPostgres;

QByteArray esegui(const QStringList& argomenti, const QByteArray& ingresso, benchmark::State& state)
{
    QProcess p;
    p.start(kCalc, argomenti);
    p.write(ingresso);
    // End of input for the child: without it, a reader that runs to end of file would wait for
    // more lines.
    p.closeWriteChannel();
    // The limit is in milliseconds, ten minutes. waitForFinished also returns false when the
    // program could not be started, so a wrong path ends here too.
    if (!p.waitForFinished(600000) || p.exitCode() != 0)
        state.SkipWithError("corvatto-calc non riuscito");
    return p.readAllStandardOutput();
}

void unaRichiesta(benchmark::State& state, const QStringList& archivio)
{
    // Each iteration pays for process start, connection and cache loading, because nothing
    // survives from one process to the next.
    for (auto _ : state)
        benchmark::DoNotOptimize(esegui(archivio + kRichiesta, {}, state));
}

// One iteration is one process answering 100 requests, so a reported 500 ms means 5 ms a request,
// start-up included.
void inSerie(benchmark::State& state, const QStringList& archivio)
{
    // The closing line break keeps the repeated copies apart, one JSON object a line.
    const QByteArray riga = "{\"modo\": \"rivalutazione\", \"decorrenza\": \"01/01/1947\", \"scadenza\": \"30/09/2026\", "
                            "\"capitale\": \"10.000\", \"interessi\": \"mensile\"}\n";
    const QByteArray ingresso = riga.repeated(100);
    for (auto _ : state)
        benchmark::DoNotOptimize(esegui(archivio + QStringList{QStringLiteral("--batch")}, ingresso, state));
}

// Each _Base twin runs the same function with the SQLite options, so only the archive differs
// within a pair.
void BM_RivalutazioneMensile1947_Postgres(benchmark::State& state) { unaRichiesta(state, gPostgres); }
void BM_RivalutazioneMensile1947_Postgres_Base(benchmark::State& state) { unaRichiesta(state, gSqlite); }
void BM_InSerie100_Postgres(benchmark::State& state) { inSerie(state, gPostgres); }
void BM_InSerie100_Postgres_Base(benchmark::State& state) { inSerie(state, gSqlite); }

// The throwaway server, stopped and removed however the run ends.
struct Server {
    QTemporaryDir dir;
    QString stato() const { return QDir(dir.path()).filePath(QStringLiteral("stato")); }
    bool avvia() { return QProcess::execute(kServer, {QStringLiteral("avvia"), stato()}) == 0; }
    // The destructor body runs before dir is destroyed, so the script still finds its state folder
    // when it stops the server. It runs after a failed avvia as well.
    ~Server() { QProcess::execute(kServer, {QStringLiteral("ferma"), stato()}); }
    // Trimmed text of a file in the state folder, or an empty string if it cannot be opened.
    QString leggi(const QString& nome) const
    {
        QFile f(QDir(stato()).filePath(nome));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
    }
};

}  // namespace

// The work happens in child processes, whose CPU time is not in this process's own count, hence
// wall-clock time. The fixed count means 30 process starts.
BENCHMARK(BM_RivalutazioneMensile1947_Postgres)->Unit(benchmark::kMillisecond)->Iterations(30)->UseRealTime();
BENCHMARK(BM_RivalutazioneMensile1947_Postgres_Base)->Unit(benchmark::kMillisecond)->Iterations(30)->UseRealTime();
BENCHMARK(BM_InSerie100_Postgres)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_InSerie100_Postgres_Base)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Being a local of main, it stops the server on every return below, the early ones included.
    Server server;
    if (!server.avvia()) {
        std::fprintf(stderr, "server PostgreSQL di prova non avviato\n");
        return 1;
    }
    // Set before the first connection and inherited by the child processes: libpq takes the
    // password from here, so neither conninfo nor the ini file carries it.
    qputenv("PGPASSWORD", server.leggi(QStringLiteral("password")).toUtf8());
    const ArchivioPostgres archivio{QStringLiteral("127.0.0.1"), server.leggi(QStringLiteral("porta")).toInt(),
                                    QStringLiteral("corvatto"), QStringLiteral("corvatto")};
    {
        QSqlDatabase db;
        QString errore;
        // CREATE DATABASE needs a session on a database that already exists, so a copy points to
        // the standard one and archivio keeps naming the new one.
        ArchivioPostgres manutenzione = archivio;
        manutenzione.database = QStringLiteral("postgres");
        if (!gfApriPostgres(manutenzione, QStringLiteral("bench"), db, errore) || !QSqlQuery(db).exec(QStringLiteral("CREATE DATABASE corvatto"))) {
            std::fprintf(stderr, "database non creato: %s\n", qPrintable(errore));
            return 1;
        }
        db.close();
    }
    // Only after the block above, where db and the query have gone out of scope; Qt warns about a
    // connection still in use otherwise.
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    const QString conninfo = QStringLiteral("host=127.0.0.1 port=%1 dbname=corvatto user=corvatto").arg(archivio.porta);
    if (QProcess::execute(QStringLiteral(CORVATTO_TOOLS_DIR "/corvatto-crea-archivio"),
                          {QStringLiteral(CORVATTO_SOURCE_DIR "/data"), QStringLiteral("--postgresql"), conninfo}) != 0)
        return 1;
    // Filled from the same data folder as the PostgreSQL archive, so both sides calculate on the
    // same source.
    const QString sqlite = QDir(server.dir.path()).filePath(QStringLiteral("Deltavia.db"));
    if (QProcess::execute(QStringLiteral(CORVATTO_TOOLS_DIR "/corvatto-crea-archivio"), {QStringLiteral(CORVATTO_SOURCE_DIR "/data"), sqlite}) != 0)
        return 1;
    const QString ini = QDir(server.dir.path()).filePath(QStringLiteral("studio.ini"));
    {
        // The block matters: QSettings writes its pending values when destroyed, so the file is
        // complete before any corvatto-calc reads it.
        QSettings impostazioni(ini, QSettings::IniFormat);
        impostazioni.setValue(QStringLiteral("Archivio/Tipo"), QStringLiteral("postgresql"));
        impostazioni.setValue(QStringLiteral("Archivio/Host"), archivio.host);
        impostazioni.setValue(QStringLiteral("Archivio/Porta"), archivio.porta);
        impostazioni.setValue(QStringLiteral("Archivio/Database"), archivio.database);
        impostazioni.setValue(QStringLiteral("Archivio/Utente"), archivio.utente);
    }
    gSqlite = {QStringLiteral("--archivio"), sqlite};
    gPostgres = {QStringLiteral("--impostazioni"), ini};
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
