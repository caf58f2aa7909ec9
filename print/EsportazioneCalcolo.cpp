/*
 * Turns a finished calculation into one table that the CSV and xlsx writers can both take. The
 * shape of the rows follows the detail that the calculation holds: thirteen columns for a
 * revaluation, six for other periods, or two columns of results when there are no periods.
 * Everything else becomes notes in a fixed order: input data, results, remarks, further damage and
 * finally the method entries handed in by the caller. Values stay typed cells, so each writer
 * decides how numbers and dates look.
 */
#include "print/EsportazioneCalcolo.h"

#include "engine/BusinessRoulesManager.h"
#include "print/TabellaMaggiorDanno.h"
#include "print/VociRisultato.h"

namespace {

using C = CellaEsportazione;

// An unlisted card gets the generic title, so the result is never empty; the xlsx writer falls
// back on this title to name its sheet.
QString titoloScheda(int32_t scheda)
{
    switch (scheda) {
    case kSchedaRivalutazione:
        return QStringLiteral("Rivalutazione");
    case kSchedaInteresseLegale:
        return QStringLiteral("Interesse legale");
    case kSchedaInteresseConvenzionale:
        return QStringLiteral("Interessi");
    case kSchedaCalcoloInverso:
        return QStringLiteral("Calcolo inverso");
    default:
        return QStringLiteral("Calcolo");
    }
}

C numero(double v, int decimali)
{
    return C::daDouble(v, decimali);
}

// Headings and cells are matched by position only: a column added, dropped or moved in one of the
// two lists must change in the other, at the same place. Amounts take the calculation's decimals,
// while indices, coefficients and rates keep their own fixed precision.
void righeRivalutazione(const DettaglioInteresse& d, int decimali, TabellaEsportazione& t)
{
    t.intestazione = {QStringLiteral("Periodo"), QStringLiteral("Dal"), QStringLiteral("Al"), QStringLiteral("Giorni"),
                      QStringLiteral("Indice iniziale"), QStringLiteral("Indice finale"), QStringLiteral("Raccordo"),
                      QStringLiteral("Coefficiente"), QStringLiteral("Capitale"), QStringLiteral("Rivalutazione"), QStringLiteral("Tasso %"),
                      QStringLiteral("Interessi"), QStringLiteral("Totale")};
    for (const RigaDettaglio& r : d)
        t.righe.append({C::daTesto(r.DescrizioneDecorrenza), C::daData(r.Decorrenza), C::daData(r.Scadenza),
                        C::daNumero(Esatto(r.DiffGGDate), 0), numero(r.IndiceDecorrenza, 2), numero(r.IndiceScadenza, 2),
                        numero(r.CoefficienteDiRaccordo, 8), numero(r.CoefficienteDiRivalutazione, 3), numero(r.Capitale, decimali),
                        numero(r.Rivalutazione, decimali), numero(r.Tasso, 4), numero(r.Interesse, decimali),
                        numero(r.Totali, decimali)});
}

void righeInteressi(const DettaglioInteresse& d, int decimali, TabellaEsportazione& t)
{
    t.intestazione = {QStringLiteral("Dal"), QStringLiteral("Al"), QStringLiteral("Giorni"), QStringLiteral("Tasso %"),
                      QStringLiteral("Capitale"), QStringLiteral("Interessi")};
    for (const RigaDettaglio& r : d)
        t.righe.append({C::daData(r.Decorrenza), C::daData(r.Scadenza), C::daNumero(Esatto(r.DiffGGDate), 0),
                        numero(r.Tasso, 4), numero(r.Capitale, decimali), numero(r.Interesse, decimali)});
}

}  // namespace

TabellaEsportazione gfTabellaCalcolo(const BusinessRoulesManager& r, const QVector<VoceMetodo>& metodo)
{
    TabellaEsportazione t;
    t.titolo = titoloScheda(r.Scheda());
    const VociRisultato voci = gfVociRisultato(r);
    const DettaglioInteresse& d = r.rstInteresse();
    // The layout is asked only of a detail that has rows; an empty one falls through to the last
    // branch, whatever its layout.
    if (!d.vuoto() && d.tracciato() == DettaglioInteresse::Tracciato::Rivalutazione) {
        righeRivalutazione(d, r.Decimali(), t);
    } else if (!d.vuoto()) {
        righeInteressi(d, r.Decimali(), t);
    } else {
        t.intestazione = {QStringLiteral("Voce"), QStringLiteral("Valore")};
        for (const VoceRisultato& v : voci.righe)
            t.righe.append({C::daTesto(v.titolo), v.valore});
    }
    // The data of the calculation, then its results, as numbers and dates.
    const RichiestaCalcolo& q = r.Richiesta();
    t.note.append({QStringLiteral("Data di decorrenza"), C::daData(q.decorrenza)});
    t.note.append({QStringLiteral("Data di scadenza"), C::daData(q.scadenza)});
    t.note.append({QStringLiteral("Capitale"), C::daImporto(q.capitale, r.Decimali())});
    if (r.Scheda() == kSchedaCalcoloInverso)
        t.note.append({QStringLiteral("Montante"), C::daImporto(q.capitaleFinale, r.Decimali())});
    // Without periods the results are already the table's rows, so they are added to the notes
    // only when periods took their place.
    if (!d.vuoto())
        for (const VoceRisultato& v : voci.righe)
            t.note.append({v.titolo, v.valore});
    for (const QString& n : voci.note)
        t.note.append({QStringLiteral("Nota"), n});
    // The further damage's periods: the amount as a number, its terms in the label.
    const TabellaEsportazione danno = gfTabellaMaggiorDannoTitoli(r.Risultato(), r.Decimali());
    // Cells are read by position: 0 to 5 fill the label and 6 is the amount, so each row needs at
    // least seven in that order. The six texts go to a single arg call, which replaces the markers
    // in one pass; in chained calls, a percent sign and digit inside an inserted text could be
    // taken for a marker.
    for (const QList<CellaEsportazione>& p : danno.righe)
        t.note.append({QStringLiteral("Maggior danno dal %1 al %2 (%3 giorni; rendimento %4 %, tasso legale %5 %, differenza %6 %)")
                           .arg(p[0].testoCsv(), p[1].testoCsv(), p[2].testoCsv(), p[3].testoCsv(), p[4].testoCsv(),
                                p[5].testoCsv()),
                       p[6]});
    for (const VoceMetodo& v : metodo)
        t.note.append({v.titolo, v.testo});
    return t;
}
