#include "ui/main/ConversioneValuta.h"

#include <cmath>

namespace {

using Intero = __int128;

constexpr Intero kLirePerEuroCentesimi = 193627;  // 1936,27 with two decimals

// n / d rounded to the nearest integer, exact halves to the even one (d > 0).
Intero dividiArrotondando(Intero n, Intero d)
{
    Intero q = n / d;
    Intero r = n % d;
    if (r < 0) {
        r += d;
        q -= 1;
    }
    if (2 * r > d || (2 * r == d && (q % 2 != 0)))
        q += 1;
    return q;
}

}  // namespace

double gfConvertiValuta(double valore, bool versoEuro)
{
    // The amount in ten-thousandths: every amount on screen has at most four decimals.
    const Intero decimillesimi = static_cast<Intero>(std::llround(valore * 10000.0));
    if (versoEuro) {
        // valore / 1936,27 in cents = decimillesimi / 193627
        const Intero centesimi = dividiArrotondando(decimillesimi, kLirePerEuroCentesimi);
        return static_cast<double>(static_cast<long long>(centesimi)) / 100.0;
    }
    // valore * 1936,27 in lire = decimillesimi * 193627 / 1000000
    const Intero lire = dividiArrotondando(decimillesimi * kLirePerEuroCentesimi, 1000000);
    return static_cast<double>(static_cast<long long>(lire));
}
