// The engine's calculations and cache loads on the real reference data, each beside the
// cost of as many raw point reads of IndicePercentuale as the calculation needs values
// (or, for calculations that read no index, as it has periods or rows), so that the ratio
// says what the engine costs beyond the archive reads it cannot avoid.
#include "app/Avvio.h"
#include "comune/StatoProcesso.h"
#include "archive/ConnectionManager.h"
#include "archive/DBConnectionMaster.h"
#include "archive/DatiRiferimento.h"
#include "engine/BusinessRoulesManager.h"
#include "dati/CacheCoefficiente.h"
#include "dati/CacheTassiLegali.h"
#include "dati/FonteDatiArchivio.h"
#include "records/CacheTassoInteresse.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

const QDate kInizio1947(1947, 1, 1);
QDate gUltimoMese;   // last day of the last index month of the archive

// `n` prepared point reads of single months, walking the series from January 1947.
void lettureGrezze(benchmark::State& state, int n)
{
    DBConnectionMaster db;
    QSqlQuery q = db.Prepara(QStringLiteral("SELECT Percentuale FROM IndicePercentuale WHERE CostoVita AND Anno = ? AND Mese = ?"));
    double somma = 0;
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            q.bindValue(0, 1947 + (i % 950) / 12);
            q.bindValue(1, (i % 950) % 12 + 1);
            q.exec();
            if (q.next())
                somma += q.value(0).toDouble();
        }
        q.finish();
    }
    benchmark::DoNotOptimize(somma);
    state.counters["letture"] = n;
}

// One request for the whole program, as the main window keeps one.
BusinessRoulesManager* gMotore = nullptr;
BusinessRoulesManager& motore()
{
    return *gMotore;
}

