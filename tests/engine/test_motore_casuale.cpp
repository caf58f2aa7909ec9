// Random requests on a copy of the real archive, for a few seconds: every mode and option,
// dates anywhere in 1900-2099 (backwards, equal, 29/02, month ends, 31/12/2099), capitals
// from one cent to 999.999.999.999,99 in euro and in lire, every rate type of the archive,
// random answers to the engine's questions. Whatever the request, Elabora must come back
// within its time, with finite figures rounded to the currency's decimals that add up the
// way the engine defines them.
//
// Case k runs on std::mt19937_64(seed + k); a failure prints the seed of its case, which
// CORVATTO_SEME=<that seed> replays as case 0.
#include "comune/Helpers.h"
#include "comune/Presentatore.h"
#include "comune/StatoProcesso.h"
#include "engine/BusinessRoulesManager.h"
#include "records/CacheTassoInteresse.h"
#include "support/ArchivioTemporaneo.h"
#include "support/PresentatoreScript.h"

#include <QElapsedTimer>
#include <QStringList>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <thread>
#include <gtest/gtest.h>

namespace {

constexpr qint64 kDurataProvaMs = 4000;
constexpr auto kLimiteEsecuzione = std::chrono::seconds(20);

// Aborts the program, naming the case, when one run outlasts its limit: a hung engine
// would otherwise hang the whole test program without saying which request did it.
class Sorvegliante {
public:
    Sorvegliante() : filo_([this] { sorveglia(); }) {}
    ~Sorvegliante()
    {
        {
            std::lock_guard<std::mutex> l(m_);
            fine_ = true;
        }
        cv_.notify_all();
        filo_.join();
    }
    void arma(const std::string& caso)
    {
        std::lock_guard<std::mutex> l(m_);
        caso_ = caso;
        scadenza_ = std::chrono::steady_clock::now() + kLimiteEsecuzione;
        armato_ = true;
        cv_.notify_all();
    }
    void disarma()
    {
        std::lock_guard<std::mutex> l(m_);
        armato_ = false;
    }

private:
    void sorveglia()
    {
        std::unique_lock<std::mutex> l(m_);
        while (!fine_) {
            if (!armato_) {
                cv_.wait(l);
                continue;
            }
            if (cv_.wait_until(l, scadenza_) == std::cv_status::timeout && armato_
                && std::chrono::steady_clock::now() >= scadenza_) {
                std::fprintf(stderr, "Elabora non termina: %s\n", caso_.c_str());
                std::fflush(stderr);
                std::abort();
            }
        }
    }
    std::mutex m_;
    std::condition_variable cv_;
    bool armato_ = false;
    bool fine_ = false;
    std::string caso_;
    std::chrono::steady_clock::time_point scadenza_;
    std::thread filo_;
};

quint64 semeIniziale()
{
    if (const char* s = std::getenv("CORVATTO_SEME"); s && *s)
        return std::strtoull(s, nullptr, 10);
    return std::random_device{}() ^ (static_cast<quint64>(std::random_device{}()) << 32);
}

class Casuale {
public:
    explicit Casuale(quint64 seme) : g_(seme) {}
    int intero(int da, int a) { return std::uniform_int_distribution<int>(da, a)(g_); }
    bool moneta(double p = 0.5) { return std::bernoulli_distribution(p)(g_); }
    template <class T>
    T uno(std::initializer_list<T> l) { return *(l.begin() + intero(0, static_cast<int>(l.size()) - 1)); }

    QDate data()
    {
        const int anno = intero(0, 9) == 0 ? uno({1900, 1947, 1991, 1992, 2000, 2099}) : intero(1900, 2099);
        const int mese = intero(1, 12);
        switch (intero(0, 5)) {
        case 0:   // month end
            return QDate(anno, mese, QDate(anno, mese, 1).daysInMonth());
        case 1: {   // 29/02 of a leap year
            int a = anno - anno % 4;
            if (!QDate::isLeapYear(a))
                a += 4;
            return QDate(a, 2, 29);
        }
        case 2:
            return uno({QDate(1900, 1, 1), QDate(2099, 12, 31), QDate(1992, 1, 31), QDate(1992, 2, 1), QDate(2012, 12, 31),
                        QDate(2099, 1, 1), QDate(1946, 12, 31), QDate(1947, 1, 1)});
        default:
            return QDate(anno, mese, intero(1, QDate(anno, mese, 1).daysInMonth()));
        }
    }

    // One cent to 999.999.999.999,99, spread over the orders of magnitude; whole lire.
    double capitale(int decimali)
    {
        const double centesimi = std::floor(std::pow(10.0, std::uniform_real_distribution<double>(0, 14)(g_)));
        const double v = std::min(centesimi, 99999999999999.0) / 100;
        const double r = gfArrotonda(v, decimali);
        return r == 0 ? 1 : r;
    }

