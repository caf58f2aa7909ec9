// The period loops on machine integers against the same loops on rationals: the rounding
// steps on random values (ties under both rules, negative values, overflow), whole
// revaluations with monthly or yearly interest and legal or conventional interest on random
// requests, figure by figure.
#include "engine/AritmeticaPeriodi.h"
#include "engine/BusinessRoulesManager.h"
#include "engine/FonteDatiMemoria.h"
#include "support/DatiInMemoria.h"

#include <cstdio>
#include <random>
#include <gtest/gtest.h>

namespace {

// Puts the run's rounding rule and the integer switch back as they were.
struct Ripristino {
    // Both values are read when the object is constructed, so it has to be declared before a test
    // changes them. The destructor also runs when a fatal assertion leaves the test early.
    RegolaArrotondamento regola = gfRegolaArrotondamento();
    bool intero = gfCalcoloIntero();
    ~Ripristino()
    {
        gfImpostaRegolaArrotondamento(regola);
        gfImpostaCalcoloIntero(intero);
    }
};

class Casuale {
public:
    // A fixed seed repeats the same sequence on the same standard library. Each draw moves the
    // generator on, so adding or removing one changes all the cases after it.
    explicit Casuale(uint64_t seme) : g_(seme) {}
    int64_t intero(int64_t da, int64_t a) { return std::uniform_int_distribution<int64_t>(da, a)(g_); }
    // A decimal of up to `cifre` digits, either sign, 0-8 decimals.
    DecimaleIntero decimale(int cifre)
    {
        // The number of digits is drawn first, so small values turn up as often as large ones. The
        // bound is a power of ten up to 10^cifre, which fits 64 bits only for cifre up to 18.
        int64_t massimo = 1;
        for (int i = intero(1, cifre); i > 0; --i)
            massimo *= 10;
        return DecimaleIntero{intero(-massimo, massimo), static_cast<int>(intero(0, 8))};
    }

private:
    std::mt19937_64 g_;
};

// A result the integers refused must be one they cannot hold: past 64 bits on its grid.
bool fuoriDa64Bit(const Esatto& risultato, int decimali)
{
    // The result is already rounded to `decimali` places, so scaling leaves a whole number and the
    // numerator is the entire value. The test below is against long, which must be 64 bits wide
    // for it to mean what the name says.
    const Esatto scalato = risultato * gfPotenzaDieci(decimali);
    return !mpz_fits_slong_p(scalato.get_num_mpz_t());
}

const RegolaArrotondamento kRegole[] = {RegolaArrotondamento::MetaPari, RegolaArrotondamento::MetaPerEccesso};

}  // namespace

TEST(CalcoloIntero, DecimaliDaERazionali)
{
    // The last two fields count only when `decimale` is true; for refused values they are never
    // compared.
    struct Caso {
        Esatto valore;
        bool decimale;
        int64_t unita;
        int decimali;
    };
    // A fraction is a finite decimal when its reduced denominator has no prime factors but 2 and
    // 5, and the larger exponent gives the decimals: 1/625 = 1/5^4 = 0.0016 is 16 with 4 decimals,
    // and 1/2048 = 1/2^11 needs 11. The last case has no decimals at all but is ten times the
    // largest 64-bit integer.
    const Caso casi[] = {
        {gfFrazione(1071, 10), true, 1071, 1},
        {gfFrazione(-3, 8), true, -375, 3},
        {gfFrazione(7, 1), true, 7, 0},
        {gfFrazione(1, 3), false, 0, 0},
        {gfFrazione(1, 625), true, 16, 4},
        {gfFrazione(1, 2048), true, 48828125, 11},
        {gfFrazione(1, 1LL << 19), false, 0, 0},   // 19 decimals: off the 64-bit grid
        {gfFrazione(9223372036854775807LL, 100), true, 9223372036854775807LL, 2},
        {Esatto(gfFrazione(9223372036854775807LL, 1) * 10), false, 0, 0},
    };
    for (const Caso& c : casi) {
        DecimaleIntero d;
        const bool letto = gfDecimaleDaEsatto(c.valore, d);
        ASSERT_EQ(letto, c.decimale) << c.valore.get_str();
        if (!letto)
            continue;
        EXPECT_EQ(d.unita, c.unita) << c.valore.get_str();
        EXPECT_EQ(d.decimali, c.decimali) << c.valore.get_str();
        // The way back must restore the very same fraction.
        EXPECT_EQ(gfEsattoDaDecimale(d), c.valore);
    }

    // The doubles of the rows: the same as the rationals give, up to 18 decimals and 64 bits.
    Casuale c(20261218);
    for (int i = 0; i < 100000; ++i) {
        // The random right shift spreads the values over all magnitudes; without it nearly all
        // would be close to 2^62. The comparison is exact equality, so both routes have to round
        // to the same double.
        DecimaleIntero d{c.intero(-(1LL << 62), 1LL << 62) >> c.intero(0, 62), static_cast<int>(c.intero(0, 18))};
        ASSERT_EQ(gfDecimaleInDouble(d), gfEsattoInDouble(gfEsattoDaDecimale(d))) << d.unita << "e-" << d.decimali;
    }
}