void esegui(benchmark::State& state, BusinessRoulesManager& m)
{
    if (!m.Elabora()) {
        state.SkipWithError("Elabora non riuscito");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(m.Elabora());
    state.counters["righe"] = m.rstInteresse().RecordCount();
}

// --- Revaluation (two index months) ---
void BM_Rivalutazione(benchmark::State& state)
{
    BusinessRoulesManager& m = motore();
    m.setScheda(kSchedaRivalutazione);
    m.setRivalutazioneInteresse(kInteresseNonCalcolato);
    m.setCapitale(10000);
    m.setDecorrenza(QDate(1985, 3, 15));
    m.setScadenza(QDate(2024, 6, 15));
    esegui(state, m);
}
void BM_Rivalutazione_Base(benchmark::State& state) { lettureGrezze(state, 2); }

// --- Revaluation with monthly interest, January 1947 to the last index month ---
BusinessRoulesManager& mensili1947()
{
    BusinessRoulesManager& m = motore();
    m.setScheda(kSchedaRivalutazione);
    m.setRivalutazioneInteresse(kInteresseMensile);
    m.setCapitale(1000);
    m.setDecorrenza(kInizio1947);
    m.setScadenza(gUltimoMese);
    return m;
}
void BM_RivalutazioneInteressiMensili1947(benchmark::State& state)
{
    esegui(state, mensili1947());
}
// One read per index month of the span.
void BM_RivalutazioneInteressiMensili1947_Base(benchmark::State& state)
{
    lettureGrezze(state, (gUltimoMese.year() - 1947) * 12 + gUltimoMese.month());
}

// The same run as the engine computed it in doubles before exact arithmetic, on the same
// inputs (the indices, linking coefficients, rates and days of the engine's own rows, taken
// once beforehand): per period a coefficient to 3 decimals, the revalued capital, the
// interest of each segment, the running total, and the row with its period text.
double arrotondaDouble(double v, int decimali)
{
    const double scala = std::pow(10.0, decimali);
    return std::round(v * scala) / scala;
}

void BM_RivalutazioneInteressiMensili1947_Double(benchmark::State& state)
{
    BusinessRoulesManager& m = mensili1947();
    if (!m.Elabora()) {
        state.SkipWithError("Elabora non riuscito");
        return;
    }
    const DettaglioInteresse ingressi = m.rstInteresse();
    const double capitaleIniziale = 1000;
    for (auto _ : state) {
        DettaglioInteresse righe(DettaglioInteresse::Tracciato::Rivalutazione);
        righe.riserva(ingressi.RecordCount());
        double capitale = capitaleIniziale, interessi = 0;
        for (const RigaDettaglio& e : ingressi) {
            const double coefficiente = arrotondaDouble(e.CoefficienteDiRaccordo * e.IndiceScadenza / e.IndiceDecorrenza, 3);
            const double rivalutato = arrotondaDouble(capitaleIniziale * coefficiente, 2);
            const double interesse = arrotondaDouble(capitale * e.Tasso * e.DiffGGDate / 36500, 2);
            interessi += interesse;
            RigaDettaglio r = e;
            r.DescrizioneDecorrenza = QString::number(e.Decorrenza.addDays(1).month()) + QLatin1Char('/')
                + QString::number(e.Decorrenza.addDays(1).year());
            r.CoefficienteDiRivalutazione = coefficiente;
            r.Capitale = capitale;
            r.Interesse = interesse;
            r.Rivalutazione = rivalutato - capitale;
            r.Totali = rivalutato + interessi;
            righe.aggiungi(r);
            capitale = rivalutato;
        }
        benchmark::DoNotOptimize(righe.RecordCount());
    }
    state.counters["righe"] = ingressi.RecordCount();
}

// --- Revaluation with yearly interest over the same span ---
void BM_RivalutazioneInteressiAnnuali1947(benchmark::State& state)
{
    BusinessRoulesManager& m = motore();
    m.setScheda(kSchedaRivalutazione);
    m.setRivalutazioneInteresse(kInteresseAnnuale);
    m.setCapitale(1000);
    m.setDecorrenza(kInizio1947);
    m.setScadenza(gUltimoMese);
    esegui(state, m);
}
void BM_RivalutazioneInteressiAnnuali1947_Base(benchmark::State& state) { lettureGrezze(state, gUltimoMese.year() - 1947 + 2); }

// --- Legal interest with quarterly capitalisation over the same span (no index read:
// the baseline is one point read per period) ---
void BM_InteresseLegaleTrimestrale1947(benchmark::State& state)
{
    BusinessRoulesManager& m = motore();
    m.setScheda(kSchedaInteresseLegale);
    m.setCapitale(1000);
    m.setDecorrenza(kInizio1947);
    m.setScadenza(gUltimoMese);
    m.setDuraraGiorniAnno(kAnnoCivile);
    m.setAnatocismo(kAnatocismoTrimestrale);
    m.setTipoMaggiorDanno(kMaggiorDannoNessuno);
    esegui(state, m);
}
void BM_InteresseLegaleTrimestrale1947_Base(benchmark::State& state)
{
    lettureGrezze(state, (gUltimoMese.year() - 1947) * 4 + (gUltimoMese.month() + 2) / 3 + 1);
}

// --- The same with the further damage (one revaluation: two index months more) ---
void BM_InteresseLegaleTrimestraleMaggiorDanno1947(benchmark::State& state)
{
    BusinessRoulesManager& m = motore();
    m.setScheda(kSchedaInteresseLegale);
    m.setCapitale(1000);
    m.setDecorrenza(kInizio1947);
    m.setScadenza(gUltimoMese);
    m.setDuraraGiorniAnno(kAnnoCivile);
    m.setAnatocismo(kAnatocismoTrimestrale);
    m.setTipoMaggiorDanno(kMaggiorDannoCostoVita);
    esegui(state, m);
}

// --- Inverse calculation (reads nothing: one point read as baseline) ---
void BM_CalcoloInverso(benchmark::State& state)
{
    BusinessRoulesManager& m = motore();
    m.setScheda(kSchedaCalcoloInverso);
    m.setCapitale(1000);
    m.setCapitaleFinale(1500);
    m.setDecorrenza(kInizio1947);
    m.setScadenza(gUltimoMese);
    m.setAnatocismo(kAnatocismoTrimestrale);
    esegui(state, m);
}
void BM_CalcoloInverso_Base(benchmark::State& state) { lettureGrezze(state, 1); }

// --- Cache loads (baseline: one point read per row loaded) ---
void BM_CaricamentoCoefficienti(benchmark::State& state)
{
    CacheCoefficiente c(1);
    for (auto _ : state) {
        bool ricarica = true;
        c.Refresh(ricarica);
        benchmark::DoNotOptimize(c.numeroCoefficienti());
    }
    state.counters["righe"] = c.numeroCoefficienti();
}
void BM_CaricamentoCoefficienti_Base(benchmark::State& state) { lettureGrezze(state, 11); }

void BM_CaricamentoTassiLegali(benchmark::State& state)
{
    CacheTassiLegali& c = CacheTassiLegali::istanza();
    for (auto _ : state) {
        bool ricarica = true;
        c.Refresh(ricarica);
        benchmark::DoNotOptimize(c.numeroPeriodi());
    }
    state.counters["righe"] = c.numeroPeriodi() - 1;
}
void BM_CaricamentoTassiLegali_Base(benchmark::State& state) { lettureGrezze(state, 24); }

void BM_CaricamentoTipiTasso(benchmark::State& state)
{
    CacheTassoInteresse& c = CacheTassoInteresse::istanza();
    for (auto _ : state) {
        gStato().gbRicaricaTassiInteresse = true;
        c.Refresh();
        benchmark::DoNotOptimize(c.voci().size());
    }
    state.counters["righe"] = static_cast<double>(c.voci().size());
}
void BM_CaricamentoTipiTasso_Base(benchmark::State& state) { lettureGrezze(state, 4); }

void BM_ValoriLimiti(benchmark::State& state)
{
    for (auto _ : state) {
        BusinessRoulesManager m;
        gStato().gbValoriLimitiCaricati = false;
        benchmark::DoNotOptimize(m.ImpostaValoriLimiti());
    }
}
void BM_ValoriLimiti_Base(benchmark::State& state) { lettureGrezze(state, 4); }

}  // namespace