    double reale(double da, double a) { return std::uniform_real_distribution<double>(da, a)(g_); }

private:
    std::mt19937_64 g_;
};

// A figure carries no more decimals than the currency (up to the precision of a double).
bool arrotondato(double v, int decimali)
{
    const double s = v * std::pow(10.0, decimali);
    return std::fabs(s - std::nearbyint(s)) <= 1e-6 + std::fabs(s) * 1e-14;
}

// A double keeps the cents of a rounded sum exact up to about 10.000 billion (the binary
// error of amount x 100 stays well under half a cent); past that a sum of a thousand
// periods drifts by cents or units, which is the limit of the number type.
constexpr double kCentesimiEsatti = 1e13;

// Equal to the cent (less than half a cent apart, or half a lira); relatively close for
// amounts past the exact range.
bool ugualiAlCentesimo(double a, double b)
{
    const double grandezza = std::max(std::fabs(a), std::fabs(b));
    if (grandezza >= kCentesimiEsatti)
        return std::fabs(a - b) <= grandezza * 1e-12;
    return std::fabs(a - b) < 0.5 * std::pow(10.0, -gStato().giDecimali) + grandezza * 4e-15;
}

QString descrivi(const BusinessRoulesManager& m, int decimali)
{
    return QStringLiteral("scheda %1 decorrenza %2 scadenza %3 capitale %4 decimali %5 indice %6 interessi %7 anno %8 "
                          "anatocismo %9 maggior danno %10 tipo %11 imposto %12 fisso %13 devalutazione %14 parziale %15/%16 "
                          "montante %17")
        .arg(m.Scheda())
        .arg(gfFormattaData(m.Decorrenza()), gfFormattaData(m.Scadenza()), QString::number(m.Capitale(), 'f', 2))
        .arg(decimali)
        .arg(m.IndiceRivalutazione())
        .arg(m.RivalutazioneInteresse())
        .arg(m.DuraraGiorniAnno())
        .arg(m.Anatocismo())
        .arg(m.TipoMaggiorDanno())
        .arg(m.ID_TassoInteresse())
        .arg(m.ValoreTassoImposto())
        .arg(m.ValoreTassoFisso())
        .arg(m.EffetuaDevalutazione())
        .arg(m.ApplicaRivalutazioneParziale())
        .arg(m.PercentualeRivalutazioneParziale())
        .arg(QString::number(m.CapitaleFinale(), 'f', 2));
}

class MotoreCasualeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(a.valido());
        p = std::make_unique<PresentatoreScript>();
        CacheTassoInteresse& tipi = CacheTassoInteresse::istanza();
        tipi.Refresh();
        for (const CacheTassoInteresse::Voce& v : tipi.voci())
            idTipi.push_back(v.id);
        ASSERT_FALSE(idTipi.isEmpty());
        if (gStato().glIdTassoNascosto != 0)
            idTipi.push_back(static_cast<int32_t>(gStato().glIdTassoNascosto));
    }
    void TearDown() override { gStato().giDecimali = 2; }

    ArchivioTemporaneo a{ArchivioTemporaneo::DatiReali};
    std::unique_ptr<PresentatoreScript> p;
    QVector<int32_t> idTipi;
};

}  // namespace

