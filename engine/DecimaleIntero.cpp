/*
 * Does decimal arithmetic on 64-bit integers: a value is a count of units and a number of
 * decimals, so {1234, 2} is 12.34. Products and ratios pass through 128-bit terms and are rounded
 * once, at the end; sums and differences are exact. Whatever does not fit makes the function
 * answer false and leaves the result argument untouched, so the caller can compute it another way.
 * A process-wide switch and two counters are kept here as well, but the arithmetic itself does not
 * consult them.
 */
#include "engine/DecimaleIntero.h"
#include "comune/QuozienteIntero.h"
#include "engine/AritmeticaPeriodi.h"

#include <atomic>
#include <climits>

namespace {

using Intero = __int128;

constexpr int64_t kPotenze[19] = {1LL,
                                  10LL,
                                  100LL,
                                  1000LL,
                                  10000LL,
                                  100000LL,
                                  1000000LL,
                                  10000000LL,
                                  100000000LL,
                                  1000000000LL,
                                  10000000000LL,
                                  100000000000LL,
                                  1000000000000LL,
                                  10000000000000LL,
                                  100000000000000LL,
                                  1000000000000000LL,
                                  10000000000000000LL,
                                  100000000000000000LL,
                                  1000000000000000000LL};
// 10^18 is the largest power of ten within int64_t, hence the limit. Where the tables are indexed
// by a value's own `decimali`, the range 0 to 18 is a precondition and is not checked.
constexpr int kMassimiDecimali = 18;
constexpr uint64_t kPotenzeCinque[19] = {1ULL,
                                         5ULL,
                                         25ULL,
                                         125ULL,
                                         625ULL,
                                         3125ULL,
                                         15625ULL,
                                         78125ULL,
                                         390625ULL,
                                         1953125ULL,
                                         9765625ULL,
                                         48828125ULL,
                                         244140625ULL,
                                         1220703125ULL,
                                         6103515625ULL,
                                         30517578125ULL,
                                         152587890625ULL,
                                         762939453125ULL,
                                         3814697265625ULL};

bool dentro64(Intero v)
{
    return v >= LLONG_MIN && v <= LLONG_MAX;
}

// n × 10^e when e > 0, d × 10^-e when e < 0: the scales of the terms and of the result
// brought onto one quotient.
bool scala(Intero& n, Intero& d, int e)
{
    // The table ends at 10^18, so larger shifts go in steps: e = 20 multiplies by 10^18, then by
    // 100.
    while (e > 0) {
        const int k = e < kMassimiDecimali ? e : kMassimiDecimali;
        if (__builtin_mul_overflow(n, static_cast<Intero>(kPotenze[k]), &n))
            return false;
        e -= k;
    }
    // Enlarging the divisor instead of dividing the numerator loses no digits before the single
    // rounding.
    while (e < 0) {
        const int k = -e < kMassimiDecimali ? -e : kMassimiDecimali;
        if (__builtin_mul_overflow(d, static_cast<Intero>(kPotenze[k]), &d))
            return false;
        e += k;
    }
    return true;
}

// Rounds n / d x 10^e to a count of units with `decimali` decimals. For 12.34 x 0.5 to 2 decimals,
// n = 6170, d = 1 and e = -1: the divisor becomes 10 and the result is 617 units, 6.17.
bool arrotonda(Intero n, Intero d, int e, int decimali, RegolaArrotondamento regola, DecimaleIntero& risultato)
{
    if (d < 0) {   // both terms come from 64-bit values: the opposites fit
        n = -n;
        d = -d;
    }
    if (!scala(n, d, e))
        return false;
    const Intero q = gfQuozienteArrotondato(n, d, regola);
    if (!dentro64(q))
        return false;
    risultato = DecimaleIntero{static_cast<int64_t>(q), decimali};
    return true;
}

// Rewrites the units on a grid of `decimali` decimals, which must not be fewer than the value's
// own: 12.3 on 3 decimals is 123 x 100 = 12300.
bool allinea(const DecimaleIntero& a, int decimali, int64_t& unita)
{
    return !__builtin_mul_overflow(a.unita, kPotenze[decimali - a.decimali], &unita);
}

// a op b on the finer grid of the two; `op` answers true on overflow, as the builtins do.
template <class Operazione>
bool combina(const DecimaleIntero& a, const DecimaleIntero& b, DecimaleIntero& risultato, Operazione op)
{
    const int decimali = a.decimali > b.decimali ? a.decimali : b.decimali;
    int64_t x = 0, y = 0, r = 0;
    // `op` runs only once both values are aligned: 1.5 + 0.25 becomes 150 + 25 = 175 units of 2
    // decimals. Trailing zeros are kept, so 1.50 + 0.50 gives {200, 2}.
    if (!allinea(a, decimali, x) || !allinea(b, decimali, y) || op(x, y, &r))
        return false;
    risultato = DecimaleIntero{r, decimali};
    return true;
}

}  // namespace

