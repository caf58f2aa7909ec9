/*
 * Presents a finished calculation as aligned text or as JSON, reading everything from the engine
 * object without changing it. The text joins captions and values, notes, the period table and,
 * when there is one, the table of the further damage. The JSON is produced in two steps: the
 * summary figures go through Qt's JSON classes, then the period rows are appended as raw bytes
 * inside the same object. The engine must have completed its calculation before either is called.
 */
#include "cli/UscitaRisultati.h"

#include "comune/Helpers.h"
#include "cli/JsonDettaglio.h"
#include "print/TabelleCalcoliIstat.h"
#include "print/TabellaMaggiorDanno.h"
#include "print/VociRisultato.h"
#include "engine/BusinessRoulesManager.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonDocument>
#include <QStringList>
#include <QVector>
#include <algorithm>
#include <cmath>

namespace {

// Caption and value pairs, the values aligned on the right.
QString colonna(const QVector<QPair<QString, QString>>& righe)
{
    // Two passes, since no line can be padded before the widest caption and value are known. With
    // captions of 9 and 5 characters both are filled to 11, which includes a gap of two.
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

// Decides which columns follow the currency's decimals. The match is exact and case-sensitive; an
// amount field missing from the list would fall back to 2 decimals even in lire, which use 0.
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
    if (campo == QLatin1String("CoefficienteDiRaccordo"))
        return 8;   // the value the calculation used, as the report prints it
    return campo == QLatin1String("CoefficienteDiRivalutazione") ? 3 : 2;
}

QString testoCampo(const DettaglioInteresse& d, int riga, const QString& campo, int decimali)
{
    // The type held by the variant chooses the format. Integers are caught before the last line
    // because there a count of 365 would be shown with two decimals; whatever is not a date, text
    // or int is read as a double.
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
    // Removed before the heading and the cells are built, as both are driven by this list and must
    // stay in step.
    campi.removeAll(QStringLiteral("ID_StampaDettaglio"));
    QVector<QStringList> righe;
    // The heading is stored as the first row so that it counts in the widths: under "Giorni", 6
    // characters, the value 365 gets three blanks in front.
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
    // Rounded before the conversion, so that binary error cannot shift a half; adding 0.0 turns a
    // negative zero into 0.
    return gfEsattoInDouble(gfArrotondaEsatto(v, decimali)) + 0.0;
}

// The inverse rate is computed in floating point: twelve significant digits are exact,
// the rest would be noise.
double tassoSignificativo(double tasso)
{
    // Goes through text and back: 4.35000000000007 becomes "4.35" and then 4.35. Both QString
    // calls use the C locale, so the user's decimal comma does not interfere.
    return QString::number(tasso, 'g', 12).toDouble();
}

}  // namespace

QString gfTestoRisultati(const BusinessRoulesManager& r)
{
    const VociRisultato voci = gfVociRisultato(r);
    QVector<QPair<QString, QString>> righe;
    // A value that could not be computed is replaced by a word, so that it is not read as a zero.
    for (const VoceRisultato& v : voci.righe)
        righe.push_back({v.titolo, v.incalcolabile ? QStringLiteral("incalcolabile") : gfTestoCellaVideo(v.valore)});
    const QStringList& note = voci.note;
    const int decimali = r.Decimali();
    QString t = colonna(righe);
    for (const QString& n : note)
        t += n + QLatin1Char('\n');
    // The optional tables bring their own blank line before them, so nothing is left dangling when
    // they are absent.
    if (!r.rstInteresse().vuoto())
        t += QLatin1Char('\n') + tabellaDettaglio(r.rstInteresse(), decimali);
    if (const TabellaEsportazione danno = gfTabellaMaggiorDannoTitoli(r.Risultato(), decimali); !danno.righe.isEmpty())
        t += QLatin1Char('\n') + danno.titolo + QLatin1Char('\n') + gfTestoTabellaAllineata(danno);
    return t;
}

