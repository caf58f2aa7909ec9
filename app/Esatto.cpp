/*
 * Reads, rounds and prints numbers as exact fractions on GMP rationals, so decimal amounts carry
 * no binary error. Text and doubles both end in daCifre, which turns a whole number of digits and
 * a power of ten into a reduced fraction. Output goes through gfArrotondaEsatto first, after which
 * the denominator divides the power of ten and the digits can be taken out as a whole number.
 */
#include "app/Esatto.h"

#include <QLocale>
#include <QRegularExpression>
#include <charconv>
#include <cmath>

Esatto gfFrazione(long numeratore, long denominatore)
{
    Esatto v(numeratore, denominatore);
    // GMP expects fractions in lowest terms with a positive denominator, and this constructor does
    // not reduce: 50/100 becomes 1/2 here.
    v.canonicalize();
    return v;
}

Esatto gfPotenzaDieci(int esponente)
{
    mpz_class p;
    // A negative exponent counts as 0 and gives 1; daCifre divides by the positive power instead.
    mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(esponente < 0 ? 0 : esponente));
    return Esatto(p);
}

namespace {

// ± cifre × 10^esponente.
Esatto daCifre(const mpz_class& cifre, int esponente, bool negativo)
{
    Esatto v(cifre);
    if (esponente >= 0)
        v *= gfPotenzaDieci(esponente);
    else
        v /= gfPotenzaDieci(-esponente);
    v.canonicalize();
    return negativo ? Esatto(-v) : v;
}

// Digits with an optional point and exponent, already stripped of grouping.
bool leggiDecimale(const QString& t, Esatto& valore)
{
    // The exponent is held to four digits, which bounds the size of the power of ten to be built.
    static const QRegularExpression forma(QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?(?:[eE]([+-]?\\d{1,4}))?$"));
    const auto m = forma.match(t);
    if (!m.hasMatch())
        return false;
    const QString interi = m.captured(2);
    const QString frazione = m.captured(3);
    // The pattern also accepts a lone sign, a lone point or "e5"; without any digit there is no
    // number.
    if (interi.isEmpty() && frazione.isEmpty())
        return false;
    mpz_class cifre;
    const QByteArray tutte = (interi + frazione).toLatin1();
    if (cifre.set_str(tutte.isEmpty() ? "0" : tutte.constData(), 10) != 0)
        return false;
    // Each decimal digit lowers the exponent by one. "12.50" gives digits 1250 and exponent -2, so
    // 25/2; "1.5e3" gives 15 and 3 - 1 = 2, so 1500.
    const int esponente = (m.captured(4).isEmpty() ? 0 : m.captured(4).toInt()) - static_cast<int>(frazione.size());
    valore = daCifre(cifre, esponente, m.captured(1) == QLatin1String("-"));
    return true;
}

}  // namespace

Esatto gfEsattoDaDouble(double valore)
{
    // Infinity and NaN have no fraction and become 0.
    if (!std::isfinite(valore))
        return Esatto(0);
    // Shortest round-trip text, read back digit by digit: this runs for every value read
    // from the archive, so no regular expression here.
    char testo[64];
    // The shortest text makes 0.1 become exactly 1/10, not the long binary fraction the double
    // really holds.
    const auto fine = std::to_chars(testo, testo + sizeof testo, valore).ptr;
    bool negativo = false;
    mpz_class cifre = 0;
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
        cifre = cifre * 10 + (*c - '0');
        if (frazione)
            --esponente;
    }
    if (c < fine && *c == 'e') {
        // The text has no terminator: read the exponent within it only.
        const char* e = c + 1;
        // std::from_chars refuses a leading plus sign, so "1e+22" would lose its exponent without
        // this step.
        if (e < fine && *e == '+')
            ++e;
        int valoreEsponente = 0;
        std::from_chars(e, fine, valoreEsponente);
        esponente += valoreEsponente;
    }
    return daCifre(cifre, esponente, negativo);
}

bool gfLeggiEsatto(const QString& testo, Esatto& valore)
{
    static const QRegularExpression italiana(QStringLiteral("^[+-]?(\\d{1,3}(\\.\\d{3})+|\\d+)(,\\d+)?$|^[+-]?,\\d+$"));
    QString t = testo.trimmed();
    if (t.isEmpty())
        return false;
    // The Italian form is tried first, so "1.234" is 1234, while "1.23" does not fit the groups of
    // three and is read as a decimal point number. "1.234,5" becomes "1234.5".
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

Esatto gfArrotondaEsatto(const Esatto& valore, int decimali)
{
    // Rounds halves to the even digit. With two decimals 2.345 scales to 234.5 and stays at 234,
    // giving 2.34; 2.355 scales to 235.5 and goes up to 236, giving 2.36.
    const Esatto scala = gfPotenzaDieci(decimali);
    const Esatto scalato = valore * scala;
    mpz_class parteIntera;
    // The quotient goes down to the lower integer, so the remainder lies from 0 up to but not
    // including 1 for negatives too: -2.5 gives -3 and 1/2, and as -3 is odd the result is -2.
    mpz_fdiv_q(parteIntera.get_mpz_t(), scalato.get_num_mpz_t(), scalato.get_den_mpz_t());
    const Esatto resto = scalato - Esatto(parteIntera);
    const int confronto = cmp(resto, Esatto(1, 2));
    if (confronto > 0 || (confronto == 0 && mpz_odd_p(parteIntera.get_mpz_t())))
        ++parteIntera;
    Esatto r(parteIntera);
    r /= scala;
    return r;
}

double gfEsattoInDouble(const Esatto& valore)
{
    // Through the decimal text: the double nearest to the exact value, where get_d truncates.
    const Esatto arrotondato = gfArrotondaEsatto(valore, 17);
    // The rounded value has a denominator that divides 10^17, so this division leaves no
    // remainder: 1/2 becomes 1 × (10^17 / 2). An amount that rounds to zero at 17 decimals comes
    // out as 0.
    mpz_class scalato = arrotondato.get_num() * (gfPotenzaDieci(17).get_num() / arrotondato.get_den());
    const std::string cifre = scalato.get_str(10);
    return QString::fromStdString(cifre + "e-17").toDouble();
}

QString gfFormattaEsatto(const Esatto& valore, int decimali, bool raggruppa)
{
    const Esatto arrotondato = gfArrotondaEsatto(valore, decimali);
    // The sign comes from the rounded value, so -0.001 with two decimals prints as "0,00".
    const bool negativo = sgn(arrotondato) < 0;
    const mpz_class scalato = abs(arrotondato.get_num()) * (gfPotenzaDieci(decimali).get_num() / arrotondato.get_den());
    QString cifre = QString::fromStdString(scalato.get_str(10));
    // Pads with zeros until at least one digit stands before the comma: 0.05 with two decimals
    // gives "5", then "005", then "0,05".
    if (cifre.size() <= decimali)
        cifre = QString(decimali - cifre.size() + 1, QLatin1Char('0')) + cifre;
    QString interi = cifre.left(cifre.size() - decimali);
    const QString frazione = cifre.right(decimali);
    // Going from right to left keeps the positions still to come valid: 1234567 gets a point at 4,
    // then at 1, giving 1.234.567.
    if (raggruppa)
        for (int i = interi.size() - 3; i > 0; i -= 3)
            interi.insert(i, QLatin1Char('.'));
    QString r = interi;
    if (decimali > 0)
        r += QLatin1Char(',') + frazione;
    return negativo && scalato != 0 ? QLatin1Char('-') + r : r;
}
