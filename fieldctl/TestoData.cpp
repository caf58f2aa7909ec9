#include "TestoData.h"

#include <QRegularExpression>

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

} // namespace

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

std::optional<QDate> leggiData(const QString &valore)
{
    static const QRegularExpression italiana(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    static const QRegularExpression meseAnno(QStringLiteral("^(\\d{1,2})/(\\d{4})$"));
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    const QString testo = valore.trimmed();
    if (const auto m = italiana.match(testo); m.hasMatch())
        return dataInIntervallo(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (const auto m = meseAnno.match(testo); m.hasMatch())
        return dataInIntervallo(m.captured(2).toInt(), m.captured(1).toInt(), 1);
    if (const auto m = iso.match(testo); m.hasMatch())
        return dataInIntervallo(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    return std::nullopt;
}

} // namespace QelTextBox::TestoData
