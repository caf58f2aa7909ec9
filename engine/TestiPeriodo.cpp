#include "engine/TestiPeriodo.h"

#include <array>

namespace {

// The texts of the years a run can reach in practice, laid out once at compile time: a
// thousand-row run then takes its texts without allocating, and its rows copy them freely
// (a string over static data has no counter to touch). Each slot holds one text and its
// terminating zeros; a year outside the range is written on the spot.
constexpr int kPrimoAnno = 1800;
constexpr int kUltimoAnno = 2199;
constexpr int kPosto = 8;               // "12/2199" and its zero
constexpr int kPostiAnno = 13;          // the twelve months, then the year alone
constexpr int kAnni = kUltimoAnno - kPrimoAnno + 1;

constexpr int scrivi(char16_t* testo, int n, int valore)
{
    char16_t cifre[12] = {};
    int k = 0;
    do {
        cifre[k++] = static_cast<char16_t>(u'0' + valore % 10);
        valore /= 10;
    } while (valore > 0);
    while (k > 0)
        testo[n++] = cifre[--k];
    return n;
}

// The text into `testo`; its length.
constexpr int componi(char16_t* testo, bool mensile, int anno, int mese)
{
    int n = 0;
    if (mensile) {
        n = scrivi(testo, n, mese);
        testo[n++] = u'/';
    }
    return scrivi(testo, n, anno);
}

struct Tabella {
    std::array<char16_t, kAnni * kPostiAnno * kPosto> testi{};
    std::array<unsigned char, kAnni * kPostiAnno> lunghezze{};
};

constexpr Tabella costruisci()
{
    Tabella t;
    for (int a = 0; a < kAnni; ++a)
        for (int p = 0; p < kPostiAnno; ++p) {
            const int posto = a * kPostiAnno + p;
            t.lunghezze[static_cast<size_t>(posto)] = static_cast<unsigned char>(
                componi(t.testi.data() + posto * kPosto, p < 12, kPrimoAnno + a, p + 1));
        }
    return t;
}

constexpr Tabella kTabella = costruisci();

}  // namespace

QString gfDescrizionePeriodo(bool mensile, int anno, int mese)
{
    if (anno >= kPrimoAnno && anno <= kUltimoAnno && (!mensile || (mese >= 1 && mese <= 12))) {
        const int posto = (anno - kPrimoAnno) * kPostiAnno + (mensile ? mese - 1 : 12);
        return QString::fromRawData(reinterpret_cast<const QChar*>(kTabella.testi.data() + posto * kPosto),
                                    kTabella.lunghezze[static_cast<size_t>(posto)]);
    }
    char16_t testo[kPosto * 2] = {};
    const int n = componi(testo, mensile, anno, mese);
    return QString(reinterpret_cast<const QChar*>(testo), n);
}
