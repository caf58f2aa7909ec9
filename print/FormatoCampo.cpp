/*
 * Reads the name of a column format and turns values into Italian text with it. leggi fills a
 * FormatoCampo from the name; formatta then applies it to a value, taking the decimals of amounts
 * from the caller and those of numbers from the format itself.
 */
#include "print/FormatoCampo.h"

#include "comune/Helpers.h"

#include <QRegularExpression>

bool FormatoCampo::leggi(const QString& testo, FormatoCampo& formato)
{
    const QString t = testo.trimmed().toLower();
    FormatoCampo f;
    if (t == QLatin1String("testo")) {
        f.tipo = Testo;
    } else if (t == QLatin1String("data")) {
        f.tipo = Data;
    } else if (t == QLatin1String("importo")) {
        f.tipo = Importo;
    } else if (t == QLatin1String("valuta")) {
        f.tipo = Valuta;
    } else if (t == QLatin1String("intero")) {
        f.tipo = Intero;
    } else {
        // "numero:2" sets both limits to 2; "numero:1-2:allineato" sets 1 and 2 and turns
        // alignment on.
        static const QRegularExpression numero(QStringLiteral("^numero:(\\d)(?:-(\\d{1,2}))?(:allineato)?$"));
        const auto m = numero.match(t);
        if (!m.hasMatch())
            return false;
        f.tipo = Numero;
        f.decimaliMinimi = m.captured(1).toInt();
        f.decimaliMassimi = m.captured(2).isEmpty() ? f.decimaliMinimi : m.captured(2).toInt();
        f.allineato = !m.captured(3).isEmpty();
        // Refuses a reversed range such as "numero:3-2" and more than 10 decimals. The caller's
        // formato is untouched on failure, because only the local f has been filled.
        if (f.decimaliMassimi < f.decimaliMinimi || f.decimaliMassimi > 10)
            return false;
    }
    formato = f;
    return true;
}

namespace {
// The number with `massimi` decimals, then trailing zeros dropped down to `minimi`; aligned,
// each dropped character leaves a space of its width (figure space, punctuation space).
QString numeroItaliano(double v, int minimi, int massimi, bool allineato)
{
    QString t = gfFormattaNumero(v, massimi);
    if (massimi > minimi) {
        // With limits 1 and 2, "104,40" is cut to "104,4" plus one figure space. With 0 and 2,
        // "5,00" loses its comma too and becomes "5" plus one punctuation space and two figure
        // spaces.
        const int virgola = t.indexOf(QLatin1Char(','));
        const int tutte = t.size();
        int fine = tutte;
        while (fine > virgola + 1 + minimi && t.at(fine - 1) == QLatin1Char('0'))
            --fine;
        const bool senzaVirgola = fine == virgola + 1;
        if (senzaVirgola)
            fine = virgola;   // no decimals left: no comma either
        t.truncate(fine);
        if (allineato)
            t += QString(senzaVirgola ? 1 : 0, QChar(0x2008)) + QString(tutte - fine - (senzaVirgola ? 1 : 0), QChar(0x2007));
    }
    return t;
}
}  // namespace

QString FormatoCampo::formatta(const QVariant& valore, int decimaliImporto) const
{
    if (!valore.isValid() || valore.isNull())
        return QString();
    switch (tipo) {
    case Testo:
        return valore.toString();
    case Data: {
        const QDate d = gfNormalizzaData(valore);
        // A value that gives no valid date is shown as its own text rather than lost.
        return d.isValid() ? gfFormattaData(d) : valore.toString();
    }
    case Importo:
        return gfFormattaNumero(valore.toDouble(), decimaliImporto);
    case Valuta:
        // A non-breaking space: the symbol never parts from its amount.
        return (decimaliImporto == 0 ? QStringLiteral("L.") : QStringLiteral("€")) + QChar(0x00A0)
            + gfFormattaNumero(valore.toDouble(), decimaliImporto);
    case Numero:
        return numeroItaliano(valore.toDouble(), decimaliMinimi, decimaliMassimi, allineato);
    case Intero:
        return gfFormattaNumero(valore.toDouble(), 0);
    }
    return valore.toString();
}
