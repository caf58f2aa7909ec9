/*
 * Converts between number texts with a decimal comma, strings of digits and doubles. Reading
 * splits a text into sign, whole digits and decimals; formatting, exact output and the conversion
 * to double all start from that split, so rounding and shifting the comma work on digits without
 * binary error. Going from a double to text is a separate path that cuts the value to 15
 * significant digits first.
 */
#include "TestoNumerico.h"

#include <QLocale>

#include <cmath>

namespace QelTextBox::TestoNumerico {

namespace {

bool eCifra(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Adds one unit in the last place of a string of digits, carrying leftwards.
QString incrementa(QString cifre)
{
    for (qsizetype i = cifre.size() - 1; i >= 0; --i) {
        if (cifre[i] != u'9') {
            cifre[i] = QChar(cifre[i].unicode() + 1);
            return cifre;
        }
        cifre[i] = u'0';
    }
    // Nothing but nines (or no digits): the result is one digit longer, "99" giving "100", and the
    // caller has to split it from the right.
    return u'1' + cifre;
}

// A point goes before each digit that has a multiple of three digits left from it on: in "1234567"
// before the 2 (six left) and the 5 (three left), giving "1.234.567".
QString raggruppa(const QString &interi)
{
    QString risultato;
    const qsizetype n = interi.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            risultato += u'.';
        risultato += interi[i];
    }
    return risultato;
}

} // namespace

// Points before the comma are dropped wherever they stand and never mark decimals: "1.234,5" gives
// 1234 and 5, but "12.5" gives 125. After the comma just digits pass, so a second comma or a point
// there refuses the text. One side may be empty (",5"), not both.
std::optional<Cifre> leggiCifre(const QString &testo)
{
    Cifre cifre;
    qsizetype i = 0;
    if (i < testo.size() && (testo[i] == u'-' || testo[i] == u'+')) {
        cifre.negativo = testo[i] == u'-';
        ++i;
    }
    for (; i < testo.size() && testo[i] != u','; ++i) {
        if (eCifra(testo[i]))
            cifre.interi += testo[i];
        else if (testo[i] != u'.')
            return std::nullopt;
    }
    if (i < testo.size()) {
        for (++i; i < testo.size(); ++i) {
            if (!eCifra(testo[i]))
                return std::nullopt;
            cifre.decimali += testo[i];
        }
    }
    if (cifre.interi.isEmpty() && cifre.decimali.isEmpty())
        return std::nullopt;
    return cifre;
}

// Spaces are removed wherever they stand, so "1 234" reads as 1234 here, while leggiNumero() trims
// the ends and refuses it.
std::optional<Cifre> cifreMostrate(const QString &testo)
{
    QString pulito = testo;
    pulito.remove(u' ');
    if (pulito.size() > 1 && pulito.startsWith(u'.'))
        pulito.remove(0, 1);
    if (pulito.startsWith(QStringLiteral("-.")))
        pulito.remove(1, 1);
    if (pulito.isEmpty())
        return std::nullopt;
    return leggiCifre(pulito);
}

// Rounds the magnitude, a half going away from zero, then pads the decimals, strips leading zeros
// and adds sign and points.
QString formatta(const Cifre &cifre, int decimali, bool conGruppi)
{
    decimali = std::max(decimali, 0);
    QString interi = cifre.interi.isEmpty() ? QStringLiteral("0") : cifre.interi;
    QString frazione = cifre.decimali;

    if (frazione.size() > decimali) {
        const bool perEccesso = frazione[decimali] >= u'5';
        frazione.truncate(decimali);
        if (perEccesso) {
            // Whole part and decimals are joined so that a carry can cross the comma: 999,995 at
            // two decimals becomes "99999", then "100000", split again into 1000 and 00.
            const QString tutte = incrementa(interi + frazione);
            interi = tutte.left(tutte.size() - decimali);
            frazione = tutte.right(decimali);
        }
    }
    frazione = frazione.leftJustified(decimali, u'0');

    qsizetype primaSignificativa = 0;
    while (primaSignificativa < interi.size() - 1 && interi[primaSignificativa] == u'0')
        ++primaSignificativa;
    interi = interi.mid(primaSignificativa);

    // Tested after rounding, so that -0,004 at two decimals shows "0,00" without a minus.
    const bool zero = interi == u"0" && frazione.count(u'0') == frazione.size();
    QString risultato;
    if (cifre.negativo && !zero)
        risultato += u'-';
    risultato += conGruppi ? raggruppa(interi) : interi;
    if (decimali > 0)
        risultato += u',' + frazione;
    return risultato;
}

double comeDouble(const Cifre &cifre)
{
    const QString testo = QStringLiteral("%1%2.%3")
                              .arg(cifre.negativo ? QStringLiteral("-") : QString(),
                                   cifre.interi.isEmpty() ? QStringLiteral("0") : cifre.interi,
                                   cifre.decimali.isEmpty() ? QStringLiteral("0") : cifre.decimali);
    return testo.toDouble();
}

std::optional<double> leggiNumero(const QString &testo)
{
    const auto cifre = leggiCifre(testo.trimmed());
    if (!cifre)
        return std::nullopt;
    return comeDouble(*cifre);
}

QString testoDecimale(double valore)
{
    if (!std::isfinite(valore))
        return QStringLiteral("0");
    // 15 significant digits drop the binary noise of sums and products (0,07 * 100 is 7).
    const double arrotondato = QString::number(valore, 'g', 15).toDouble();
    // Negative zero also compares equal to 0 and so loses its sign here.
    if (arrotondato == 0)
        return QStringLiteral("0");
    QString testo = QString::number(arrotondato, 'f', QLocale::FloatingPointShortest);
    testo.replace(u'.', u',');
    return testo;
}

// Moves the comma left by `spostamento` places, one digit per turn, with no rounding. "12,50"
// moved by 2 has the decimals "250", then "1250", and no whole digits left; with the end zeros
// stripped it becomes "0,125".
QString testoEsatto(const Cifre &cifre, int spostamento)
{
    QString interi = cifre.interi;
    QString decimali = cifre.decimali;
    for (int i = 0; i < spostamento; ++i) {
        decimali.prepend(interi.isEmpty() ? QChar(u'0') : interi.back());
        if (!interi.isEmpty())
            interi.chop(1);
    }
    while (interi.size() > 1 && interi.front() == u'0')
        interi.remove(0, 1);
    if (interi.isEmpty())
        interi = QStringLiteral("0");
    while (decimali.endsWith(u'0'))
        decimali.chop(1);
    if (interi == u"0" && decimali.isEmpty())
        return QStringLiteral("0");
    QString testo = cifre.negativo ? QStringLiteral("-") : QString();
    testo += interi;
    if (!decimali.isEmpty())
        testo += u',' + decimali;
    return testo;
}

// Reads as much of the start as forms a number, and here the point is the decimal mark: "12,5"
// stops at the comma and gives 12, "1.5.3" gives 1.5. White space is skipped even between digits,
// and a text with no digit at its start gives 0.
double valoreIniziale(const QString &testo)
{
    QString letto;
    bool puntoVisto = false;
    for (const QChar c : testo) {
        if (c.isSpace())
            continue;
        if (letto.isEmpty() && (c == u'-' || c == u'+'))
            letto += c;
        else if (eCifra(c))
            letto += c;
        else if (c == u'.' && !puntoVisto) {
            puntoVisto = true;
            letto += c;
        } else
            break;
    }
    bool ok = false;
    const double valore = letto.toDouble(&ok);
    return ok ? valore : 0.0;
}

} // namespace QelTextBox::TestoNumerico