TEST_F(MotoreCasualeTest, RichiesteCasualiDannoCifreFiniteArrotondateECoerenti)
{
    const quint64 seme = semeIniziale();
    std::printf("seme %llu\n", static_cast<unsigned long long>(seme));
    Sorvegliante sorvegliante;
    CacheTassoInteresse& tipi = CacheTassoInteresse::istanza();
    QElapsedTimer tempo;
    tempo.start();
    int casi = 0, riusciti = 0;
    // Instances live as long as a window: one is reused by many requests, like the window's.
    auto m = std::make_unique<BusinessRoulesManager>();
    for (quint64 k = 0; tempo.elapsed() < kDurataProvaMs; ++k) {
        const quint64 semeCaso = seme + k;
        Casuale c(semeCaso);
        if (c.intero(0, 30) == 0)
            m = std::make_unique<BusinessRoulesManager>();
        const int n = c.moneta(0.2) ? 0 : 2;
        gStato().giDecimali = n;

        const int32_t scheda = c.intero(kSchedaRivalutazione, kSchedaCalcoloInverso);
        const QDate decorrenza = c.data();
        const QDate scadenza = c.moneta(0.1) ? decorrenza : c.data();
        m->setScheda(scheda);
        m->setDecorrenza(decorrenza);
        m->setScadenza(scadenza);
        m->setCapitale(c.capitale(n));
        m->setCapitaleFinale(c.moneta(0.1) ? 0 : c.capitale(n));
        m->setIndiceRivalutazione(c.intero(kIndiceCostoVita, kIndiceScalaMobile));
        m->setRivalutazioneInteresse(c.intero(kInteresseNonCalcolato, kInteresseTotalmenteRivalutato));
        m->setDuraraGiorniAnno(c.moneta() ? kAnnoCommerciale : kAnnoCivile);
        m->setAnatocismo(c.intero(kAnatocismoNessuno, kAnatocismoAnnuale));
        m->setTipoMaggiorDanno(c.intero(kMaggiorDannoNessuno, kMaggiorDannoScalaMobile));
        // The window offers a devaluation only for a start after the end, and without interest;
        // now and then the engine gets the interest anyway, and must refuse it.
        const bool devalutazione = scheda == kSchedaRivalutazione && decorrenza > scadenza;
        m->setEffetuaDevalutazione(devalutazione);
        if (devalutazione && c.moneta(0.8))
            m->setRivalutazioneInteresse(kInteresseNonCalcolato);
        m->setApplicaRivalutazioneParziale(c.moneta(0.3));
        m->setPercentualeRivalutazioneParziale(c.intero(0, 100));
        m->setValoreTassoImposto(c.moneta(0.4) ? gfArrotonda(c.reale(0, 100), 2) : 0);
        m->setValoreTassoFisso(c.intero(0, 400) * 0.25);
        const int32_t tipo = idTipi[c.intero(0, static_cast<int>(idTipi.size()) - 1)];
        tipi.ImpostaValoriByID(tipo);
        m->setID_TassoInteresse(tipo);
        m->setSilenzioso(c.moneta(0.1));
        p->risposte.clear();
        for (int i = 0; i < 6; ++i)
            p->risposte.enqueue(c.moneta() ? vbYes : vbNo);

        const QString caso = QStringLiteral("seme %1: ").arg(semeCaso) + descrivi(*m, n);
        SCOPED_TRACE(caso.toStdString());
        sorvegliante.arma(caso.toStdString());
        m->setTipoTasso(gStato().gbTassoFisso, gStato().gbTassoMoratori);
        m->setDecimali(gStato().giDecimali);
        const bool riuscito = static_cast<bool>(m->Elabora());
        sorvegliante.disarma();
        ++casi;

        const double risultati[] = {m->CapitaleRivalutato(), m->Rivalutazione(), m->Interesse(), m->TassoInteresseInverso(),
                                    m->MaggiorDanno(), m->CoefficienteDiRaccordo(), m->CoefficienteDiRivalutazione(),
                                    m->IndiceMeseDecorrenza(), m->IndiceMeseScadenza()};
        for (double v : risultati)
            ASSERT_TRUE(std::isfinite(v)) << v;
        const DettaglioInteresse& d = m->rstInteresse();
        for (const RigaDettaglio& r : d)
            for (double v : {r.IndiceDecorrenza, r.IndiceScadenza, r.CoefficienteDiRivalutazione, r.Tasso, r.Capitale,
                             r.Rivalutazione, r.Interesse, r.Totali})
                ASSERT_TRUE(std::isfinite(v)) << v;
        if (!riuscito)
            continue;
        ++riusciti;

        if (scheda != kSchedaCalcoloInverso) {
            for (double v : {m->CapitaleRivalutato(), m->Rivalutazione(), m->Interesse(), m->MaggiorDanno()})
                ASSERT_TRUE(arrotondato(v, n)) << QString::number(v, 'g', 17).toStdString();
            // Rates are never negative, capitals here always positive.
            ASSERT_GE(m->Interesse(), 0);
        }
        for (const RigaDettaglio& r : d) {
            for (double v : {r.Capitale, r.Rivalutazione, r.Interesse, r.Totali})
                ASSERT_TRUE(arrotondato(v, n)) << QString::number(v, 'g', 17).toStdString();
            ASSERT_GE(r.DiffGGDate, 0);
            ASSERT_GE(r.Interesse, 0);
        }

        // Long doubles: the sums of hundreds of large amounts must not add noise of their own.
        long double sommaInteressi = 0, sommaRivalutazioni = 0;
        for (const RigaDettaglio& r : d) {
            sommaInteressi += r.Interesse;
            sommaRivalutazioni += r.Rivalutazione;
        }

        switch (scheda) {
        case kSchedaRivalutazione: {
            // The revalued capital is the capital plus its revaluation, then the interest joins it.
            ASSERT_TRUE(ugualiAlCentesimo(m->CapitaleRivalutato(), m->Capitale() + m->Rivalutazione() + m->Interesse()))
                << m->CapitaleRivalutato() << " " << m->Rivalutazione() << " " << m->Interesse();
            ASSERT_TRUE(arrotondato(m->CoefficienteDiRivalutazione(), 3));
            if (m->RivalutazioneInteresse() == kInteresseNonCalcolato) {
                ASSERT_EQ(m->Interesse(), 0);
            }
            const bool conRighe = m->RivalutazioneInteresse() == kInteresseMensile
                || m->RivalutazioneInteresse() == kInteresseAnnuale;
            if (!conRighe) {
                ASSERT_TRUE(d.vuoto());
                break;
            }
            ASSERT_TRUE(ugualiAlCentesimo(static_cast<double>(sommaInteressi), m->Interesse())) << sommaInteressi << " " << m->Interesse();
            if (d.vuoto())
                break;
            // The rows give back the one-shot revaluation, the last running total is the result,
            // and the periods cover the days of the request.
            ASSERT_TRUE(ugualiAlCentesimo(static_cast<double>(sommaRivalutazioni), m->Rivalutazione()))
                << sommaRivalutazioni << " " << m->Rivalutazione();
            ASSERT_TRUE(ugualiAlCentesimo(d[d.RecordCount() - 1].Totali, m->CapitaleRivalutato()))
                << QString::number(d[d.RecordCount() - 1].Totali, 'f', 6).toStdString() << " "
                << QString::number(m->CapitaleRivalutato(), 'f', 6).toStdString();
            int giorni = 0;
            long double totale = m->Capitale();
            for (int i = 0; i < d.RecordCount(); ++i) {
                giorni += d[i].DiffGGDate;
                totale += d[i].Interesse + d[i].Rivalutazione;
                ASSERT_TRUE(ugualiAlCentesimo(d[i].Totali, static_cast<double>(totale))) << "riga " << i << ": " << d[i].Totali << " " << static_cast<double>(totale);
            }
            ASSERT_EQ(giorni, decorrenza.daysTo(scadenza));
            break;
        }
        case kSchedaInteresseLegale:
        case kSchedaInteresseConvenzionale: {
            ASSERT_GE(m->MaggiorDanno(), 0);
            ASSERT_TRUE(ugualiAlCentesimo(m->CapitaleRivalutato(), m->Capitale() + m->Interesse() + m->MaggiorDanno()));
            // Equal dates have no day to count, hence no period.
            ASSERT_EQ(d.vuoto(), decorrenza == scadenza);
            if (d.vuoto())
                break;
            ASSERT_TRUE(ugualiAlCentesimo(static_cast<double>(sommaInteressi), m->Interesse())) << sommaInteressi << " " << m->Interesse();
            // The periods follow one another from the start to the end, each from where the
            // last one ended, with days = end - start.
            ASSERT_EQ(d[0].Decorrenza, decorrenza);
            ASSERT_EQ(d[d.RecordCount() - 1].Scadenza, scadenza);
            for (int i = 1; i < d.RecordCount(); ++i) {
                ASSERT_EQ(d[i].Decorrenza, d[i - 1].Scadenza) << "riga " << i;
            }
            int giorni = 0;
            for (const RigaDettaglio& r : d) {
                ASSERT_GE(r.Tasso, 0);
                ASSERT_EQ(r.DiffGGDate, r.Decorrenza.daysTo(r.Scadenza));
                giorni += r.DiffGGDate;
            }
            ASSERT_EQ(giorni, decorrenza.daysTo(scadenza));
            break;
        }
        case kSchedaCalcoloInverso: {
            // The rate found gives back the final capital.
            const double giorni = static_cast<double>(decorrenza.daysTo(scadenza));
            const double anno = m->DuraraGiorniAnno();
            const double C = m->Capitale(), M = m->CapitaleFinale(), t = m->TassoInteresseInverso();
            ASSERT_GT(giorni, 0);
            double montante = 0;
            if (m->Anatocismo() == kAnatocismoNessuno) {
                montante = C * (1 + t * giorni / anno);
            } else {
                const double periodi = m->Anatocismo() == kAnatocismoTrimestrale ? 4 : m->Anatocismo() == kAnatocismoSemestrale ? 2 : 1;
                // A final capital that is a tiny fraction of the capital gives a rate of -100 %
                // to the last bit: the check would only measure the loss of precision.
                if (1 + t / periodi < 1e-9)
                    break;
                montante = C * std::pow(1 + t / periodi, giorni * periodi / anno);
            }
            // Compared on the scale of the larger amount: the rate carries its rounding over both.
            ASSERT_NEAR(montante, M, 1e-9 * std::max({1.0, M, C})) << t;
            break;
        }
        default:
            FAIL() << "Elabora riuscito per una scheda sconosciuta";
        }
    }
    std::printf("%d casi, %d calcolati\n", casi, riusciti);
    EXPECT_GT(casi, 50);
    EXPECT_GT(riusciti, casi / 4);
}