TEST(CalcoloIntero, PassiArrotondatiComeIRazionali)
{
    Ripristino ripristino;
    Casuale c(4711);
    int pareggi = 0, tenuti = 0;
    for (RegolaArrotondamento regola : kRegole) {
        // The rational functions take no rule argument and follow this process-wide setting, while
        // the integer ones get `regola` as a parameter. The two must match or every half could
        // differ.
        gfImpostaRegolaArrotondamento(regola);
        for (int i = 0; i < 200000; ++i) {
            // Every other case is an exact half: a value with one decimal more than the
            // result, ending in 5, times one.
            const bool pareggio = i % 2 == 0;
            const int decimali = static_cast<int>(c.intero(0, 6));
            DecimaleIntero a = c.decimale(15);
            DecimaleIntero b = c.decimale(9);
            int64_t per = c.intero(-400, 400);
            int64_t diviso = c.intero(0, 3) == 0 ? c.intero(1, 1000000) : 36500;
            if (pareggio) {
                const int64_t massimo = i % 4 == 0 ? 3 : 1000000000000LL;   // halves next to zero too
                // Any n gives an odd multiple of five units one decimal beyond the result, hence
                // an exact half. With n = -3 and two decimals the value is -0.025, which becomes
                // -0.02 under one rule and -0.03 under the other.
                a = DecimaleIntero{c.intero(-massimo, massimo) * 10 + 5, decimali + 1};
                b = DecimaleIntero{1, 0};
                per = diviso = 1;
            }
            DecimaleIntero intero;
            // The rational result is the reference: a x b x per / diviso, rounded once to
            // `decimali` places.
            const Esatto esatto = gfArrotondaProdotto(gfEsattoDaDecimale(a), gfEsattoDaDecimale(b), per, diviso, decimali);
            if (gfArrotondaProdottoIntero(a, b, per, diviso, decimali, regola, intero)) {
                ASSERT_EQ(gfEsattoDaDecimale(intero), esatto)
                    << a.unita << "e-" << a.decimali << " x " << b.unita << "e-" << b.decimali << " x " << per << " / " << diviso;
                ++tenuti;
            } else {
                // A refusal passes only if the true result does not fit; giving up on a
                // representable figure is a failure.
                ASSERT_TRUE(fuoriDa64Bit(esatto, decimali)) << esatto.get_str();
            }
            // Counts the halves that rounding really moved. It stands before the zero-divisor
            // `continue`, otherwise skipped rounds would be missing from the exact total checked
            // below.
            pareggi += pareggio && sgn(esatto - gfEsattoDaDecimale(a)) != 0;

            // The second step is a x b / divisore. A zero divisor has no rational result to
            // compare with, so that round stops here; the integer refusal of zero is tested
            // separately.
            const DecimaleIntero divisore = c.decimale(12);
            if (divisore.unita == 0)
                continue;
            const Esatto rapporto = gfArrotondaRapporto(gfEsattoDaDecimale(a), gfEsattoDaDecimale(b),
                                                        gfEsattoDaDecimale(divisore), decimali);
            if (gfArrotondaRapportoIntero(a, b, divisore, decimali, regola, intero)) {
                ASSERT_EQ(gfEsattoDaDecimale(intero), rapporto)
                    << a.unita << "e-" << a.decimali << " x " << b.unita << "e-" << b.decimali << " / " << divisore.unita
                    << "e-" << divisore.decimali;
                ++tenuti;
            } else {
                ASSERT_TRUE(fuoriDa64Bit(rapporto, decimali)) << rapporto.get_str();
            }
        }
    }
    // Most steps fit: the comparison is of figures, not of refusals.
    EXPECT_GT(tenuti, 600000);
    // Two rules times 100000 even rounds: each of those values has a final 5 beyond the result's
    // decimals, so none can survive rounding unchanged.
    EXPECT_EQ(pareggi, 200000);

    // The two rules part on the halves: 2,5 and -2,5 to units, 0,125 to cents.
    struct Meta {
        DecimaleIntero valore;
        int decimali;
        int64_t pari, eccesso;
    };
    // 2.5 gives 2 or 3, but 3.5 gives 4 under both rules because 4 is the even neighbour. For
    // negatives the second rule goes away from zero, so -2.5 becomes -3.
    const Meta meta[] = {{{25, 1}, 0, 2, 3}, {{-25, 1}, 0, -2, -3}, {{5, 1}, 0, 0, 1}, {{-5, 1}, 0, 0, -1}, {{35, 1}, 0, 4, 4}, {{125, 3}, 2, 12, 13}};
    for (const Meta& m : meta) {
        DecimaleIntero r;
        ASSERT_TRUE(gfArrotondaProdottoIntero(m.valore, {1, 0}, 1, 1, m.decimali, RegolaArrotondamento::MetaPari, r));
        EXPECT_EQ(r.unita, m.pari);
        ASSERT_TRUE(gfArrotondaProdottoIntero(m.valore, {1, 0}, 1, 1, m.decimali, RegolaArrotondamento::MetaPerEccesso, r));
        EXPECT_EQ(r.unita, m.eccesso);
    }
}

