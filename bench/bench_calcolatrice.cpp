// corvatto-calc --batch against separate processes: the revaluation with monthly interest
// from January 1947 to the last index month, 1.000 requests in one run; baseline: the same
// request as a process of its own each time (start, archive opened, one result).
#include <QCoreApplication>
#include <QProcess>
#include <benchmark/benchmark.h>

namespace {

const QString kCalc = QStringLiteral(CORVATTO_BIN_DIR "/corvatto-calc");
const QString kArchivio = QStringLiteral(CORVATTO_ARCHIVIO_PRONTO);
const QStringList kRichiesta{QStringLiteral("rivalutazione"), QStringLiteral("--decorrenza"), QStringLiteral("01/01/1947"),
                             QStringLiteral("--scadenza"), QStringLiteral("30/09/2026"), QStringLiteral("--capitale"),
                             QStringLiteral("10.000"), QStringLiteral("--interessi"), QStringLiteral("mensile"),
                             QStringLiteral("--json")};

QByteArray esegui(const QStringList& argomenti, const QByteArray& ingresso, benchmark::State& state)
{
    QProcess p;
    p.start(kCalc, QStringList{QStringLiteral("--archivio"), kArchivio} + argomenti);
    p.write(ingresso);
    p.closeWriteChannel();
    if (!p.waitForFinished(600000) || p.exitCode() != 0)
        state.SkipWithError("corvatto-calc non riuscito");
    return p.readAllStandardOutput();
}

void BM_InSerie1000(benchmark::State& state)
{
    const QByteArray riga = "{\"modo\": \"rivalutazione\", \"decorrenza\": \"01/01/1947\", \"scadenza\": \"30/09/2026\", "
                            "\"capitale\": \"10.000\", \"interessi\": \"mensile\"}\n";
    const int n = 1000;
    const QByteArray ingresso = riga.repeated(n);
    for (auto _ : state)
        benchmark::DoNotOptimize(esegui({QStringLiteral("--batch")}, ingresso, state));
    state.counters["ms_per_richiesta"] = benchmark::Counter(n * 1e-3, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_InSerie1000_Base(benchmark::State& state)
{
    // One request per process; the figure per request is directly comparable.
    for (auto _ : state)
        benchmark::DoNotOptimize(esegui(kRichiesta, {}, state));
    state.counters["ms_per_richiesta"] = benchmark::Counter(1e-3, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_InSerie1000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_InSerie1000_Base)->Unit(benchmark::kMillisecond)->Iterations(50)->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
