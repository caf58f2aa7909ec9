#include "cli/UscitaRisultati.h"

#include "app/Helpers.h"
#include "engine/BusinessRoulesManager.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>
#include <QVector>
#include <algorithm>
#include <cmath>

namespace {

QString importo(const Esatto& v, int decimali)
{
    return (decimali == 0 ? QStringLiteral("L.") : QStringLiteral("€")) + QLatin1Char(' ') + gfFormattaEsatto(v, decimali);
}

QString meseEAnno(const QDate& d)
{
    return gfNomeMese(d.month()) + QLatin1Char(' ') + QString::number(d.year());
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

// Decimals a field is shown with: amounts in the currency's, coefficients in 3, rates and
// indices in 2.
int decimaliCampo(const QString& campo, int decimali)
{
    if (campoImporto(campo))
        return decimali;
    return campo == QLatin1String("CoefficienteDiRivalutazione") ? 3 : 2;
}

QString testoCampo(const DettaglioInteresse& d, int riga, const QString& campo, int decimali)
{
    const QVariant v = d.valore(riga, campo);
    if (v.typeId() == QMetaType::QDate)
        return gfFormattaData(v.toDate());
    if (v.typeId() == QMetaType::QString)
        return v.toString();
    if (v.typeId() == QMetaType::Int)
        return QString::number(v.toInt());
    return gfFormattaNumero(v.toDouble(), decimaliCampo(campo, decimali));
}

QString tabellaDettaglio(const DettaglioInteresse& d, int decimali)
{
    QStringList campi = d.campi();
    campi.removeAll(QStringLiteral("ID_StampaDettaglio"));
    QVector<QStringList> righe;
    righe.push_back(campi);
    for (int i = 0; i < d.RecordCount(); ++i) {
        QStringList r;
        for (const QString& c : campi)
            r << testoCampo(d, i, c, decimali);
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

// An exact value as the JSON number of its rounded decimal.
QJsonValue numeroJson(const Esatto& v, int decimali)
{
    return gfEsattoInDouble(gfArrotondaEsatto(v, decimali)) + 0.0;
}

QJsonValue campoJson(const DettaglioInteresse& d, int riga, const QString& campo, int decimali)
{
    const QVariant v = d.valore(riga, campo);
    if (v.typeId() == QMetaType::QDate)
        return gfFormattaData(v.toDate());
    if (v.typeId() == QMetaType::QString)
        return v.toString();
    if (v.typeId() == QMetaType::Int)
        return v.toInt();
    if (campoImporto(campo))
        return numeroJson(gfEsattoDaDouble(v.toDouble()), decimali);
    return v.toDouble();
}

// The inverse rate is computed in floating point: twelve significant digits are exact,
// the rest would be noise.
double tassoSignificativo(double tasso)
{
    return QString::number(tasso, 'g', 12).toDouble();
}

}  // namespace

QString gfTestoRisultati(const BusinessRoulesManager& r)
{
    const RisultatoCalcolo& x = r.Risultato();
    const int decimali = r.Decimali();
    const auto importo = [decimali](const Esatto& v) { return ::importo(v, decimali); };
    QVector<QPair<QString, QString>> righe;
    QStringList note;
    switch (r.Scheda()) {
    case kSchedaRivalutazione: {
        const bool conInteressi = r.RivalutazioneInteresse() != kInteresseNonCalcolato;
        righe.push_back({QStringLiteral("Rivalutazione"), importo(x.capitaleRivalutato - (x.interesse + r.Richiesta().capitale))});
        if (conInteressi)
            righe.push_back({QStringLiteral("Interessi"), importo(x.interesse)});
        righe.push_back({conInteressi ? QStringLiteral("Capitale Rivalutato + Interessi") : QStringLiteral("Capitale Rivalutato"),
                         importo(x.capitaleRivalutato)});
        const bool minimo = !r.MessaggioIndiceMinimo().isEmpty();
        const bool massimo = !r.MessaggioIndiceMassimo().isEmpty();
        righe.push_back({(minimo ? QStringLiteral("(*) Indice di ") : QStringLiteral("Indice di ")) + meseEAnno(r.Decorrenza()),
                         gfFormattaEsatto(x.indiceMeseDecorrenza, 2)});
        righe.push_back({(massimo ? QStringLiteral("(**) Indice di ") : QStringLiteral("Indice di ")) + meseEAnno(r.Scadenza()),
                         gfFormattaEsatto(x.indiceMeseScadenza, 2)});
        righe.push_back({QStringLiteral("Coefficiente di raccordo:"), gfFormattaEsatto(x.coefficienteDiRaccordo, 4)});
        righe.push_back({QStringLiteral("Coefficiente di rivalutazione:"), gfFormattaEsatto(x.coefficienteDiRivalutazione, 4)});
        if (minimo)
            note << QStringLiteral("(*) ") + r.MessaggioIndiceMinimo();
        if (massimo)
            note << QStringLiteral("(**) ") + r.MessaggioIndiceMassimo();
        break;
    }
    case kSchedaInteresseLegale:
    case kSchedaInteresseConvenzionale: {
        const bool conDanno = r.TipoMaggiorDanno() != kMaggiorDannoNessuno;
        righe.push_back({QStringLiteral("Interessi"), importo(x.interesse)});
        if (conDanno)
            righe.push_back({QStringLiteral("Maggior Danno"), importo(x.maggiorDanno)});
        righe.push_back({conDanno ? QStringLiteral("Capitale+Interessi+Maggior Danno") : QStringLiteral("Capitale + Interessi"),
                         importo(x.capitaleRivalutato)});
        if (x.indiceMancante)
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
        t += QLatin1Char('\n') + tabellaDettaglio(r.rstInteresse(), decimali);
    return t;
}

QJsonObject gfOggettoRisultati(const BusinessRoulesManager& r)
{
    const RisultatoCalcolo& x = r.Risultato();
    const int decimali = r.Decimali();
    QJsonObject o{
        {QStringLiteral("CapitaleRivalutato"), numeroJson(x.capitaleRivalutato, decimali)},
        {QStringLiteral("Rivalutazione"), numeroJson(x.rivalutazione, decimali)},
        {QStringLiteral("Interesse"), numeroJson(x.interesse, decimali)},
        {QStringLiteral("MaggiorDanno"), numeroJson(x.maggiorDanno, decimali)},
        {QStringLiteral("TassoInteresseInverso"), tassoSignificativo(x.tassoInteresseInverso)},
        {QStringLiteral("CoefficienteDiRaccordo"), numeroJson(x.coefficienteDiRaccordo, 8)},
        {QStringLiteral("CoefficienteDiRivalutazione"), numeroJson(x.coefficienteDiRivalutazione, 3)},
        {QStringLiteral("IndiceMeseDecorrenza"), numeroJson(x.indiceMeseDecorrenza, 4)},
        {QStringLiteral("IndiceMeseScadenza"), numeroJson(x.indiceMeseScadenza, 4)},
        {QStringLiteral("MessaggioIndiceMinimo"), x.messaggioIndiceMinimo},
        {QStringLiteral("MessaggioIndiceMassimo"), x.messaggioIndiceMassimo},
    };
    if (!x.avvisi.isEmpty())
        o.insert(QStringLiteral("Avvisi"), QJsonArray::fromStringList(x.avvisi));
    const DettaglioInteresse& d = r.rstInteresse();
    const QStringList nomi = d.campi();
    QJsonArray righe;
    for (int i = 0; i < d.RecordCount(); ++i) {
        QJsonObject riga;
        for (const QString& nome : nomi)
            riga.insert(nome, campoJson(d, i, nome, decimali));
        righe.append(riga);
    }
    o.insert(QStringLiteral("dettaglio"), righe);
    return o;
}

QByteArray gfJsonRisultati(const BusinessRoulesManager& r)
{
    return QJsonDocument(gfOggettoRisultati(r)).toJson(QJsonDocument::Indented);
}
