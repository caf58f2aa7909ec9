// Rendering the longest report the program prints: a revaluation with monthly interest
// from January 1947 to the last published index (the real data: about 950 periods in
// Stampa_Interessi), from the print tables to a PDF file. The print tables are filled once
// by the engine, as the "Stampa" icon does. The baseline reads the same rows from the
// archive with plain SQL, so the ratio shows what the layout costs over the data.

#include "comune/Helpers.h"
#include "comune/StatoProcesso.h"
#include "archive/ConnectionManager.h"
#include "archive/DBConnectionMaster.h"
#include "archive/DatiRiferimento.h"
#include "dati/FonteDatiArchivio.h"
#include "engine/BusinessRoulesManager.h"
#include "print/CompositoreReport.h"
#include "print/StampaDettaglio.h"

#include <QDir>
#include <QGuiApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {
QString cartellaReport()
{
    return QStringLiteral(CORVATTO_REPORTS_DIR);
}

void BM_Baseline_LetturaPeriodi(benchmark::State& state)
{
    for (auto _ : state) {
        DBConnectionMaster db{DBConnectionMaster::TabelleDiStampa{}};
        QSqlQuery q(db.database());
        q.setForwardOnly(true);
        q.exec(QStringLiteral("SELECT * FROM Stampa_Interessi ORDER BY Scadenza, Decorrenza"));
        // Every value of every row, as the report reads them.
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

// The whole way, print tables to a PDF file; beside the time, the pages, the documents
// laid out for them and the most rows one of those held (a page's worth, whatever the rows).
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
        state.counters["pagine"] = d->numeroPagine();
        state.counters["documenti"] = d->misure().documenti;
        state.counters["righe_max"] = d->misure().righeMassime;
    }
}
BENCHMARK(BM_RivalutazioneMensile_Pdf)->Unit(benchmark::kMillisecond);

// The print tables as the "Stampa" icon fills them after the calculation: 1000 euro from
// January 1947 to the last month with an index, monthly interest, the holder at the foot.
bool riempiTabelleDiStampa()
{
    BusinessRoulesManager richiesta;
    richiesta.setSilenzioso(true);
    if (!richiesta.ImpostaValoriLimiti()) {
        std::fprintf(stderr, "indici non letti\n");
        return false;
    }
    const QDate ultimoMese = richiesta.ValoriLimiti(kIndiceCostoVita).meseMassimo;
    richiesta.setScheda(kSchedaRivalutazione);
    richiesta.setIndiceRivalutazione(kIndiceCostoVita);
    richiesta.setRivalutazioneInteresse(kInteresseMensile);
    richiesta.setDecorrenza(QDate(1947, 1, 1));
    richiesta.setScadenza(QDate(ultimoMese.year(), ultimoMese.month(), gfUltimoGiornoMese(ultimoMese)));
    richiesta.setCapitale(1000);
    richiesta.setNote(QStringLiteral("Rivalutazione con interessi mensili dal 1947"));
    richiesta.setDescrizioneIndice(QStringLiteral("Costo vita"));
    richiesta.setDescrizioneRivalutazione(QStringLiteral("Sul capitale rivalutato mensilmente"));
    DBConnectionMaster db;
    db.ExecuteSqlText(QStringLiteral("INSERT INTO Intestatario (Nominativo, Indirizzo, Cap, Localita, Provincia)"
                                     " VALUES ('Studio Legale', 'Via Roma 1', '00100', 'Roma', 'RM')"));
    if (!richiesta.Elabora() || !gfInserisciStampaDettaglio(richiesta, true)) {
        std::fprintf(stderr, "calcolo non riuscito\n");
        return false;
    }
    std::printf("Periodi in Stampa_Interessi: %d (01/01/1947 - %s)\n", richiesta.rstInteresse().RecordCount(),
                qPrintable(gfFormattaData(richiesta.Scadenza())));
    return true;
}
}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    gfFonteArchivioPredefinita();

    QTemporaryDir dir;
    const QString archivio = QDir(dir.path()).filePath(QStringLiteral("Deltavia.db"));
    if (!gfCreaArchivioDiRiferimento(QStringLiteral(CORVATTO_DATA_DIR), archivio).ok) {
        std::fprintf(stderr, "archivio non creato\n");
        return 1;
    }
    StatoProcesso& stato = gStato();
    stato.gsPathArchivio = archivio;
    stato.gsConnessioneArchivio = gfCostruisciConnessione(archivio, QString());
    gfCaricaMesi();

    if (!riempiTabelleDiStampa())
        return 1;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ConnectionManager::istanza().CloseAllConnection();
    return 0;
}
