/*
 * Answers an ISTAT calculation in two forms at once, a JSON object and an export table, and hands
 * one of them back as bytes. gfEseguiCalcoloIstat wraps the data source in an IndiciFoi and passes
 * it to the function chosen by the mode. That function builds a request from the options, calls
 * the engine and, if the engine refuses, returns false with the reason in errore. The JSON and the
 * table are filled after the engine succeeds and from the same result, so they describe the same
 * calculation. JSON figures are rounded here, while the table builders get the engine's result
 * structures as they stand.
 */
#include "cli/CalcoliIstat.h"

#include "comune/Helpers.h"
#include "engine/FonteDati.h"
#include "print/StampaTabellaEsportazione.h"
#include "print/TabelleCalcoliIstat.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Rounds while the value is still exact and converts to double last, so the binary approximation
// enters after the decimals are settled. With decimali 2, an exact 118.347 becomes 118.35 and then
// the nearest double.
double n(const Esatto& v, int decimali)
{
    return gfEsattoInDouble(gfArrotondaEsatto(v, decimali));
}

// Months are held as full dates and the day is dropped here: 1 March 2020 gives 03/2020.
QString mese(const QDate& m)
{
    return m.toString(QStringLiteral("MM/yyyy"));
}

// Common part of the TFR coefficient and rent period objects; the callers add their own keys to
// what it returns. The linking coefficient keeps 8 decimals against the 2 of the indices because
// it is a factor: cut to 2, it would shift any figure recomputed from it.
QJsonObject jsonIndici(const ConfrontoIndici& c)
{
    return {{QStringLiteral("DalMese"), mese(c.da)},
            {QStringLiteral("AlMese"), mese(c.a)},
            {QStringLiteral("IndiceIniziale"), n(c.indiceDa, 2)},
            {QStringLiteral("IndiceFinale"), n(c.indiceA, 2)},
            {QStringLiteral("CoefficienteDiRaccordo"), n(c.raccordo, 8)}};
}

// Starts from the index comparison and adds the coefficient's own figures. These ratios have a
// fixed 6 decimals, independent of the decimals option, which governs amounts of money.
// QJsonObject sorts its keys, so the order of the inserts does not show in the output.
QJsonObject jsonCoefficienteTfr(const CoefficienteTfr& c)
{
    QJsonObject o = jsonIndici(c.confronto);
    o.insert(QStringLiteral("Mese"), mese(c.mese));
    o.insert(QStringLiteral("CoefficienteTFR"), n(c.coefficiente, 6));
    o.insert(QStringLiteral("QuotaFissa"), n(c.quotaFissa, 6));
    o.insert(QStringLiteral("VariazioneFOI"), n(c.variazione, 6));
    o.insert(QStringLiteral("QuotaVariabile"), n(c.quotaVariabile, 6));
    o.insert(QStringLiteral("IndiceInCalo"), c.indiceInCalo);
    return o;
}

