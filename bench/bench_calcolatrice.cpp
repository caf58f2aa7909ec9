// corvatto-calc --batch against separate processes: the revaluation with monthly interest
// from January 1947 to the last index month, 1.000 requests in one run; baseline: the same
// request as a process of its own each time (start, archive opened, one result). Beside the
// wall-clock figure, the CPU time the child processes used: on a busy machine the wall clock
// measures the other processes too.
#include <QCoreApplication>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

const QString kCalc = QStringLiteral(CORVATTO_BIN_DIR "/corvatto-calc");
const QString kArchivio = QStringLiteral(CORVATTO_ARCHIVIO_PRONTO);
const QStringList kRichiesta{QStringLiteral("rivalutazione"), QStringLiteral("--decorrenza"), QStringLiteral("01/01/1947"),
                             QStringLiteral("--scadenza"), QStringLiteral("30/09/2026"), QStringLiteral("--capitale"),
                             QStringLiteral("10.000"), QStringLiteral("--interessi"), QStringLiteral("mensile"),
                             QStringLiteral("--json")};

double cpuFigliMs()
{
    rusage uso{};
    getrusage(RUSAGE_CHILDREN, &uso);
    return (uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) * 1e3 + (uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e3;
}

// The results go to the null device: what is measured is the calculator's work, not this
// program reading hundreds of megabytes back.
void esegui(const QStringList& argomenti, const QByteArray& ingresso, benchmark::State& state)
{
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(kCalc, QStringList{QStringLiteral("--archivio"), kArchivio} + argomenti);
    p.write(ingresso);
    p.closeWriteChannel();
    if (!p.waitForFinished(600000) || p.exitCode() != 0)
        state.SkipWithError("corvatto-calc non riuscito");
}

void BM_InSerie1000(benchmark::State& state)
{
    const QByteArray riga = "{\"modo\": \"rivalutazione\", \"decorrenza\": \"01/01/1947\", \"scadenza\": \"30/09/2026\", "
                            "\"capitale\": \"10.000\", \"interessi\": \"mensile\"}\n";
    const int n = 1000;
    const QByteArray ingresso = riga.repeated(n);
    const double cpuPrima = cpuFigliMs();
    for (auto _ : state)
        esegui({QStringLiteral("--batch")}, ingresso, state);
    state.counters["ms_per_richiesta"] = benchmark::Counter(n * 1e-3, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["cpu_ms_per_richiesta"] = (cpuFigliMs() - cpuPrima) / (static_cast<double>(state.iterations()) * n);
}

void BM_InSerie1000_Base(benchmark::State& state)
{
    // One request per process; the figure per request is directly comparable.
    const double cpuPrima = cpuFigliMs();
    for (auto _ : state)
        esegui(kRichiesta, {}, state);
    state.counters["ms_per_richiesta"] = benchmark::Counter(1e-3, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["cpu_ms_per_richiesta"] = (cpuFigliMs() - cpuPrima) / static_cast<double>(state.iterations());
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