TEST(CalcoloIntero, SuperatiI64BitNessunaCifra)
{
    // 9 x 10^18 is just under the 64-bit limit of about 9.22 x 10^18, so one more factor of ten or
    // a doubling is enough to pass it.
    const DecimaleIntero grande{9000000000000000000LL, 0};
    // An arbitrary starting value that lets the end of the test show that refused calls leave the
    // output untouched.
    DecimaleIntero r{123, 4};
    // The product itself past 128 bits, the result past 64, a zero divisor, the sums.
    EXPECT_FALSE(gfArrotondaProdottoIntero(grande, grande, 9000000000000000000LL, 1, 2, RegolaArrotondamento::MetaPari, r));
    EXPECT_FALSE(gfArrotondaProdottoIntero(grande, {10, 0}, 1, 1, 0, RegolaArrotondamento::MetaPari, r));
    // Even the number 1 is too large with 19 decimals, since it needs 10^19 units.
    EXPECT_FALSE(gfArrotondaProdottoIntero({1, 0}, {1, 0}, 1, 1, 0 + 19, RegolaArrotondamento::MetaPari, r));
    // Dividing by 10^-18 multiplies instead: the quotient is 9 x 10^36 before the two decimals are
    // added.
    EXPECT_FALSE(gfArrotondaRapportoIntero(grande, {1, 0}, {1, 18}, 2, RegolaArrotondamento::MetaPari, r));
    EXPECT_FALSE(gfArrotondaRapportoIntero({1, 0}, {1, 0}, {0, 3}, 2, RegolaArrotondamento::MetaPari, r));
    EXPECT_FALSE(gfSommaIntero(grande, grande, r));
    EXPECT_FALSE(gfDifferenzaIntero({-grande.unita, 0}, grande, r));
    EXPECT_FALSE(gfSommaIntero(grande, {1, 2}, r));   // 9e18 on the grid of cents
    // Nothing was written over the previous value.
    EXPECT_EQ(r.unita, 123);
    EXPECT_EQ(r.decimali, 4);
    // The rationals compute what the integers could not.
    EXPECT_EQ(gfArrotondaProdotto(gfEsattoDaDecimale(grande), Esatto(10), 1, 1, 0), Esatto(mpz_class("90000000000000000000")));
}