BENCHMARK(BM_Rivalutazione)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Rivalutazione_Base)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RivalutazioneInteressiMensili1947)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RivalutazioneInteressiMensili1947_Base)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RivalutazioneInteressiMensili1947_Double)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RivalutazioneInteressiAnnuali1947)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RivalutazioneInteressiAnnuali1947_Base)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InteresseLegaleTrimestrale1947)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InteresseLegaleTrimestrale1947_Base)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InteresseLegaleTrimestraleMaggiorDanno1947)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CalcoloInverso)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CalcoloInverso_Base)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CaricamentoCoefficienti)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CaricamentoCoefficienti_Base)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CaricamentoTassiLegali)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CaricamentoTassiLegali_Base)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CaricamentoTipiTasso)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CaricamentoTipiTasso_Base)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ValoriLimiti)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ValoriLimiti_Base)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    gfFonteArchivioPredefinita();
    QTemporaryDir dir;
    const QString archivio = QDir(dir.path()).filePath(QStringLiteral("Deltavia.db"));
    const EsitoDatiRiferimento esito =
        gfCreaArchivioDiRiferimento(QStringLiteral(CORVATTO_SOURCE_DIR "/data"), archivio);
    if (!esito.ok) {
        std::fprintf(stderr, "archivio non creato: %s\n", qPrintable(esito.errore));
        return 1;
    }
    StatoProcesso& stato = gStato();
    stato.gsPathArchivio = archivio;
    stato.gsConnessioneArchivio = gfCostruisciConnessione(archivio, QString());
    gfAvvioStatoProcesso();
    stato.giDecimali = 2;
    {
        DBConnectionMaster db;
        QSqlQuery q = db.Prepara(QStringLiteral("SELECT Anno, Mese FROM IndicePercentuale WHERE CostoVita ORDER BY Anno DESC, Mese DESC"));
        if (!q.exec() || !q.next())
            return 1;
        const QDate mese(q.value(0).toInt(), q.value(1).toInt(), 1);
        gUltimoMese = QDate(mese.year(), mese.month(), mese.daysInMonth());
    }
    auto m = std::make_unique<BusinessRoulesManager>();
    m->setSilenzioso(true);
    gMotore = m.get();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    m.reset();
    ConnectionManager::istanza().CloseAllConnection();
    return 0;
}