// Succeeds only for values with a finite decimal form of at most 18 decimals whose units fit in 64
// bits; 1/3 is refused. For 3/40 the denominator is 2^3 x 5, so 3 decimals are needed, the factor
// is 25 and the units are 75: 0.075.
bool gfDecimaleDaEsatto(const Esatto& valore, DecimaleIntero& decimale)
{
    // Read straight from the limbs: one limb each (a 64-bit long), the numerator within a long.
    static_assert(sizeof(mp_limb_t) == sizeof(int64_t));
    const __mpz_struct* num = valore.get_num_mpz_t();
    const __mpz_struct* den = valore.get_den_mpz_t();
    // GMP keeps the sign in the size field and the number of limbs in its absolute value. Zero has
    // size 0, so its limb is not read below.
    if (num->_mp_size < -1 || num->_mp_size > 1 || den->_mp_size != 1)
        return false;
    const mp_limb_t modulo = num->_mp_size == 0 ? 0 : num->_mp_d[0];
    if (modulo > static_cast<mp_limb_t>(LLONG_MAX))
        return false;
    const int64_t numeratore = num->_mp_size < 0 ? -static_cast<int64_t>(modulo) : static_cast<int64_t>(modulo);
    const uint64_t denominatore = den->_mp_d[0];
    // In lowest terms the denominator is 2^x 5^y when the value is a decimal, and max(x, y)
    // is the fewest decimals that hold it; 10^decimali / denominatore is then
    // 2^(decimali - x) 5^(decimali - y).
    const int due = __builtin_ctzll(denominatore);
    const uint64_t dispari = denominatore >> due;
    int cinque = 0;
    // The bound is tested before the table is read, so the index stays within its 19 entries.
    while (cinque <= kMassimiDecimali && kPotenzeCinque[cinque] < dispari)
        ++cinque;
    if (cinque > kMassimiDecimali || kPotenzeCinque[cinque] != dispari)
        return false;
    const int decimali = due > cinque ? due : cinque;
    if (decimali > kMassimiDecimali)
        return false;
    // `decimali` is the larger of the two exponents, so either the power of five or the shift is
    // 1. The factor is at most 5^18 and fits in 64 bits.
    const auto fattore = kPotenzeCinque[decimali - cinque] << (decimali - due);
    int64_t unita = 0;
    if (__builtin_mul_overflow(numeratore, static_cast<int64_t>(fattore), &unita))
        return false;
    decimale = DecimaleIntero{unita, decimali};
    return true;
}

Esatto gfEsattoDaDecimale(const DecimaleIntero& decimale)
{
    return gfFrazione(decimale.unita, kPotenze[decimale.decimali]);
}

