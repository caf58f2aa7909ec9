#include "cli/UscitaRisultati.h"

#include "app/Helpers.h"
#include "app/StatoProcesso.h"
#include "engine/BusinessRoulesManager.h"

#include <QStringList>
#include <QVector>
#include <algorithm>

namespace {

int decimali()
{
    return gStato().giDecimali;
}

QString simboloValuta()
{
    return decimali() == 0 ? QStringLiteral("L.") : QStringLiteral("€");
}

QString importo(double v)
{
    return simboloValuta() + QLatin1Char(' ') + gfFormattaNumero(v, decimali());
}

QString meseEAnno(const QDate& d)
{
    return gStato().gsNomiMesi[static_cast<size_t>(d.month())] + QLatin1Char(' ') + QString::number(d.year());
}

// Caption and value pairs, the values aligned on the right.
QString colonna(const QVector<QPair<QString, QString>>& righe)
{
    int larghezzaDidascalia = 0, larghezzaValore = 0;
    for (const auto& [d, v] : righe) {
        larghezzaDidascalia = std::max(larghezzaDidascalia, static_cast<int>(d.size()));
        larghezzaValore = std::max(larghezzaValore, static_cast<int>(v.size()));
    }
    QString t;
    for (const auto& [d, v] : righe)
        t += d.leftJustified(larghezzaDidascalia + 2) + v.rightJustified(larghezzaValore) + QLatin1Char('\n');
    return t;
}

bool campoImporto(const QString& campo)
{
    static const QStringList importi{QStringLiteral("Capitale"), QStringLiteral("Rivalutazione"), QStringLiteral("Interesse"),
                                     QStringLiteral("Totali")};
    return importi.contains(campo);
}

QString testoCampo(const DettaglioInteresse& d, int riga, const QString& campo)
{
    const QVariant v = d.valore(riga, campo);
    if (v.typeId() == QMetaType::QDate)
        return gfFormattaData(v.toDate());
    if (v.typeId() == QMetaType::QString)
        return v.toString();
    if (v.typeId() == QMetaType::Int)
        return QString::number(v.toInt());
    if (campoImporto(campo))
        return gfFormattaNumero(v.toDouble(), decimali());
    if (campo == QLatin1String("CoefficienteDiRivalutazione"))
        return gfFormattaNumero(v.toDouble(), 3);
    return gfFormattaNumero(v.toDouble(), 2);
}

QString tabellaDettaglio(const DettaglioInteresse& d)
{
    QStringList campi = d.campi();
    campi.removeAll(QStringLiteral("ID_StampaDettaglio"));
    QVector<QStringList> righe;
    righe.push_back(campi);
    for (int i = 0; i < d.RecordCount(); ++i) {
        QStringList r;
        for (const QString& c : campi)
            r << testoCampo(d, i, c);
        righe.push_back(r);
    }
    QVector<int> larghezze(campi.size(), 0);
    for (const QStringList& r : righe)
        for (int c = 0; c < r.size(); ++c)
            larghezze[c] = std::max(larghezze[c], static_cast<int>(r[c].size()));
    QString t;
    for (const QStringList& r : righe) {
        QStringList celle;
        for (int c = 0; c < r.size(); ++c)
            celle << r[c].rightJustified(larghezze[c]);
        t += celle.join(QStringLiteral("  ")) + QLatin1Char('\n');
    }
    return t;
}

QByteArray json(const QString& testo)
{
    QByteArray r = "\"";
    for (const QChar c : testo) {
        switch (c.unicode()) {
        case '"': r += "\\\""; break;
        case '\\': r += "\\\\"; break;
        case '\n': r += "\\n"; break;
        case '\r': r += "\\r"; break;
        case '\t': r += "\\t"; break;
        default:
            if (c.unicode() < 0x20)
                r += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toLatin1();
            else
                r += QString(c).toUtf8();
        }
    }
    return r + "\"";
}

QByteArray json(double v)
{
    return QByteArray::number(v, 'g', QLocale::FloatingPointShortest);
}

// Amounts carry exactly their decimals, without the noise of binary sums.
QByteArray jsonImporto(double v)
{
    return json(gfArrotonda(v, decimali()) + 0.0);
}

QByteArray jsonCampo(const DettaglioInteresse& d, int riga, const QString& campo)
{
    const QVariant v = d.valore(riga, campo);
    if (v.typeId() == QMetaType::QDate)
        return json(gfFormattaData(v.toDate()));
    if (v.typeId() == QMetaType::QString)
        return json(v.toString());
    if (v.typeId() == QMetaType::Int)
        return QByteArray::number(v.toInt());
    return campoImporto(campo) ? jsonImporto(v.toDouble()) : json(v.toDouble());
}

}  // namespace