namespace {

class ConfrontoRazionali : public ::testing::Test {
protected:
    // The source is loaded again for each test, since every test gets its own fixture object; a
    // test may therefore add to it or replace it.
    void SetUp() override { ASSERT_TRUE(gfCaricaDatiReali(fonte)); }

    // The same request on the integers (where they hold) and on the rationals only.
    void confronta(const std::function<void(BusinessRoulesManager&)>& richiesta, const std::string& caso)
    {
        BusinessRoulesManager interi, razionali;
        // Both managers receive the request through the same callback and read the same source by
        // pointer, so the arithmetic is the only intended difference between the runs.
        for (BusinessRoulesManager* m : {&interi, &razionali}) {
            m->setFonteDati(&fonte);
            m->setRisposte(PoliticaRisposte::SempreSi);
            richiesta(*m);
        }
        // The switch is process-wide, so it is set right before each Elabora() rather than on a
        // manager. It goes back to true afterwards, ready for the next comparison.
        gfImpostaCalcoloIntero(true);
        const bool riuscitoInteri = static_cast<bool>(interi.Elabora());
        gfImpostaCalcoloIntero(false);
        const bool riuscitoRazionali = static_cast<bool>(razionali.Elabora());
        gfImpostaCalcoloIntero(true);
        const RisultatoCalcolo& a = interi.Risultato();
        const RisultatoCalcolo& b = razionali.Risultato();
        // Two failed runs are acceptable as long as they fail alike; the outcome number, its text
        // and the warnings are then compared too. This assertion is fatal because the figures of
        // unlike runs say nothing, but it only leaves this function, so callers in a loop have to
        // check for it themselves.
        ASSERT_EQ(riuscitoInteri, riuscitoRazionali) << caso;
        EXPECT_EQ(a.esito.numero, b.esito.numero) << caso;
        EXPECT_EQ(a.esito.testo, b.esito.testo) << caso;
        EXPECT_EQ(a.avvisi, b.avvisi) << caso;
        EXPECT_EQ(a.capitaleRivalutato, b.capitaleRivalutato) << caso;
        EXPECT_EQ(a.rivalutazione, b.rivalutazione) << caso;
        EXPECT_EQ(a.interesse, b.interesse) << caso;
        EXPECT_EQ(a.coefficienteDiRivalutazione, b.coefficienteDiRivalutazione) << caso;
        ASSERT_EQ(a.dettaglio.RecordCount(), b.dettaglio.RecordCount()) << caso;
        // Adds up over all calls in a test, so the test can check at the end that the comparisons
        // covered enough rows.
        righe += a.dettaglio.RecordCount();
        for (int i = 0; i < a.dettaglio.RecordCount(); ++i) {
            const RigaDettaglio& x = a.dettaglio[i];
            const RigaDettaglio& y = b.dettaglio[i];
            ASSERT_EQ(x.DescrizioneDecorrenza, y.DescrizioneDecorrenza) << caso << " riga " << i;
            ASSERT_EQ(x.Decorrenza, y.Decorrenza) << caso << " riga " << i;
            ASSERT_EQ(x.Scadenza, y.Scadenza) << caso << " riga " << i;
            ASSERT_EQ(x.DiffGGDate, y.DiffGGDate) << caso << " riga " << i;
            ASSERT_EQ(x.DiffGGAnno, y.DiffGGAnno) << caso << " riga " << i;
            // The two arrays must list the fields in the same order, as they are compared by
            // position and the message gives only that position. Equality is exact, with no
            // tolerance for the last digit.
            const double campiX[] = {x.IndiceDecorrenza, x.IndiceScadenza, x.CoefficienteDiRivalutazione, x.CoefficienteDiRaccordo,
                                     x.Tasso, x.Capitale, x.Rivalutazione, x.Interesse, x.Totali};
            const double campiY[] = {y.IndiceDecorrenza, y.IndiceScadenza, y.CoefficienteDiRivalutazione, y.CoefficienteDiRaccordo,
                                     y.Tasso, y.Capitale, y.Rivalutazione, y.Interesse, y.Totali};
            for (size_t k = 0; k < std::size(campiX); ++k)
                ASSERT_EQ(campiX[k], campiY[k]) << caso << " riga " << i << " campo " << k;
        }
    }