bool tfr(const OpzioniCalcoloIstat& o, IndiciFoi& indici, QJsonObject& json, TabellaEsportazione& tabella, QString& errore)
{
    const int d = o.decimali;
    // An invalid month and a year of 0 both mean "not given". With either one present the answer
    // is a list of coefficients and the fund is not looked at; with both, the month wins.
    if (o.mese.isValid() || o.anno != 0) {
        QVector<CoefficienteTfr> coefficienti;
        if (o.mese.isValid()) {
            CoefficienteTfr c;
            if (!gfCoefficienteTfr(indici, o.mese, c, errore))
                return false;
            coefficienti.push_back(c);
            // One month gives a flat object, whereas a year gives an object holding an array, so a
            // reader of the JSON meets two shapes.
            json = jsonCoefficienteTfr(c);
        } else {
            if (!gfTabellaTfr(indici, o.anno, coefficienti, errore))
                return false;
            QJsonArray righe;
            for (const CoefficienteTfr& c : coefficienti)
                righe.append(jsonCoefficienteTfr(c));
            json = {{QStringLiteral("Anno"), o.anno}, {QStringLiteral("Coefficienti"), righe}};
        }
        // One table builder serves both cases, which is why the single month was also put into the
        // vector.
        tabella = gfTabellaCoefficientiTfr(indici.fonte(), coefficienti);
        return true;
    }
    // The request is filled by position, so this list must follow the member order of
    // RichiestaTfr.
    RichiestaTfr richiesta{o.fondo, o.al, o.anticipi, d};
    RisultatoTfr r;
    if (!gfRivalutaTfr(indici, richiesta, r, errore))
        return false;
    QJsonArray quote;
    // A share with no months of revaluation has no coefficient to show. Its keys stay in the row
    // with an empty month and 0.0, so the rows of the array all have the same keys.
    for (const QuotaTfr& q : r.quote)
        quote.append(QJsonObject{{QStringLiteral("Quota"), q.descrizione},
                                 {QStringLiteral("Importo"), n(q.importo, d)},
                                 {QStringLiteral("Al"), gfFormattaData(q.al)},
                                 {QStringLiteral("Mesi"), q.mesi},
                                 {QStringLiteral("MeseIndice"), q.mesi > 0 ? mese(q.coefficiente.mese) : QString()},
                                 {QStringLiteral("CoefficienteTFR"), q.mesi > 0 ? n(q.coefficiente.coefficiente, 6) : 0.0},
                                 {QStringLiteral("Rivalutazione"), n(q.rivalutazione, d)}});
    // The fund is echoed from the options; the other figures come from the engine's result.
    json = {{QStringLiteral("Fondo"), n(o.fondo, d)},
            {QStringLiteral("Anticipi"), n(r.anticipi, d)},
            {QStringLiteral("Rivalutazione"), n(r.rivalutazione, d)},
            {QStringLiteral("ImpostaSostitutiva"), n(r.imposta, d)},
            {QStringLiteral("RivalutazioneNetta"), n(r.rivalutazioneNetta, d)},
            {QStringLiteral("FondoRivalutato"), n(r.fondoRivalutato, d)},
            {QStringLiteral("IndiceInCalo"), r.indiceInCalo},
            {QStringLiteral("dettaglio"), quote}};
    tabella = gfTabellaRivalutazioneTfr(indici.fonte(), richiesta, r);
    return true;
}

// Updates a rent and reports the total change together with the index periods behind it. The
// totals sit at the top of the object and the periods in an array, each built on the shared index
// comparison.
bool canone(const OpzioniCalcoloIstat& o, IndiciFoi& indici, QJsonObject& json, TabellaEsportazione& tabella, QString& errore)
{
    const int d = o.decimali;
    RichiestaCanone richiesta{o.canone, o.mese, o.quota, o.biennale, o.richiesta, d};
    RisultatoCanone r;
    if (!gfAggiornaCanone(indici, richiesta, r, errore))
        return false;
    QJsonArray periodi;
    for (const PeriodoCanone& p : r.periodi) {
        QJsonObject riga = jsonIndici(p.confronto);
        // The variation is shown with one decimal (1.26 becomes 1.3), and the increase with four.
        riga.insert(QStringLiteral("Variazione"), n(p.variazione, 1));
        riga.insert(QStringLiteral("Aumento"), n(p.aumento, 4));
        periodi.append(riga);
    }
    json = {{QStringLiteral("Canone"), n(o.canone, d)},
            {QStringLiteral("Variazione"), n(r.variazione, 1)},
            {QStringLiteral("Aumento"), n(r.aumento, 4)},
            {QStringLiteral("NuovoCanone"), n(r.nuovoCanone, d)},
            {QStringLiteral("Differenza"), n(r.differenza, d)},
            {QStringLiteral("IndiceInCalo"), r.indiceInCalo},
            {QStringLiteral("periodi"), periodi}};
    // The key is left out when there is no start month, so a reader must test for its presence and
    // not for an empty text.
    if (r.decorrenza.isValid())
        json.insert(QStringLiteral("Decorrenza"), mese(r.decorrenza));
    tabella = gfTabellaCanone(indici.fonte(), richiesta, r);
    return true;
}