QString gfTestoRisultati(const BusinessRoulesManager& r)
{
    QVector<QPair<QString, QString>> righe;
    QStringList note;
    switch (r.Scheda()) {
    case kSchedaRivalutazione: {
        const bool conInteressi = r.RivalutazioneInteresse() != kInteresseNonCalcolato;
        righe.push_back({QStringLiteral("Rivalutazione"), importo(r.CapitaleRivalutato() - (r.Interesse() + r.Capitale()))});
        if (conInteressi)
            righe.push_back({QStringLiteral("Interessi"), importo(r.Interesse())});
        righe.push_back({conInteressi ? QStringLiteral("Capitale Rivalutato + Interessi") : QStringLiteral("Capitale Rivalutato"),
                         importo(r.CapitaleRivalutato())});
        const bool minimo = !r.MessaggioIndiceMinimo().isEmpty();
        const bool massimo = !r.MessaggioIndiceMassimo().isEmpty();
        righe.push_back({(minimo ? QStringLiteral("(*) Indice di ") : QStringLiteral("Indice di ")) + meseEAnno(r.Decorrenza()),
                         gfFormattaNumero(r.IndiceMeseDecorrenza(), 2)});
        righe.push_back({(massimo ? QStringLiteral("(**) Indice di ") : QStringLiteral("Indice di ")) + meseEAnno(r.Scadenza()),
                         gfFormattaNumero(r.IndiceMeseScadenza(), 2)});
        righe.push_back({QStringLiteral("Coefficiente di raccordo:"), gfFormattaNumero(r.CoefficienteDiRaccordo(), 4)});
        righe.push_back({QStringLiteral("Coefficiente di rivalutazione:"), gfFormattaNumero(r.CoefficienteDiRivalutazione(), 4)});
        if (minimo)
            note << QStringLiteral("(*) ") + r.MessaggioIndiceMinimo();
        if (massimo)
            note << QStringLiteral("(**) ") + r.MessaggioIndiceMassimo();
        break;
    }
    case kSchedaInteresseLegale:
    case kSchedaInteresseConvenzionale: {
        const bool conDanno = r.TipoMaggiorDanno() != kMaggiorDannoNessuno;
        righe.push_back({QStringLiteral("Interessi"), importo(r.Interesse())});
        if (conDanno)
            righe.push_back({QStringLiteral("Maggior Danno"), importo(r.MaggiorDanno())});
        righe.push_back({conDanno ? QStringLiteral("Capitale+Interessi+Maggior Danno") : QStringLiteral("Capitale + Interessi"),
                         importo(r.CapitaleRivalutato())});
        if (gStato().gbIndiceNonPresente)
            note << QStringLiteral("* Maggior Danno incalcolabile, Indice non presente in archivio");
        break;
    }
    case kSchedaCalcoloInverso:
        righe.push_back({QStringLiteral("Tasso di interesse medio"),
                         gfFormattaNumero(r.TassoInteresseInverso() * 100, 3) + QStringLiteral(" %")});
        break;
    default:
        break;
    }
    QString t = colonna(righe);
    for (const QString& n : note)
        t += n + QLatin1Char('\n');
    if (!r.rstInteresse().vuoto())
        t += QLatin1Char('\n') + tabellaDettaglio(r.rstInteresse());
    return t;
}

QByteArray gfJsonRisultati(const BusinessRoulesManager& r)
{
    const QVector<QPair<QByteArray, QByteArray>> campi{
        {"CapitaleRivalutato", jsonImporto(r.CapitaleRivalutato())},
        {"Rivalutazione", jsonImporto(r.Rivalutazione())},
        {"Interesse", jsonImporto(r.Interesse())},
        {"MaggiorDanno", jsonImporto(r.MaggiorDanno())},
        {"TassoInteresseInverso", json(r.TassoInteresseInverso())},
        {"CoefficienteDiRaccordo", json(r.CoefficienteDiRaccordo())},
        {"CoefficienteDiRivalutazione", json(r.CoefficienteDiRivalutazione())},
        {"IndiceMeseDecorrenza", json(r.IndiceMeseDecorrenza())},
        {"IndiceMeseScadenza", json(r.IndiceMeseScadenza())},
        {"MessaggioIndiceMinimo", json(r.MessaggioIndiceMinimo())},
        {"MessaggioIndiceMassimo", json(r.MessaggioIndiceMassimo())},
    };
    QByteArray t = "{\n";
    for (const auto& [nome, valore] : campi)
        t += "  \"" + nome + "\": " + valore + ",\n";
    const DettaglioInteresse& d = r.rstInteresse();
    t += "  \"dettaglio\": [";
    for (int i = 0; i < d.RecordCount(); ++i) {
        t += i == 0 ? "\n    {" : ",\n    {";
        const QStringList nomi = d.campi();
        for (int c = 0; c < nomi.size(); ++c)
            t += (c == 0 ? "" : ", ") + json(nomi[c]) + ": " + jsonCampo(d, i, nomi[c]);
        t += "}";
    }
    t += d.vuoto() ? "]\n}\n" : "\n  ]\n}\n";
    return t;
}
