#include "comune/Esatto.h"
#include "comune/QuozienteIntero.h"
#include "comune/RegolaArrotondamento.h"

#include <QLocale>
#include <QRegularExpression>
#include <atomic>
#include <charconv>
#include <climits>
#include <numeric>
#include <cmath>
#include <vector>

Esatto gfFrazione(long numeratore, long denominatore)
{
    Esatto v(numeratore, denominatore);
    v.canonicalize();
    return v;
}

namespace {

mpz_class potenzaDieci(int esponente)
{
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(esponente < 0 ? 0 : esponente));
    return p;
}

// The powers every rounding asks for, built once.
const mpz_class& potenzaDieciComune(int esponente)
{
    static const std::vector<mpz_class> tabella = [] {
        std::vector<mpz_class> t;
        for (int i = 0; i <= 40; ++i)
            t.push_back(potenzaDieci(i));
        return t;
    }();
    static thread_local mpz_class altra;
    if (esponente >= 0 && esponente < static_cast<int>(tabella.size()))
        return tabella[static_cast<size_t>(esponente)];
    altra = potenzaDieci(esponente);
    return altra;
}

constexpr double kInteroEsattoMassimo = 9007199254740992.0;   // 2^53

}  // namespace

Esatto gfPotenzaDieci(int esponente)
{
    return Esatto(potenzaDieciComune(esponente));
}

