#include "cli/NumeroBreve.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace {

constexpr double kPotenze[9] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
constexpr int64_t kMassimo = 1000000000000000LL;   // 10^15: fifteen digits at most
// 10^15 / 10^d: the values whose units fit those digits (a table: no division to find it).
constexpr double kLimiti[9] = {1e15, 1e14, 1e13, 1e12, 1e11, 1e10, 1e9, 1e8, 1e7};
// "00" to "99", for writing two digits at a time.
constexpr std::array<char, 200> kCoppie = [] {
    std::array<char, 200> t{};
    for (int i = 0; i < 100; ++i) {
        t[static_cast<size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        t[static_cast<size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return t;
}();

}  // namespace

size_t gfNumeroBreveDecimale(double v, int decimali, char* testo)
{
    if (decimali < 0 || decimali > 8 || !(std::fabs(v) < kLimiti[decimali]))
        return 0;
    const double p = kPotenze[decimali];
    const double x = v * p;
    const auto n = static_cast<int64_t>(x >= 0 ? x + 0.5 : x - 0.5);
    // Both terms exact as doubles, so the division is the double nearest to n / 10^d: the
    // decimal reads back as `v`. Two decimals of at most 15 digits never read back as the same
    // double, so its digits, without trailing zeros, are the shortest ones. A unit off in the
    // rounding above only fails this test.
    if (n <= -kMassimo || n >= kMassimo || static_cast<double>(n) / p != v)
        return 0;
    if (n == 0) {
        testo[0] = '0';
        return 1;
    }
    uint64_t d = static_cast<uint64_t>(n < 0 ? -n : n);
    int scala = -decimali;   // |v| = d × 10^scala
    while (d % 10000 == 0) {
        d /= 10000;
        scala += 4;
    }
    while (d % 10 == 0) {
        d /= 10;
        ++scala;
    }
    // The digits, from the last ones back, two at a time.
    char cifre[16];
    int primo = 16;
    while (d >= 100) {
        const uint64_t coppia = d % 100;
        d /= 100;
        primo -= 2;
        cifre[primo] = kCoppie[2 * coppia];
        cifre[primo + 1] = kCoppie[2 * coppia + 1];
    }
    if (d >= 10) {
        primo -= 2;
        cifre[primo] = kCoppie[2 * d];
        cifre[primo + 1] = kCoppie[2 * d + 1];
    } else {
        cifre[--primo] = static_cast<char>('0' + d);
    }
    const char* digit = cifre + primo;
    const int k = 16 - primo;
    // From 10^-8 to below 10^15: the exponent has two digits.
    const int esponente = scala + k - 1;
    const int lunghezzaFissa = scala >= 0 ? k + scala : (k > -scala ? k + 1 : 2 - scala);
    const int lunghezzaEsponente = k + (k > 1 ? 1 : 0) + 4;

    size_t u = 0;
    if (n < 0)
        testo[u++] = '-';
    if (lunghezzaFissa <= lunghezzaEsponente) {
        if (scala >= 0) {
            for (int i = 0; i < k; ++i)
                testo[u++] = digit[i];
            for (int i = 0; i < scala; ++i)
                testo[u++] = '0';
        } else if (k > -scala) {
            const int interi = k + scala;
            for (int i = 0; i < k; ++i) {
                if (i == interi)
                    testo[u++] = '.';
                testo[u++] = digit[i];
            }
        } else {
            testo[u++] = '0';
            testo[u++] = '.';
            for (int i = 0; i < -scala - k; ++i)
                testo[u++] = '0';
            for (int i = 0; i < k; ++i)
                testo[u++] = digit[i];
        }
        return u;
    }
    testo[u++] = digit[0];
    if (k > 1) {
        testo[u++] = '.';
        for (int i = 1; i < k; ++i)
            testo[u++] = digit[i];
    }
    testo[u++] = 'e';
    testo[u++] = esponente < 0 ? '-' : '+';
    const int e = esponente < 0 ? -esponente : esponente;
    testo[u++] = static_cast<char>('0' + e / 10);
    testo[u++] = static_cast<char>('0' + e % 10);
    return u;
}