    FonteDatiMemoria fonte;
    int righe = 0;
};

}  // namespace

TEST_F(ConfrontoRazionali, RichiesteCasualiStesseCifre)
{
    Ripristino ripristino;
    // The counters run on through the whole process, so only the difference from this snapshot
    // belongs to the test.
    const ContoCalcoloIntero prima = gfContoCalcoloIntero();
    Casuale c(19470101);
    const int kRichieste = 400;
    for (int k = 0; k < kRichieste; ++k) {
        const RegolaArrotondamento regola = kRegole[c.intero(0, 1)];
        gfImpostaRegolaArrotondamento(regola);
        const QDate decorrenza = QDate(1945, 1, 1).addDays(c.intero(0, 30000));
        const QDate scadenza = decorrenza.addDays(c.intero(0, 30000));
        const int decimali = c.intero(0, 4) == 0 ? 0 : 2;
        // One cent to 999.999.999.999,99: every order of magnitude.
        int64_t unita = 1;
        // Appends up to 13 random digits to a leading 1. With 4 and 7 drawn, the units are 147: a
        // capital of 1.47 with two decimals, or 147 with none.
        for (int i = c.intero(0, 13); i > 0; --i)
            unita = unita * 10 + c.intero(0, 9);
        const Esatto capitale = gfFrazione(unita, decimali == 2 ? 100 : 1);
        const int32_t modo = c.intero(0, 1) ? kInteresseMensile : kInteresseAnnuale;
        const int32_t indice = c.intero(0, 3) == 0 ? kIndiceScalaMobile : kIndiceCostoVita;
        const bool parziale = c.intero(0, 3) == 0;
        // Drawn even when the partial revaluation is off, as is the imposed rate below, so these
        // options do not shift the later draws.
        const int64_t percentuale = c.intero(1, 10000);   // hundredths of a percent
        const bool imposto = c.intero(0, 3) == 0;
        const int64_t tasso = c.intero(0, 2500);   // hundredths of a percent
        char caso[200];
        // The text carries the options of the request, so a failure deep in the rows can be
        // reproduced from its message alone.
        std::snprintf(caso, sizeof caso, "richiesta %d: %s-%s capitale %s decimali %d modo %d indice %d parziale %d/%lld imposto %d/%lld regola %d",
                      k, qPrintable(decorrenza.toString(Qt::ISODate)), qPrintable(scadenza.toString(Qt::ISODate)),
                      capitale.get_str().c_str(), decimali, modo, indice, parziale, static_cast<long long>(percentuale), imposto,
                      static_cast<long long>(tasso), static_cast<int>(regola));
        // The callback runs twice, once for each manager. All random draws must therefore happen
        // before it; a draw inside would give the two managers different requests.
        confronta(
            [&](BusinessRoulesManager& m) {
                m.setScheda(kSchedaRivalutazione);
                m.setDecorrenza(decorrenza);
                m.setScadenza(scadenza);
                m.setCapitale(capitale);
                m.setDecimali(decimali);
                m.setRivalutazioneInteresse(modo);
                m.setIndiceRivalutazione(indice);
                m.setApplicaRivalutazioneParziale(parziale);
                m.setPercentualeRivalutazioneParziale(gfFrazione(percentuale, 100));
                if (imposto)
                    m.setValoreTassoImposto(gfFrazione(tasso, 100));
            },
            caso);
        // A fatal failure inside confronta() does not end this loop, so without the check the
        // remaining requests would still run.
        if (HasFatalFailure())
            return;
    }
    // The integers did the work: every run with periods finished on them.
    const ContoCalcoloIntero dopo = gfContoCalcoloIntero();
    // No run may have fallen back to the rationals. The next check leaves room for a tenth of the
    // requests not to be counted: at least 360 of the 400 must have finished on integers.
    EXPECT_EQ(dopo.ripiegati, prima.ripiegati);
    EXPECT_GE(dopo.interi - prima.interi, static_cast<uint64_t>(kRichieste * 9 / 10));
    EXPECT_GT(righe, kRichieste * 100);
}

