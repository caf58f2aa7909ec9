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
constexpr int kMassimiDecimali = 18;

bool dentro64(Intero v)
{
    return v >= LLONG_MIN && v <= LLONG_MAX;
}

// n × 10^e when e > 0, d × 10^-e when e < 0: the scales of the terms and of the result
// brought onto one quotient.
bool scala(Intero& n, Intero& d, int e)
{
    while (e > 0) {
        const int k = e < kMassimiDecimali ? e : kMassimiDecimali;
        if (__builtin_mul_overflow(n, static_cast<Intero>(kPotenze[k]), &n))
            return false;
        e -= k;
    }
    while (e < 0) {
        const int k = -e < kMassimiDecimali ? -e : kMassimiDecimali;
        if (__builtin_mul_overflow(d, static_cast<Intero>(kPotenze[k]), &d))
            return false;
        e += k;
    }
    return true;
}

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
    if (!allinea(a, decimali, x) || !allinea(b, decimali, y) || op(x, y, &r))
        return false;
    risultato = DecimaleIntero{r, decimali};
    return true;
}

}  // namespace

bool gfDecimaleDaEsatto(const Esatto& valore, DecimaleIntero& decimale)
{
    if (!mpz_fits_slong_p(valore.get_num_mpz_t()) || !mpz_fits_ulong_p(valore.get_den_mpz_t()))
        return false;
    const long numeratore = mpz_get_si(valore.get_num_mpz_t());
    const unsigned long denominatore = mpz_get_ui(valore.get_den_mpz_t());
    // In lowest terms the denominator is 2^x 5^y when the value is a decimal, and max(x, y)
    // is the fewest decimals that hold it.
    const int due = __builtin_ctzl(denominatore);
    const unsigned long dispari = denominatore >> due;
    constexpr unsigned long kCinqueAllaMassima = 3814697265625UL;   // 5^18
    if (dispari != 1 && kCinqueAllaMassima % dispari != 0)
        return false;
    int cinque = 0;
    for (unsigned long p = 1; p < dispari; p *= 5)
        ++cinque;
    const int decimali = due > cinque ? due : cinque;
    if (decimali > kMassimiDecimali)
        return false;
    const auto fattore = kPotenze[decimali] / static_cast<int64_t>(denominatore);
    int64_t unita = 0;
    if (__builtin_mul_overflow(static_cast<int64_t>(numeratore), fattore, &unita))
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
    if (decimale.unita > -kInteroEsatto && decimale.unita < kInteroEsatto && decimale.decimali <= 15)
        return static_cast<double>(decimale.unita) / static_cast<double>(kPotenze[decimale.decimali]);
    return gfEsattoInDouble(gfEsattoDaDecimale(decimale));
}

bool gfArrotondaProdottoIntero(const DecimaleIntero& a, const DecimaleIntero& b, int64_t per, int64_t diviso,
                               int decimali, RegolaArrotondamento regola, DecimaleIntero& risultato)
{
    if (diviso <= 0 || decimali < 0 || decimali > kMassimiDecimali)
        return false;
    Intero n = static_cast<Intero>(a.unita) * b.unita;   // below 2^126
    if (__builtin_mul_overflow(n, static_cast<Intero>(per), &n))
        return false;
    return arrotonda(n, diviso, decimali - a.decimali - b.decimali, decimali, regola, risultato);
}

bool gfArrotondaRapportoIntero(const DecimaleIntero& a, const DecimaleIntero& b, const DecimaleIntero& c,
                               int decimali, RegolaArrotondamento regola, DecimaleIntero& risultato)
{
    if (c.unita == 0 || decimali < 0 || decimali > kMassimiDecimali)
        return false;
    const Intero n = static_cast<Intero>(a.unita) * b.unita;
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
    return ContoCalcoloIntero{gInteri.load(std::memory_order_relaxed), gRipiegati.load(std::memory_order_relaxed)};
}

void gfContaCalcoloIntero(bool ripiegato)
{
    (ripiegato ? gRipiegati : gInteri).fetch_add(1, std::memory_order_relaxed);
}
