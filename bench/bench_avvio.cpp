// Start-up to the main window on screen, offscreen: from creating the calculation window on
// a copy of the ready archive, with the process state filled as the program fills it after
// the splash, to the window painted and its posted events done. The baseline is the
// start-up's own archive work: opening the connection and reading the rate types once, so
// the ratio says what building and showing the window costs over the data it needs.

#include "CopiaArchivio.h"
#include "PresentatoreMuto.h"

#include "app/Avvio.h"
#include "comune/Impostazioni.h"
#include "archive/DBConnectionMaster.h"
#include "dati/CacheCoefficiente.h"
#include "ui/main/CollegamentiFinestre.h"
#include "ui/main/frmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <memory>

namespace {

const QString kArchivioPronto = QStringLiteral(CORVATTO_ARCHIVIO_PRONTO);

// The state app/main.cpp fills between the splash and the main window.
void riempiStatoProcesso()
{
    gfAvvioStatoProcesso();
    StatoProcesso& stato = gStato();
    stato.gCacheCoefficienteCostoVita = std::make_shared<CacheCoefficiente>();
    stato.gCacheCoefficienteCostoVita->setID_IndiceTipologia(1);
    stato.gbRicaricaCoefficienteCostoVita = true;
    stato.gCacheCoefficienteScalaMobile = std::make_shared<CacheCoefficiente>();
    stato.gCacheCoefficienteScalaMobile->setID_IndiceTipologia(2);
    stato.gbRicaricaCoefficienteScalaMobile = true;
}

// Notes the first paint of the window it watches.
class OsservatorePittura : public QObject {
public:
    bool dipinta = false;
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Paint)
            dipinta = true;
        return QObject::eventFilter(oggetto, evento);
    }
};

// Runs the event loop until the window has been painted, then once more for what the
// paint posted. False when nothing was painted within five seconds.
bool attendiFinestraDipinta(const OsservatorePittura& pittura)
{
    QElapsedTimer limite;
    limite.start();
    while (!pittura.dipinta) {
        if (limite.elapsed() > 5000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    QCoreApplication::processEvents();
    return true;
}

void BM_AvvioFinestraPrincipale(benchmark::State& state)
{
    const Impostazioni impostazioni;
    for (auto _ : state) {
        CopiaArchivio copia(kArchivioPronto);
        if (!copia.valida()) {
            state.SkipWithError("copia dell'archivio non riuscita");
            return;
        }
        riempiStatoProcesso();
        OsservatorePittura pittura;

        const auto inizio = std::chrono::steady_clock::now();
        auto finestra = std::make_unique<frmMain>(impostazioni);
        finestra->installEventFilter(&pittura);
        gfCollegaFinestre(*finestra);
        finestra->show();
        const bool dipinta = attendiFinestraDipinta(pittura);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count());

        finestra.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        if (!dipinta) {
            state.SkipWithError("la finestra non è stata dipinta");
            return;
        }
    }
}

// The connection opened and the rate types read, as the window's rate selector reads them.
void BM_AvvioFinestraPrincipale_Base(benchmark::State& state)
{
    int tipi = 0;
    for (auto _ : state) {
        CopiaArchivio copia(kArchivioPronto);
        if (!copia.valida()) {
            state.SkipWithError("copia dell'archivio non riuscita");
            return;
        }
        const auto inizio = std::chrono::steady_clock::now();
        {
            DBConnectionMaster db;
            QSqlQuery q = db.Prepara(QStringLiteral(
                "SELECT ID_TassoInteresse, Descrizione, Automatico, TassoLegale, PrimeRate, TassoSconto, TassoFisso, "
                "InteressiMoratori FROM TassoInteresse WHERE NOT TassoLegale AND NOT IsNascondiTasso ORDER BY Descrizione"));
            tipi = 0;
            if (q.exec())
                while (q.next()) {
                    for (int c = 0; c < 8; ++c)
                        benchmark::DoNotOptimize(q.value(c));
                    ++tipi;
                }
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count());
        if (tipi == 0) {
            state.SkipWithError("nessun tipo di tasso letto");
            return;
        }
    }
    state.counters["tipi"] = tipi;
}

}  // namespace

BENCHMARK(BM_AvvioFinestraPrincipale)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_AvvioFinestraPrincipale_Base)->Unit(benchmark::kMillisecond)->UseManualTime();

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvatto"));
    PresentatoreMuto presentatore;
    gfInstallaPresentatore(&presentatore);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gfInstallaPresentatore(nullptr);
    return 0;
}
