// corvatto-calc against its references, each measured in the same run:
// - --batch: the revaluation with monthly interest from January 1947 to the last index
//   month, 1.000 requests in one run; baselines: the same request as a process of its own
//   each time, and writing the JSON text of one answer;
// - one process of a one-month revaluation; baseline: a bare Qt Core + Sql program opening
//   the same archive (riferimento-avvio);
// - a case file of 10.000 movements with --pdf; baselines: the same without --pdf, and a
//   quarter of it (2.500 movements) with --pdf, against which the cost must grow no faster
//   than the movements.
// Beside the wall-clock figure, the CPU time the child processes used: on a busy machine
// the wall clock measures the other processes too.
#include "../tests/cli/PraticaDiProva.h"

#include <QCoreApplication>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <QDate>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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

// The floor of an answer: its JSON text (one line, as --batch writes it, taken once from
// the calculator itself) written to the null device.
void BM_InSerie1000_TestoJson(benchmark::State& state)
{
    QProcess p;
    p.start(kCalc, QStringList{QStringLiteral("--archivio"), kArchivio} + kRichiesta);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        state.SkipWithError("corvatto-calc non riuscito");
        return;
    }
    const QByteArray testo = QJsonDocument::fromJson(p.readAllStandardOutput()).toJson(QJsonDocument::Compact);
    std::FILE* nulla = std::fopen("/dev/null", "w");
    for (auto _ : state) {
        std::fwrite(testo.constData(), 1, static_cast<size_t>(testo.size()), nulla);
        std::fflush(nulla);
    }
    std::fclose(nulla);
    state.counters["byte"] = static_cast<double>(testo.size());
}

// One child run to its end, its output to the null device: CPU time and peak resident
// memory of that child alone (wait4), which the figures of the other children do not mix in.
struct Misura {
    bool riuscito = false;
    double cpuMs = 0;
    double piccoMb = 0;
};
Misura misura(const QString& programma, const QStringList& argomenti)
{
    std::vector<QByteArray> testi{programma.toLocal8Bit()};
    for (const QString& a : argomenti)
        testi.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& t : testi)
        argv.push_back(t.data());
    argv.push_back(nullptr);
    const pid_t figlio = fork();
    if (figlio == 0) {
        const int nulla = open("/dev/null", O_WRONLY);
        dup2(nulla, STDOUT_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int stato = 0;
    rusage uso{};
    Misura m;
    if (figlio < 0 || wait4(figlio, &stato, 0, &uso) != figlio)
        return m;
    m.riuscito = WIFEXITED(stato) && WEXITSTATUS(stato) == 0;
    m.cpuMs = (uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) * 1e3 + (uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e3;
    m.piccoMb = uso.ru_maxrss / 1024.0;
    return m;
}

void processi(benchmark::State& state, const QString& programma, const QStringList& argomenti)
{
    double cpu = 0, picco = 0;
    for (auto _ : state) {
        const Misura m = misura(programma, argomenti);
        if (!m.riuscito) {
            state.SkipWithError("programma non riuscito");
            return;
        }
        cpu += m.cpuMs;
        picco = std::max(picco, m.piccoMb);
    }
    state.counters["cpu_ms"] = cpu / static_cast<double>(state.iterations());
    state.counters["picco_mb"] = picco;
}

void BM_ProcessoUnMese(benchmark::State& state)
{
    processi(state, kCalc,
             {QStringLiteral("--archivio"), kArchivio, QStringLiteral("rivalutazione"), QStringLiteral("--decorrenza"),
              QStringLiteral("01/01/2020"), QStringLiteral("--scadenza"), QStringLiteral("01/02/2020"),
              QStringLiteral("--capitale"), QStringLiteral("1.000")});
}

void BM_ProcessoUnMese_Base(benchmark::State& state)
{
    processi(state, QStringLiteral(CORVATTO_BIN_DIR "/riferimento-avvio"), {kArchivio});
}

// The case file of the calculator's tests (PraticaDiProva.h), written once per size.
QString filePratica(int movimenti)
{
    static QTemporaryDir cartella;
    const QString percorso = cartella.filePath(QStringLiteral("pratica%1.json").arg(movimenti));
    if (QFile::exists(percorso))
        return percorso;
    const QByteArray testo = praticaDiMovimenti(movimenti);
    QFile f(percorso);
    if (!f.open(QIODevice::WriteOnly) || f.write(testo) != testo.size())
        return QString();
    return percorso;
}

void praticaInPdf(benchmark::State& state, int movimenti)
{
    static QTemporaryDir uscita;
    processi(state, kCalc,
             {QStringLiteral("--archivio"), kArchivio, QStringLiteral("pratica"), QStringLiteral("--file"), filePratica(movimenti),
              QStringLiteral("--pdf"), uscita.filePath(QStringLiteral("pratica.pdf"))});
    state.counters["movimenti"] = movimenti;
}

void BM_Pratica10000Pdf(benchmark::State& state)
{
    praticaInPdf(state, 10000);
}

void BM_Pratica10000Pdf_Base(benchmark::State& state)
{
    processi(state, kCalc,
             {QStringLiteral("--archivio"), kArchivio, QStringLiteral("pratica"), QStringLiteral("--file"), filePratica(10000)});
}

// A quarter of the movements: the line above should take about four times this one.
void BM_Pratica10000Pdf_Base2500(benchmark::State& state)
{
    praticaInPdf(state, 2500);
}

}  // namespace

BENCHMARK(BM_InSerie1000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_InSerie1000_Base)->Unit(benchmark::kMillisecond)->Iterations(50)->UseRealTime();
BENCHMARK(BM_InSerie1000_TestoJson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcessoUnMese)->Unit(benchmark::kMillisecond)->Iterations(50)->UseRealTime();
BENCHMARK(BM_ProcessoUnMese_Base)->Unit(benchmark::kMillisecond)->Iterations(50)->UseRealTime();
BENCHMARK(BM_Pratica10000Pdf)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_Pratica10000Pdf_Base)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Pratica10000Pdf_Base2500)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
