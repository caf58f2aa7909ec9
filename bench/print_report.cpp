// Rendering the longest report the program prints: a revaluation with monthly interest
// from January 1947 to today (960 periods in Stampa_Interessi), from the print tables to
// a PDF file. The baseline reads the same rows from the archive with plain SQL, so the
// ratio shows what the layout costs over the data.

#include "../tests/print/DatiStampaDiProva.h"
#include "app/StatoProcesso.h"
#include "archive/ConnectionManager.h"
#include "archive/DBConnectionMaster.h"
#include "archive/Schema.h"
#include "print/CompositoreReport.h"

#include <QDir>
#include <QGuiApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {
constexpr int kPeriodi = 960;   // 80 years of months

QString cartellaReport()
{
    return QStringLiteral(CORVATTO_REPORTS_DIR);
}

void BM_Baseline_LetturaPeriodi(benchmark::State& state)
{
    for (auto _ : state) {
        DBConnectionMaster db;
        QSqlQuery q(db.database());
        q.setForwardOnly(true);
        q.exec(QStringLiteral("SELECT * FROM Stampa_Interessi ORDER BY Scadenza, Decorrenza"));
        int n = 0;
        while (q.next())
            for (int c = 0; c < 14; ++c)
                benchmark::DoNotOptimize(q.value(c)), ++n;
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_Baseline_LetturaPeriodi)->Unit(benchmark::kMillisecond);

// Report read, filled and laid out on pages.
void BM_RivalutazioneMensile_Impaginazione(benchmark::State& state)
{
    for (auto _ : state) {
        ErroreReport e;
        auto d = CompositoreReport::componi(cartellaReport(), QStringLiteral("rptStampaDettaglio.rpt"), {}, e);
        if (!d) {
            state.SkipWithError(e.testo.toUtf8().constData());
            break;
        }
        state.counters["pagine"] = d->numeroPagine();
    }
}
BENCHMARK(BM_RivalutazioneMensile_Impaginazione)->Unit(benchmark::kMillisecond);

// The whole way, print tables to a PDF file.
void BM_RivalutazioneMensile_Pdf(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString pdf = QDir(dir.path()).filePath(QStringLiteral("rivalutazione.pdf"));
    for (auto _ : state) {
        ErroreReport e;
        auto d = CompositoreReport::componi(cartellaReport(), QStringLiteral("rptStampaDettaglio.rpt"), {}, e);
        if (!d || !d->esportaPdf(pdf)) {
            state.SkipWithError("rendering failed");
            break;
        }
    }
}
BENCHMARK(BM_RivalutazioneMensile_Pdf)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QTemporaryDir dir;
    const QString archivio = QDir(dir.path()).filePath(QStringLiteral("Deltavia.db"));
    QString errore;
    if (!gfCreaArchivioVuoto(archivio, &errore)) {
        std::fprintf(stderr, "archivio: %s\n", qPrintable(errore));
        return 1;
    }
    StatoProcesso& stato = gStato();
    stato.gsPathArchivio = archivio;
    stato.gsConnessioneArchivio = gfCostruisciConnessione(archivio, QString());
    if (!gfRiempiDettaglioRivalutazioneDiProva(2, QStringLiteral("Rivalutazione dal 1947")) ||
        !gfRiempiPeriodiMensiliDiProva(kPeriodi) || !gfRiempiIntestatarioDiProva()) {
        std::fprintf(stderr, "tabelle di stampa non riempite\n");
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ConnectionManager::istanza().CloseAllConnection();
    return 0;
}