// Updates a periodic allowance year by year. The rows carry the arrears of their own year, and the
// outer object carries the final allowance and the overall arrears.
bool assegno(const OpzioniCalcoloIstat& o, IndiciFoi& indici, QJsonObject& json, TabellaEsportazione& tabella, QString& errore)
{
    const int d = o.decimali;
    RichiestaAssegno richiesta{o.importo, o.dal, o.al, o.quota, d};
    RisultatoAssegno r;
    if (!gfAggiornaAssegno(indici, richiesta, r, errore))
        return false;
    QJsonArray anni;
    for (const AnnoAssegno& a : r.anni) {
        QJsonObject riga{{QStringLiteral("DalMese"), mese(a.da)},      {QStringLiteral("AlMese"), mese(a.a)},
                         {QStringLiteral("Assegno"), n(a.assegno, d)}, {QStringLiteral("Mesi"), a.mesi},
                         {QStringLiteral("Differenza"), n(a.differenza, d)}, {QStringLiteral("Arretrati"), n(a.arretrati, d)}};
        // A year without an update gets neither key, which keeps "not updated" distinct from an
        // update of zero.
        if (a.aggiornato) {
            riga.insert(QStringLiteral("Variazione"), n(a.variazione, 1));
            riga.insert(QStringLiteral("Aumento"), n(a.aumento, 4));
        }
        anni.append(riga);
    }
    json = {{QStringLiteral("Importo"), n(o.importo, d)},
            {QStringLiteral("Assegno"), n(r.assegno, d)},
            {QStringLiteral("Arretrati"), n(r.arretrati, d)},
            {QStringLiteral("IndiceInCalo"), r.indiceInCalo},
            {QStringLiteral("anni"), anni}};
    tabella = gfTabellaAssegno(indici.fonte(), richiesta, r);
    return true;
}

bool coefficienti(const OpzioniCalcoloIstat& o, IndiciFoi& indici, QJsonObject& json, TabellaEsportazione& tabella,
                  QString& errore)
{
    QVector<CoefficienteStorico> righe;
    // The annual form takes just the end month; the start month is used by the monthly form alone.
    const bool fatto = o.annuali ? gfCoefficientiAnnuali(indici, o.al, righe, errore)
                                 : gfCoefficientiMensili(indici, o.dal, o.al, righe, errore);
    if (!fatto)
        return false;
    QJsonArray elenco;
    for (const CoefficienteStorico& c : righe) {
        QJsonObject riga{{QStringLiteral("CoefficienteDiRaccordo"), n(c.raccordo, 8)},
                         {QStringLiteral("Coefficiente"), n(c.coefficiente, 4)}};
        // The same two fields serve both forms. In an annual row the date counts for its year and
        // the index is the yearly mean, so the key names change with the meaning.
        if (c.annuale) {
            riga.insert(QStringLiteral("Anno"), c.mese.year());
            riga.insert(QStringLiteral("MediaAnnua"), n(c.indice, 2));
        } else {
            riga.insert(QStringLiteral("Mese"), mese(c.mese));
            riga.insert(QStringLiteral("Indice"), n(c.indice, 2));
        }
        elenco.append(riga);
    }
    json = {{QStringLiteral("Al"), mese(o.al)}, {QStringLiteral("coefficienti"), elenco}};
    tabella = gfTabellaCoefficientiStorici(indici.fonte(), o.al, righe);
    return true;
}

}  // namespace

// The caller gets the bytes in uscita and the table in tabella. On false uscita is left untouched
// and errore holds the engine's reason.
bool gfEseguiCalcoloIstat(const OpzioniCalcoloIstat& opzioni, FonteDati& fonte, QByteArray& uscita,
                          TabellaEsportazione& tabella, QString& errore)
{
    IndiciFoi indici(fonte);
    QJsonObject json;
    using Calcolo = bool (*)(const OpzioniCalcoloIstat&, IndiciFoi&, QJsonObject&, TabellaEsportazione&, QString&);
    // The four functions share one signature so that the mode can pick a pointer. Any mode other
    // than the three named runs the historical coefficients, so an unknown mode is not reported
    // here.
    const Calcolo calcolo = opzioni.modo == QLatin1String("tfr")       ? tfr
                          : opzioni.modo == QLatin1String("canone")  ? canone
                          : opzioni.modo == QLatin1String("assegno") ? assegno
                                                                      : coefficienti;
    if (!calcolo(opzioni, indici, json, tabella, errore))
        return false;
    // The table is filled in JSON mode too, since the caller needs it for the files to write; the
    // option decides just the form of the bytes.
    uscita = opzioni.json ? QJsonDocument(json).toJson() : gfTestoTabellaAllineata(tabella).toUtf8();
    return true;
}