namespace {

// Every figure but the rows, which are written straight after it.
QJsonObject oggettoSenzaDettaglio(const BusinessRoulesManager& r)
{
    const RisultatoCalcolo& x = r.Risultato();
    const int decimali = r.Decimali();
    // A further damage whose index month was missing (and not replaced) was not computed: it
    // and the figures of its revaluation are null, never a 0 a script would add up.
    const bool senzaDanno = x.indiceMancante && r.TipoMaggiorDanno() != kMaggiorDannoNessuno
        && (r.Scheda() == kSchedaInteresseLegale || r.Scheda() == kSchedaInteresseConvenzionale);
    // Wraps the figures that depend on the further damage. The keys stay in the object with a null
    // value, so a reader finds the same set of names in both cases.
    const auto delDanno = [senzaDanno](const QJsonValue& v) { return senzaDanno ? QJsonValue(QJsonValue::Null) : v; };
    QJsonObject o{
        {QStringLiteral("CapitaleRivalutato"), numeroJson(x.capitaleRivalutato, decimali)},
        {QStringLiteral("Rivalutazione"), delDanno(numeroJson(x.rivalutazione, decimali))},
        {QStringLiteral("Interesse"), numeroJson(x.interesse, decimali)},
        {QStringLiteral("MaggiorDanno"), delDanno(numeroJson(x.maggiorDanno, decimali))},
        {QStringLiteral("TassoInteresseInverso"), tassoSignificativo(x.tassoInteresseInverso)},
        {QStringLiteral("CoefficienteDiRaccordo"), delDanno(numeroJson(x.coefficienteDiRaccordo, 8))},
        {QStringLiteral("CoefficienteDiRivalutazione"), delDanno(numeroJson(x.coefficienteDiRivalutazione, 3))},
        {QStringLiteral("IndiceMeseDecorrenza"), delDanno(numeroJson(x.indiceMeseDecorrenza, 4))},
        {QStringLiteral("IndiceMeseScadenza"), delDanno(numeroJson(x.indiceMeseScadenza, 4))},
        {QStringLiteral("MessaggioIndiceMinimo"), x.messaggioIndiceMinimo},
        {QStringLiteral("MessaggioIndiceMassimo"), x.messaggioIndiceMassimo},
    };
    // A copy, because the extra warning below belongs to this output and the engine's result is
    // read through a const reference.
    QStringList avvisi = x.avvisi;
    if (senzaDanno)
        avvisi << QStringLiteral("Maggior Danno incalcolabile, Indice non presente in archivio: MaggiorDanno è null e "
                                 "CapitaleRivalutato è solo capitale più interessi.");
    if (!avvisi.isEmpty())
        o.insert(QStringLiteral("Avvisi"), QJsonArray::fromStringList(avvisi));
    // Only with the criterion of the government bonds: every other output stays as it was.
    if (!x.periodiMaggiorDanno.isEmpty()) {
        QJsonArray periodi;
        for (const RigaMaggiorDannoTitoli& p : x.periodiMaggiorDanno)
            periodi.append(QJsonObject{{QStringLiteral("Dal"), gfFormattaData(p.dal)},
                                       {QStringLiteral("Al"), gfFormattaData(p.al)},
                                       {QStringLiteral("Giorni"), p.giorni},
                                       {QStringLiteral("Rendimento"), numeroJson(p.rendimento, 4)},
                                       {QStringLiteral("TassoLegale"), numeroJson(p.tassoLegale, 4)},
                                       {QStringLiteral("Differenza"), numeroJson(p.differenza, 4)},
                                       {QStringLiteral("MaggiorDanno"), numeroJson(p.importo, decimali)}});
        o.insert(QStringLiteral("MaggiorDannoPeriodi"), periodi);
    }
    return o;
}

}  // namespace

QByteArray gfJsonRisultati(const BusinessRoulesManager& r, bool compatto)
{
    QByteArray uscita;
    gfScriviJsonRisultati(uscita, r, compatto);
    return uscita;
}

// Replaces whatever the buffer held. The compact form ends at the closing brace with no line end,
// which the batch loop adds itself; the indented form ends with one.
void gfScriviJsonRisultati(QByteArray& uscita, const BusinessRoulesManager& r, bool compatto)
{
    uscita.resize(0);   // keeps the capacity
    uscita += QJsonDocument(oggettoSenzaDettaglio(r)).toJson(compatto ? QJsonDocument::Compact : QJsonDocument::Indented);
    // "dettaglio" sorts after every other key, as QJsonObject would place it: the object is
    // reopened at its closing brace.
    const qsizetype chiusa = uscita.lastIndexOf('}');
    // Indented output ends with a line end, the brace and another line end. Cutting at the brace
    // drops the last two, and the loop then removes the line end before it, so the comma lands
    // right after the last value.
    uscita.truncate(chiusa);
    while (uscita.endsWith('\n') || uscita.endsWith(' '))
        uscita.chop(1);
    // The leading comma is valid because the object written before has a fixed set of keys and
    // cannot be empty. The four blanks match the indentation Qt gives to first-level keys.
    uscita += compatto ? QByteArrayLiteral(",\"dettaglio\":") : QByteArrayLiteral(",\n    \"dettaglio\": ");
    gfAccodaJsonDettaglio(uscita, r.rstInteresse(), r.Decimali(), !compatto);
    uscita += compatto ? QByteArrayLiteral("}") : QByteArrayLiteral("\n}\n");
}