TEST_F(ConfrontoRazionali, FuoriGrigliaEFuoriLimitiSuiRazionali)
{
    Ripristino ripristino;
    struct Caso {
        const char* nome;
        Esatto indiceFine;
    };
    // An index no decimal holds (a third), and one whose coefficient no 64-bit integer holds.
    const Caso casi[] = {{"un terzo", gfFrazione(1, 3)}, {"enorme", Esatto(mpz_class("1000000000000000000000"))}};
    for (const Caso& caso : casi) {
        // Replaces the loaded data with three months of indices and one rate. The object keeps its
        // address, so the pointer handed out in confronta() stays valid.
        fonte = FonteDatiMemoria{};
        fonte.aggiungiIndice(kIndiceCostoVita, 2000, 1, gfFrazione(1, 10));
        fonte.aggiungiIndice(kIndiceCostoVita, 2000, 2, gfFrazione(2, 10));
        // The March index decides the case. A third has no finite decimal form; 10^21 against 0.1
        // or 0.2 gives a ratio of at least 5 x 10^21, beyond 64 bits.
        fonte.aggiungiIndice(kIndiceCostoVita, 2000, 3, caso.indiceFine);
        fonte.aggiungiTassoLegale(QDate(1990, 1, 1), 5);
        const ContoCalcoloIntero prima = gfContoCalcoloIntero();
        confronta(
            [](BusinessRoulesManager& m) {
                m.setScheda(kSchedaRivalutazione);
                m.setDecorrenza(QDate(2000, 1, 15));
                m.setScadenza(QDate(2000, 3, 31));
                m.setCapitale(gfFrazione(100000, 100));
                m.setRivalutazioneInteresse(kInteresseMensile);
            },
            caso.nome);
        // Exactly one more although two runs took place: the integer run falls back once, and the
        // run with integers switched off is not counted. The comparison above has already required
        // equal figures.
        EXPECT_EQ(gfContoCalcoloIntero().ripiegati, prima.ripiegati + 1) << caso.nome;
    }
}