namespace {

// ± cifre × 10^esponente.
Esatto daCifre(const mpz_class& cifre, int esponente, bool negativo)
{
    Esatto v(cifre);
    if (esponente >= 0)
        v *= Esatto(potenzaDieciComune(esponente));
    else
        v /= Esatto(potenzaDieciComune(-esponente));
    v.canonicalize();
    return negativo ? Esatto(-v) : v;
}

// Digits with an optional point and exponent, already stripped of grouping.
bool leggiDecimale(const QString& t, Esatto& valore)
{
    static const QRegularExpression forma(QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?(?:[eE]([+-]?\\d{1,4}))?$"));
    const auto m = forma.match(t);
    if (!m.hasMatch())
        return false;
    const QString interi = m.captured(2);
    const QString frazione = m.captured(3);
    if (interi.isEmpty() && frazione.isEmpty())
        return false;
    mpz_class cifre;
    const QByteArray tutte = (interi + frazione).toLatin1();
    if (cifre.set_str(tutte.isEmpty() ? "0" : tutte.constData(), 10) != 0)
        return false;
    const int esponente = (m.captured(4).isEmpty() ? 0 : m.captured(4).toInt()) - static_cast<int>(frazione.size());
    valore = daCifre(cifre, esponente, m.captured(1) == QLatin1String("-"));
    return true;
}

}  // namespace

Esatto gfEsattoDaDouble(double valore)
{
    if (!std::isfinite(valore))
        return Esatto(0);
    // Shortest round-trip text, read back digit by digit: this runs for every value read
    // from the archive, so no regular expression here.
    char testo[64];
    const auto fine = std::to_chars(testo, testo + sizeof testo, valore).ptr;
    bool negativo = false;
    // The digits without the point; up to 18 of them fit a 64-bit integer (the usual case:
    // one GMP number at the end), more only in a fixed-notation form of a huge value.
    char cifre[64];
    int quante = 0;
    int esponente = 0;
    bool frazione = false;
    const char* c = testo;
    if (c < fine && *c == '-') {
        negativo = true;
        ++c;
    }
    for (; c < fine && *c != 'e'; ++c) {
        if (*c == '.') {
            frazione = true;
            continue;
        }
        cifre[quante++] = *c;
        if (frazione)
            --esponente;
    }
    cifre[quante] = '\0';
    if (c < fine && *c == 'e') {
        // The text has no terminator: read the exponent within it only.
        const char* e = c + 1;
        if (e < fine && *e == '+')
            ++e;
        int valoreEsponente = 0;
        std::from_chars(e, fine, valoreEsponente);
        esponente += valoreEsponente;
    }
    if (quante <= 18) {
        unsigned long intero = 0;
        std::from_chars(cifre, cifre + quante, intero);
        return daCifre(mpz_class(intero), esponente, negativo);
    }
    return daCifre(mpz_class(cifre, 10), esponente, negativo);
}

bool gfLeggiEsatto(const QString& testo, Esatto& valore)
{
    static const QRegularExpression italiana(QStringLiteral("^[+-]?(\\d{1,3}(\\.\\d{3})+|\\d+)(,\\d+)?$|^[+-]?,\\d+$"));
    QString t = testo.trimmed();
    if (t.isEmpty())
        return false;
    if (italiana.match(t).hasMatch()) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    return leggiDecimale(t, valore);
}

bool gfLeggiDecimale(const QString& testo, Esatto& valore)
{
    return leggiDecimale(testo.trimmed(), valore);
}

namespace {

using Intero = __int128;

std::atomic<RegolaArrotondamento> gRegola{RegolaArrotondamento::MetaPari};

// Whether an exact half goes up from the floor `parteIntera` (a half lies between it and
// the next integer): to the even one, or away from zero.
template <typename T>
bool metaInSu(const T& parteIntera, bool dispari, RegolaArrotondamento regola)
{
    return regola == RegolaArrotondamento::MetaPari ? dispari : parteIntera >= 0;
}

// 10^esponente as a 64-bit integer, for the decimals a rounding asks for (0-18).
long long potenzaDieciPiccola(int esponente)
{
    long long p = 1;
    for (int i = 0; i < esponente; ++i)
        p *= 10;
    return p;
}

// numeratore / denominatore (denominatore > 0) rounded on the grid 1/10^decimali.
Esatto arrotondaQuoziente(const mpz_class& numeratore, const mpz_class& denominatore, int decimali,
                          RegolaArrotondamento regola = gfRegolaArrotondamento())
{
    const mpz_class& scala = potenzaDieciComune(decimali);
    // Already on the grid (a denominator dividing 10^decimali): nothing to round.
    if (mpz_divisible_p(scala.get_mpz_t(), denominatore.get_mpz_t())) {
        Esatto v(numeratore, denominatore);
        v.canonicalize();
        return v;
    }
    // Working integers kept per thread: a month-by-month run rounds thousands of times.
    static thread_local mpz_class scalato, parteIntera, resto;
    mpz_mul(scalato.get_mpz_t(), numeratore.get_mpz_t(), scala.get_mpz_t());
    mpz_fdiv_qr(parteIntera.get_mpz_t(), resto.get_mpz_t(), scalato.get_mpz_t(), denominatore.get_mpz_t());
    // resto / den against 1/2: compare 2 * resto with den.
    mpz_mul_2exp(resto.get_mpz_t(), resto.get_mpz_t(), 1);
    const int confronto = mpz_cmp(resto.get_mpz_t(), denominatore.get_mpz_t());
    if (confronto > 0
        || (confronto == 0 && metaInSu(sgn(parteIntera), mpz_odd_p(parteIntera.get_mpz_t()) != 0, regola)))
        mpz_add_ui(parteIntera.get_mpz_t(), parteIntera.get_mpz_t(), 1);
    Esatto r;
    mpz_set(r.get_num_mpz_t(), parteIntera.get_mpz_t());
    mpz_set(r.get_den_mpz_t(), scala.get_mpz_t());
    r.canonicalize();
    return r;
}

// The same on machine integers; false when a step would not fit, and the caller takes the
// GMP way. Everyday amounts, rates and indices fit with room to spare.
bool arrotondaQuozientePiccolo(Intero numeratore, Intero denominatore, int decimali, Esatto& risultato,
                               RegolaArrotondamento regola = gfRegolaArrotondamento())
{
    // Also keeps 2 × resto below the limit of the type.
    constexpr Intero kMassimo = (static_cast<Intero>(1) << 125);
    if (decimali < 0 || decimali > 18 || denominatore <= 0 || denominatore > kMassimo)
        return false;
    const long long scala = potenzaDieciPiccola(decimali);
    Intero scalato;
    if (__builtin_mul_overflow(numeratore, static_cast<Intero>(scala), &scalato))
        return false;
    const Intero parteIntera = gfQuozienteArrotondato(scalato, denominatore, regola);
    if (parteIntera > LONG_MAX || parteIntera < -LONG_MAX)
        return false;
    long n = static_cast<long>(parteIntera);
    long d = static_cast<long>(scala);
    const long comune = std::gcd(n, d);
    if (comune > 1) {
        n /= comune;
        d /= comune;
    }
    // Lowest terms with a positive denominator already: no canonicalize needed.
    mpz_set_si(risultato.get_num_mpz_t(), n);
    mpz_set_si(risultato.get_den_mpz_t(), d);
    return true;
}

bool piccolo(const mpz_class& v, Intero& valore)
{
    if (!mpz_fits_slong_p(v.get_mpz_t()))
        return false;
    valore = mpz_get_si(v.get_mpz_t());
    return true;
}

// a × b × c, false on overflow.
bool moltiplica(Intero a, Intero b, Intero c, Intero& prodotto)
{
    Intero ab;
    return !__builtin_mul_overflow(a, b, &ab) && !__builtin_mul_overflow(ab, c, &prodotto);
}

}  // namespace

void gfImpostaRegolaArrotondamento(RegolaArrotondamento regola)
{
    gRegola.store(regola, std::memory_order_relaxed);
}

RegolaArrotondamento gfRegolaArrotondamento()
{
    return gRegola.load(std::memory_order_relaxed);
}

std::optional<RegolaArrotondamento> gfLeggiRegolaArrotondamento(const QString& testo)
{
    const QString t = testo.trimmed().toLower();
    if (t == QLatin1String("pari"))
        return RegolaArrotondamento::MetaPari;
    if (t == QLatin1String("eccesso"))
        return RegolaArrotondamento::MetaPerEccesso;
    return std::nullopt;
}

QString gfDescrizioneRegolaArrotondamento(RegolaArrotondamento regola)
{
    return regola == RegolaArrotondamento::MetaPari ? QStringLiteral("le metà esatte all'intero pari")
                                                    : QStringLiteral("le metà esatte per eccesso");
}

Esatto gfArrotondaEsatto(const Esatto& valore, int decimali)
{
    return gfArrotondaEsatto(valore, decimali, gfRegolaArrotondamento());
}

Esatto gfArrotondaEsatto(const Esatto& valore, int decimali, RegolaArrotondamento regola)
{
    Intero n, d;
    Esatto r;
    if (piccolo(valore.get_num(), n) && piccolo(valore.get_den(), d)
        && arrotondaQuozientePiccolo(n, d, decimali, r, regola))
        return r;
    return arrotondaQuoziente(valore.get_num(), valore.get_den(), decimali, regola);
}

Esatto gfArrotondaProdotto(const Esatto& a, const Esatto& b, long per, long diviso, int decimali)
{
    Intero an, ad, bn, bd, numeratore, denominatore;
    Esatto r;
    if (piccolo(a.get_num(), an) && piccolo(a.get_den(), ad) && piccolo(b.get_num(), bn) && piccolo(b.get_den(), bd)
        && moltiplica(an, bn, per, numeratore) && moltiplica(ad, bd, diviso, denominatore)
        && arrotondaQuozientePiccolo(numeratore, denominatore, decimali, r))
        return r;
    return arrotondaQuoziente(a.get_num() * b.get_num() * per, a.get_den() * b.get_den() * diviso, decimali);
}

Esatto gfArrotondaRapporto(const Esatto& a, const Esatto& b, const Esatto& c, int decimali)
{
    Intero an, ad, bn, bd, cn, cd, numeratore, denominatore;
    Esatto r;
    if (sgn(c) == 0)
        return Esatto(0);
    if (piccolo(a.get_num(), an) && piccolo(a.get_den(), ad) && piccolo(b.get_num(), bn) && piccolo(b.get_den(), bd)
        && piccolo(c.get_num(), cn) && piccolo(c.get_den(), cd) && moltiplica(an, bn, cd, numeratore)
        && moltiplica(ad, bd, cn, denominatore)) {
        if (denominatore < 0) {
            numeratore = -numeratore;
            denominatore = -denominatore;
        }
        if (arrotondaQuozientePiccolo(numeratore, denominatore, decimali, r))
            return r;
    }
    mpz_class numeratoreGrande = a.get_num() * b.get_num() * c.get_den();
    mpz_class denominatoreGrande = a.get_den() * b.get_den() * c.get_num();
    if (sgn(denominatoreGrande) < 0) {
        numeratoreGrande = -numeratoreGrande;
        denominatoreGrande = -denominatoreGrande;
    }
    return arrotondaQuoziente(numeratoreGrande, denominatoreGrande, decimali);
}

double gfEsattoInDouble(const Esatto& valore)
{
    // Most values are amounts, rates and indices whose terms fit one machine word.
    if (mpz_fits_slong_p(valore.get_num_mpz_t()) && mpz_fits_slong_p(valore.get_den_mpz_t())) {
        const long n = mpz_get_si(valore.get_num_mpz_t());
        const long d = mpz_get_si(valore.get_den_mpz_t());
        constexpr long kLimite = 1L << 53;
        if (n > -kLimite && n < kLimite && d < kLimite)
            return static_cast<double>(n) / static_cast<double>(d);
    }
    // Both terms exact as doubles: one IEEE division gives the double nearest to the quotient.
    const double numeratore = valore.get_num().get_d();
    const double denominatore = valore.get_den().get_d();
    if (std::fabs(numeratore) < kInteroEsattoMassimo && denominatore < kInteroEsattoMassimo)
        return numeratore / denominatore;
    // Otherwise through the decimal text.
    const Esatto arrotondato = gfArrotondaEsatto(valore, 17);
    mpz_class scalato = arrotondato.get_num() * (potenzaDieciComune(17) / arrotondato.get_den());
    return QString::fromStdString(scalato.get_str(10) + "e-17").toDouble();
}

QString gfFormattaEsatto(const Esatto& valore, int decimali, bool raggruppa)
{
    const Esatto arrotondato = gfArrotondaEsatto(valore, decimali);
    const bool negativo = sgn(arrotondato) < 0;
    const mpz_class scalato = abs(arrotondato.get_num()) * (potenzaDieciComune(decimali) / arrotondato.get_den());
    QString cifre = QString::fromStdString(scalato.get_str(10));
    if (cifre.size() <= decimali)
        cifre = QString(decimali - cifre.size() + 1, QLatin1Char('0')) + cifre;
    QString interi = cifre.left(cifre.size() - decimali);
    const QString frazione = cifre.right(decimali);
    if (raggruppa)
        for (int i = interi.size() - 3; i > 0; i -= 3)
            interi.insert(i, QLatin1Char('.'));
    QString r = interi;
    if (decimali > 0)
        r += QLatin1Char(',') + frazione;
    return negativo && scalato != 0 ? QLatin1Char('-') + r : r;
}
