/*
 * Reads, completes and judges dates written as text, and words the reason when one is refused. The
 * exact check and the reading of a caller's value match a pattern first and then pass the numbers
 * to one helper, which alone decides whether the day is real and in range. Completion works on the
 * text without that check, so its result still has to be judged. The reason starts from the exact
 * check and, if that fails, narrows the cause down step by step.
 */
#include "TestoData.h"

#include <QRegularExpression>
#include <QStringList>

namespace QelTextBox::TestoData {

namespace {

std::optional<QDate> dataInIntervallo(int anno, int mese, int giorno)
{
    if (anno < primoAnno || anno > ultimoAnno)
        return std::nullopt;
    const QDate data(anno, mese, giorno);
    if (!data.isValid())
        return std::nullopt;
    return data;
}

// The count of digits decides, not the value: "24" gets a century, while "0024" stays the year 24
// and is then out of range.
int annoLetto(const QString &cifre)
{
    const int anno = cifre.toInt();
    return cifre.size() == 2 ? annoDueCifre(anno, QDate::currentDate().year()) : anno;
}

const char *const nomiMesi[] = {"gennaio", "febbraio", "marzo",     "aprile",  "maggio",   "giugno",
                                "luglio",  "agosto",   "settembre", "ottobre", "novembre", "dicembre"};

} // namespace

// Exactly one year of the window from annoCorrente - 79 to annoCorrente + 20 ends in the given
// digits. With 2026, 47 starts as 2047, beyond 2046, and becomes 1947; with 2090, 5 starts as
// 2005, not after 2010, and becomes 2105.
int annoDueCifre(int dueCifre, int annoCorrente)
{
    const int secolo = annoCorrente / 100 * 100;
    int anno = secolo + dueCifre;
    if (anno > annoCorrente + 20)
        anno -= 100;
    else if (anno <= annoCorrente - 80)
        anno += 100;
    return anno;
}

bool formaEsatta(const QString &testo, bool meseAnno)
{
    static const QRegularExpression giornoMeseAnno(QStringLiteral("^(\\d\\d)/(\\d\\d)/(\\d\\d\\d\\d)$"));
    static const QRegularExpression soloMeseAnno(QStringLiteral("^(\\d\\d)/(\\d\\d\\d\\d)$"));
    if (meseAnno) {
        const auto m = soloMeseAnno.match(testo);
        return m.hasMatch() && dataInIntervallo(m.captured(2).toInt(), m.captured(1).toInt(), 1);
    }
    const auto m = giornoMeseAnno.match(testo);
    return m.hasMatch()
           && dataInIntervallo(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}

// The three patterns exclude each other, so their order does not matter. A month with a two-digit
// year ("3/24") matches none and gives no date.
std::optional<QDate> leggiData(const QString &valore)
{
    static const QRegularExpression italiana(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4}|\\d{2})$"));
    static const QRegularExpression meseAnno(QStringLiteral("^(\\d{1,2})/(\\d{4})$"));
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    const QString testo = valore.trimmed();
    if (const auto m = italiana.match(testo); m.hasMatch())
        return dataInIntervallo(annoLetto(m.captured(3)), m.captured(2).toInt(), m.captured(1).toInt());
    if (const auto m = meseAnno.match(testo); m.hasMatch())
        return dataInIntervallo(m.captured(2).toInt(), m.captured(1).toInt(), 1);
    if (const auto m = iso.match(testo); m.hasMatch())
        return dataInIntervallo(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    return std::nullopt;
}

// All or nothing: one part that cannot be completed returns the original text, not a half-filled
// one. Whether the day exists is not looked at, so with 2026 "31/2/24" becomes "31/02/2024".
QString completaData(const QString &testo, bool meseAnno, int annoCorrente)
{
    const QStringList parti = testo.split(u'/');
    if (parti.size() != (meseAnno ? 2 : 3))
        return testo;
    QStringList complete;
    for (qsizetype i = 0; i < parti.size(); ++i) {
        const QString cifre = parti[i].trimmed();
        bool numero = !cifre.isEmpty();
        // isDigit() also accepts the digits of other scripts, hence the limit to ASCII.
        for (const QChar c : cifre)
            numero = numero && c.isDigit() && c.unicode() < 128;
        if (!numero)
            return testo;
        const bool anno = i == parti.size() - 1;
        if (!anno) {
            if (cifre.size() > 2)
                return testo;
            complete << cifre.rightJustified(2, u'0');
        } else if (cifre.size() == 4) {
            complete << cifre;
        } else if (cifre.size() == 2) {
            complete << QString::number(annoDueCifre(cifre.toInt(), annoCorrente));
        } else {
            return testo;
        }
    }
    return complete.join(u'/');
}

QString motivoDataNonValida(const QString &testo, bool meseAnno)
{
    if (formaEsatta(testo.trimmed(), meseAnno))
        return {};
    const QString forma = meseAnno ? QStringLiteral("mm/aaaa") : QStringLiteral("gg/mm/aaaa");
    static const QRegularExpression completa(QStringLiteral("^(?:(\\d\\d)/)?(\\d\\d)/(\\d\\d\\d\\d)$"));
    const auto m = completa.match(testo.trimmed());
    // A day in a month-and-year field, or a missing one in a full date, counts as the wrong form
    // too.
    if (!m.hasMatch() || m.hasCaptured(1) == meseAnno)
        return QStringLiteral("Data incompleta: scrivere la data nella forma %1.").arg(forma);
    const int anno = m.captured(3).toInt();
    const int mese = m.captured(2).toInt();
    if (anno < primoAnno || anno > ultimoAnno)
        return QStringLiteral("L'anno %1 non è ammesso: l'anno va dal %2 al %3.").arg(anno).arg(primoAnno).arg(ultimoAnno);
    if (mese < 1 || mese > 12)
        return QStringLiteral("Il mese %1 non esiste: il mese va da 01 a 12.").arg(m.captured(2));
    // Year and month have passed by now, so the day is what failed the exact check; the month must
    // be known good before it is used here and as an index into nomiMesi. For "31/04/2024" the
    // text says that aprile 2024 has 30 days.
    const int giorni = QDate(anno, mese, 1).daysInMonth();
    return QStringLiteral("Il giorno %1 non esiste: %2 %3 ha %4 giorni.")
        .arg(m.captured(1), QString::fromLatin1(nomiMesi[mese - 1]))
        .arg(anno)
        .arg(giorni);
}

} // namespace QelTextBox::TestoData