TEST_F(ConfrontoRazionali, InteressiCasualiStesseCifre)
{
    Ripristino ripristino;
    // A conventional rate type whose rates change every few months, some in the middle of a
    // capitalisation period, with rates of up to four decimals.
    const int32_t kTipo = 7;
    Casuale c(19900101);
    // Each change follows the last by 20 to 400 days, with rates from 0 to 25 percent. The series
    // starts in 1940, before the earliest start date drawn below, so a rate is already in force
    // for every request.
    for (QDate d(1940, 1, 1); d < QDate(2035, 1, 1); d = d.addDays(c.intero(20, 400)))
        fonte.aggiungiTassoDelTipo(kTipo, d, gfFrazione(c.intero(0, 250000), 10000));
    const int32_t kAnni[] = {kAnnoCivile, kAnnoCommerciale, kAnnoCivileBisestile};
    const int32_t kAnatocismi[] = {kAnatocismoNessuno, kAnatocismoTrimestrale, kAnatocismoSemestrale, kAnatocismoAnnuale};
    const ContoCalcoloIntero prima = gfContoCalcoloIntero();
    const int kRichieste = 600;
    int bisestili = 0;
    for (int k = 0; k < kRichieste; ++k) {
        const RegolaArrotondamento regola = kRegole[c.intero(0, 1)];
        gfImpostaRegolaArrotondamento(regola);
        const QDate decorrenza = QDate(1945, 1, 1).addDays(c.intero(0, 30000));
        // Half the requests last at most 800 days and the others up to 20000, so both short spans
        // with few periods and long ones with many rate changes occur.
        const QDate scadenza = decorrenza.addDays(c.intero(0, c.intero(0, 1) ? 800 : 20000));
        const int decimali = c.intero(0, 4) == 0 ? 0 : 2;
        int64_t unita = 1;
        for (int i = c.intero(0, 13); i > 0; --i)
            unita = unita * 10 + c.intero(0, 9);
        const Esatto capitale = gfFrazione(unita, decimali == 2 ? 100 : 1);
        const int32_t scheda = c.intero(0, 1) ? kSchedaInteresseLegale : kSchedaInteresseConvenzionale;
        // The second draw happens only for conventional interest, because && stops early. The
        // sequence still repeats, since it depends only on earlier draws.
        const bool fisso = scheda == kSchedaInteresseConvenzionale && c.intero(0, 2) == 0;
        const Esatto tassoFisso = gfFrazione(c.intero(0, 300000), 10000);
        const int32_t anno = kAnni[c.intero(0, 2)];
        const int32_t anatocismo = kAnatocismi[c.intero(0, 3)];
        const int32_t danno = c.intero(0, 5) == 0 ? kMaggiorDannoCostoVita : kMaggiorDannoNessuno;
        // Counts the requests where the leap-year day count meets a change of calendar year; the
        // check at the end makes sure the sample holds more than 60 of them.
        bisestili += anno == kAnnoCivileBisestile && decorrenza.year() != scadenza.year();
        char caso[200];
        std::snprintf(caso, sizeof caso, "richiesta %d: %s-%s capitale %s decimali %d scheda %d fisso %d/%s anno %d anatocismo %d danno %d regola %d",
                      k, qPrintable(decorrenza.toString(Qt::ISODate)), qPrintable(scadenza.toString(Qt::ISODate)),
                      capitale.get_str().c_str(), decimali, scheda, fisso, tassoFisso.get_str().c_str(), anno, anatocismo, danno,
                      static_cast<int>(regola));
        confronta(
            [&](BusinessRoulesManager& m) {
                m.setScheda(scheda);
                m.setDecorrenza(decorrenza);
                m.setScadenza(scadenza);
                m.setCapitale(capitale);
                m.setDecimali(decimali);
                m.setDuraraGiorniAnno(anno);
                m.setAnatocismo(anatocismo);
                m.setTipoMaggiorDanno(danno);
                // The rate settings belong to conventional interest only. Fixed rate and rate type
                // are both set, and `fisso` tells which one is asked for.
                if (scheda == kSchedaInteresseConvenzionale) {
                    m.setTipoTasso(fisso, false);
                    m.setValoreTassoFisso(tassoFisso);
                    m.setID_TassoInteresse(kTipo);
                }
            },
            caso);
        if (HasFatalFailure())
            return;
    }
    // Every request ran its loop on the integers to the end.
    const ContoCalcoloIntero dopo = gfContoCalcoloIntero();
    EXPECT_EQ(dopo.ripiegati, prima.ripiegati);
    // Stricter than in the revaluation test: the count must be exactly 600, so a request that
    // ended without completing the integer loop would show up here.
    EXPECT_EQ(dopo.interi - prima.interi, static_cast<uint64_t>(kRichieste));
    EXPECT_GT(bisestili, kRichieste / 10);
    EXPECT_GT(righe, kRichieste * 5);
}

TEST_F(ConfrontoRazionali, InteressiFuoriGrigliaSuiRazionali)
{
    Ripristino ripristino;
    struct Caso {
        const char* nome;
        Esatto tasso;
        Esatto capitale;
    };
    // A rate no decimal holds, and a capital whose interest no 64-bit integer holds.
    const Caso casi[] = {{"un terzo", gfFrazione(1, 3), gfFrazione(100000, 100)},
                         {"enorme", gfFrazione(7, 2), Esatto(mpz_class("90000000000000000"))}};
    for (const Caso& caso : casi) {
        const ContoCalcoloIntero prima = gfContoCalcoloIntero();
        confronta(
            [&](BusinessRoulesManager& m) {
                m.setScheda(kSchedaInteresseConvenzionale);
                m.setTipoTasso(true, false);
                m.setValoreTassoFisso(caso.tasso);
                m.setDecorrenza(QDate(2000, 1, 15));
                m.setScadenza(QDate(2003, 3, 31));
                m.setCapitale(caso.capitale);
                m.setAnatocismo(kAnatocismoTrimestrale);
            },
            caso.nome);
        // As with the indices, one fallback is expected for each case, from the integer run alone.
        EXPECT_EQ(gfContoCalcoloIntero().ripiegati, prima.ripiegati + 1) << caso.nome;
    }
}