double gfDecimaleInDouble(const DecimaleIntero& decimale)
{
    // Both terms exact as doubles: one IEEE division is the nearest double to the quotient,
    // as gfEsattoInDouble computes it on the same value in lowest terms.
    constexpr int64_t kInteroEsatto = 1LL << 53;
    // 10^15 is below 2^53, so both conversions to double are exact within these limits; other
    // values take the longer way through the exact fraction.
    if (decimale.unita > -kInteroEsatto && decimale.unita < kInteroEsatto && decimale.decimali <= 15)
        return static_cast<double>(decimale.unita) / static_cast<double>(kPotenze[decimale.decimali]);
    return gfEsattoInDouble(gfEsattoDaDecimale(decimale));
}

bool gfArrotondaProdottoIntero(const DecimaleIntero& a, const DecimaleIntero& b, int64_t per, int64_t diviso,
                               int decimali, RegolaArrotondamento regola, DecimaleIntero& risultato)
{
    if (diviso <= 0 || decimali < 0 || decimali > kMassimiDecimali)
        return false;
    // The cast comes before the multiplication, which would otherwise be done, and could overflow,
    // in 64 bits.
    Intero n = static_cast<Intero>(a.unita) * b.unita;   // below 2^126
    if (__builtin_mul_overflow(n, static_cast<Intero>(per), &n))
        return false;
    // For 10,000.00 x 2.5 x 73 / 36,500 to 2 decimals, n is 1,825,000,000 and e is 2 - 2 - 1 = -1,
    // so the divisor becomes 365,000 and the result 5000 units, 50.00.
    return arrotonda(n, diviso, decimali - a.decimali - b.decimali, decimali, regola, risultato);
}

bool gfArrotondaRapportoIntero(const DecimaleIntero& a, const DecimaleIntero& b, const DecimaleIntero& c,
                               int decimali, RegolaArrotondamento regola, DecimaleIntero& risultato)
{
    if (c.unita == 0 || decimali < 0 || decimali > kMassimiDecimali)
        return false;
    const Intero n = static_cast<Intero>(a.unita) * b.unita;
    // The decimals of `c` are added back because it divides: 120.00 x 1 / 1.2 to 2 decimals has e
    // = 2 - 2 - 0 + 1 = 1, and 120000 / 12 = 10000 units, 100.00.
    return arrotonda(n, c.unita, decimali - a.decimali - b.decimali + c.decimali, decimali, regola, risultato);
}

bool gfSommaIntero(const DecimaleIntero& a, const DecimaleIntero& b, DecimaleIntero& risultato)
{
    return combina(a, b, risultato, [](int64_t x, int64_t y, int64_t* r) { return __builtin_add_overflow(x, y, r); });
}

bool gfDifferenzaIntero(const DecimaleIntero& a, const DecimaleIntero& b, DecimaleIntero& risultato)
{
    return combina(a, b, risultato, [](int64_t x, int64_t y, int64_t* r) { return __builtin_sub_overflow(x, y, r); });
}

namespace {
// Relaxed order is enough: the switch and the counters guard no other data.
std::atomic<bool> gCalcoloIntero{true};
std::atomic<uint64_t> gInteri{0}, gRipiegati{0};
}

void gfImpostaCalcoloIntero(bool attivo)
{
    gCalcoloIntero.store(attivo, std::memory_order_relaxed);
}

bool gfCalcoloIntero()
{
    return gCalcoloIntero.load(std::memory_order_relaxed);
}

ContoCalcoloIntero gfContoCalcoloIntero()
{
    // The two counts are read one after the other, so while other threads are counting they may
    // belong to slightly different moments.
    return ContoCalcoloIntero{gInteri.load(std::memory_order_relaxed), gRipiegati.load(std::memory_order_relaxed)};
}

// Adds one to a single counter; the increment is atomic, so none is lost between threads.
void gfContaCalcoloIntero(bool ripiegato)
{
    (ripiegato ? gRipiegati : gInteri).fetch_add(1, std::memory_order_relaxed);
}
