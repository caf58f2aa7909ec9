/*
 * Prepares a finished calculation for printing and can write the prepared report as a PDF.
 * gfDatiStampaDaRichiesta builds the texts from the codes of the run; gfPreparaStampaCalcolo puts
 * the descriptions into the request, fills the print tables, picks the report by mode and appends
 * its formulas; gfReportCalcoloInPdf hands that report to an engine of its own. The request must
 * already hold the result to be printed, because options, figures and data source are all read
 * from it.
 */
#include "print/PreparazioneStampaCalcolo.h"

#include "comune/Helpers.h"
#include "comune/RegolaArrotondamento.h"
#include "comune/StatoProcesso.h"
#include "engine/BusinessRoulesManager.h"
#include "engine/OpzioniCalcolo.h"
#include "print/BasiIndice.h"
#include "print/ChiusuraReport.h"
#include "print/DocumentoReport.h"
#include "print/MetodoEFonti.h"
#include "print/MotoreReport.h"
#include "print/NomiOpzioniStampa.h"
#include "print/StampaDettaglio.h"
#include "print/TabellaMaggiorDanno.h"
#include "print/TabellaEsportazione.h"

#include <QDateTime>
#include <QDir>

namespace {

// The late-payment type for transactions after 2012 is the hidden one.
bool moratoriDopo2012(const RichiestaCalcolo& r)
{
    // The test against 0 matters: without it, a request whose rate id is 0 would count as this
    // type while no hidden type is set.
    return r.scheda == kSchedaInteresseConvenzionale && r.tipoTassoMoratori && gStato().glIdTassoNascosto != 0
        && r.idTassoInteresse == gStato().glIdTassoNascosto;
}

QString titoloDocumento(const ReportCalcolo& report, int32_t scheda)
{
    // perScheda leaves the title empty for the two modes named here, so they get a fixed one. Its
    // other titles start with a space, which trimmed() drops.
    switch (scheda) {
    case kSchedaRivalutazione:
        return QStringLiteral("Rivalutazione monetaria");
    case kSchedaCalcoloInverso:
        return QStringLiteral("Calcolo del tasso medio");
    default:
        return report.titolo.trimmed();
    }
}

// Lire for one euro, with two decimals: 1.936,27.
const Esatto kLirePerEuro(193627, 100);

}  // namespace

bool gfTotaleDovutoInEuro(const RichiestaCalcolo& r, int decimali)
{
    // Zero decimals stand for a result in lire. The limit is inclusive: an end date of 1 January
    // 2002 gives the euro figure, 31 December 2001 does not.
    return decimali == 0 && r.scheda != kSchedaCalcoloInverso && r.scadenza >= QDate(2002, 1, 1);
}

// The rate is an exact fraction, so the only rounding is the final one: 1,000,000 lire / 1936.27 =
// 516.4569..., which gives 516.46.
Esatto gfLireInEuro(const Esatto& lire)
{
    // The conversion rounds to the cent with halves upwards, whatever the calculation's rule.
    return gfArrotondaEsatto(lire / kLirePerEuro, 2, RegolaArrotondamento::MetaPerEccesso);
}

DatiStampaCalcolo gfDatiStampaDaRichiesta(const BusinessRoulesManager& richiesta, const QString& descrizioneTasso)
{
    const RichiestaCalcolo& r = richiesta.Richiesta();
    const RisultatoCalcolo& x = richiesta.Risultato();
    DatiStampaCalcolo dati;
    dati.risultatiValidi = static_cast<bool>(x.esito);
    dati.durataAnno = gfOpzioniDurataAnno().testoDelCodice(r.durataAnno);
    dati.anatocismo = gfOpzioniAnatocismo().testoDelCodice(r.anatocismo);
    dati.maggiorDanno = gfOpzioniMaggiorDanno().testoDelCodice(r.maggiorDanno);
    dati.indice = gfOpzioniIndiceRivalutazione().testoDelCodice(r.indice);
    dati.rivalutazioneInteresse = gfOpzioniRivalutazioneInteresse().testoDelCodice(r.interessi);
    dati.meseIndiceDecorrenza = gfMeseEAnno(r.decorrenza);
    dati.meseIndiceScadenza = gfMeseEAnno(r.scadenza);
    // The same mark goes before the month and before its note, so the reader can match them. The
    // end month has a different mark, because both notes can appear in one report.
    if (!x.messaggioIndiceMinimo.isEmpty()) {
        dati.meseIndiceDecorrenza = QStringLiteral("(*) ") + dati.meseIndiceDecorrenza;
        dati.notaIndiceMinimo = QStringLiteral("(*) ") + x.messaggioIndiceMinimo;
    }
    if (!x.messaggioIndiceMassimo.isEmpty()) {
        dati.meseIndiceScadenza = QStringLiteral("(**) ") + dati.meseIndiceScadenza;
        dati.notaIndiceMassimo = QStringLiteral("(**) ") + x.messaggioIndiceMassimo;
    }
    dati.descrizioneTasso = descrizioneTasso;
    return dati;
}

bool gfPreparaStampaCalcolo(BusinessRoulesManager& richiesta, const DatiStampaCalcolo& dati, bool datiPieDiPagina,
                            bool bloccoFirma, ReportCalcolo& report)
{
    const int32_t scheda = richiesta.Scheda();
    // The options as a reader says them, from the codes of the run: the window and the
    // calculator print the same words.
    const RichiestaCalcolo& codici = richiesta.Richiesta();
    if (scheda == kSchedaRivalutazione) {
        richiesta.setDescrizioneIndice(gfNomeStampaIndice(codici.indice));
        richiesta.setDescrizioneRivalutazione(gfNomeStampaInteressi(codici.interessi));
        // Each index with its base, as the method names it.
        const auto conBase = [&](const QString& mese, const QDate& data) {
            // The base is looked up by date, so the two months can show different ones. When none
            // is found the brackets go too, leaving the month and the colon.
            const QString base = gfBaseIndice(richiesta.FonteInUso(), codici.indice, data);
            return mese + (base.isEmpty() ? QString() : QStringLiteral(" (") + base + QLatin1Char(')')) + QLatin1Char(':');
        };
        richiesta.setDescrizioneIndiceDecorrenza(conBase(dati.meseIndiceDecorrenza, codici.decorrenza));
        richiesta.setDescrizioneIndiceScadenza(conBase(dati.meseIndiceScadenza, codici.scadenza));
        richiesta.setMessaggioIndiceMinimo(dati.notaIndiceMinimo);
        richiesta.setMessaggioIndiceMassimo(dati.notaIndiceMassimo);
    } else {
        richiesta.setDescrizioneDurataAnno(gfNomeStampaDurataAnno(codici.durataAnno));
        richiesta.setDescrizioneAnatocismo(gfNomeStampaAnatocismo(codici.anatocismo));
        richiesta.setDescrizioneMaggiorDanno(gfNomeStampaMaggiorDanno(codici.maggiorDanno));
    }
    // Comes after the descriptions, which belong to the print tables. On failure the caller's
    // report is left as it was, but the request keeps the new descriptions.
    if (!gfInserisciStampaDettaglio(richiesta, datiPieDiPagina))
        return false;

    // The run's own word on the damage, so that a report made without the window says it too.
    const RisultatoCalcolo& esito = richiesta.Risultato();
    // The process-wide flag is enough in any mode. The run's own verdict counts only outside
    // revaluation and when further damage was asked for, so a report that never mentions the
    // damage gets no warning from it.
    const bool dannoIncalcolabile = gStato().gbIndiceNonPresente
        || (esito.dannoIncalcolabile() && scheda != kSchedaRivalutazione && codici.maggiorDanno != kMaggiorDannoNessuno);
    // The engine's message wins over the caller's caption. perScheda prints the chosen text only
    // when the flag above is true.
    const QString dicitura =
        esito.maggiorDannoIncalcolabile.isEmpty() ? dati.dicitura : QStringLiteral("* ") + esito.maggiorDannoIncalcolabile;
    // Replaces the whole report passed in, so every title, method entry and formula below has to
    // be added after this line.
    report = ReportCalcolo::perScheda(scheda, dati.descrizioneTasso, dannoIncalcolabile, dicitura,
                                      richiesta.Risultato().avvisi);
    report.titoloDocumento = titoloDocumento(report, scheda);
    // Without a title perScheda leaves a bare "Stampa " as caption; revaluation becomes "Stampa
    // Rivalutazione monetaria".
    if (report.titolo.isEmpty())
        report.caption = QStringLiteral("Stampa ") + report.titoloDocumento;

    FonteDati& fonte = richiesta.FonteInUso();
    const ContestoMetodo contesto{dati.descrizioneTasso, moratoriDopo2012(richiesta.Richiesta())};
    const QVector<VoceMetodo> voci = gfMetodoEFonti(richiesta.Richiesta(), richiesta.Risultato(), fonte, contesto);
    report.formule.append(clsFormuleReport(QStringLiteral("MetodoFonti"), gfHtmlMetodoEFonti(voci)));
    // The same entries that went into the HTML are kept as data, so the exports name the same
    // method and sources as the page.
    report.metodo = voci;
    report.formule.append(gfFormuleChiusura(richiesta.Decimali(), bloccoFirma));
    const RichiestaCalcolo& r = richiesta.Richiesta();
    if (const RisultatoCalcolo& x = richiesta.Risultato(); !x.periodiMaggiorDanno.isEmpty())
        report.formule.append(clsFormuleReport(
            QStringLiteral("MaggiorDannoTitoli"),
            gfHtmlMaggiorDannoTitoli(gfTabellaMaggiorDannoTitoli(x, richiesta.Decimali()), x, richiesta.Decimali())));
    // The formula works by being there: without interest it is not added at all, rather than added
    // with a "no".
    if (scheda == kSchedaRivalutazione && r.interessi != kInteresseNonCalcolato)
        report.formule.append(clsFormuleReport(QStringLiteral("ConInteressi"), QStringLiteral("sì")));
    // A sum is owed in euro from 1 January 2002: a result in lire to a later date is printed
    // in euro at the fixed rate, the lire figure beside it.
    if (gfTotaleDovutoInEuro(r, richiesta.Decimali())) {
        const Esatto lire = richiesta.Risultato().capitaleRivalutato;
        report.formule.append(clsFormuleReport(QStringLiteral("TotaleEuro"),
                                               QStringLiteral("€ ") + gfFormattaEsatto(gfLireInEuro(lire), 2)));
        report.formule.append(clsFormuleReport(QStringLiteral("TotaleLire"),
                                               QStringLiteral("L. ") + gfFormattaEsatto(lire, 0)));
        report.formule.append(clsFormuleReport(
            QStringLiteral("NotaEuro"),
            QStringLiteral("Dal 1° gennaio 2002 la somma è dovuta in euro: il risultato in lire è convertito al cambio "
                           "fisso di L. 1.936,27 per € 1, arrotondato al centesimo (le metà per eccesso).")));
    }
    if (scheda == kSchedaRivalutazione && r.rivalutazioneParziale) {
        // The share is held as a fraction: 0.75 is passed on as 75.
        report.formule.append(clsFormuleReport(QStringLiteral("Parziale"), gfTestoPercento(r.quotaParziale * 100)));
    }
    return true;
}

bool gfReportCalcoloInPdf(const ReportCalcolo& report, const QString& percorso, QString* errore)
{
    // perScheda gives no report name for a mode it does not know, and first() below needs a list
    // that is not empty.
    if (report.nomiReport.isEmpty()) {
        if (errore)
            *errore = QStringLiteral("Nessun report per questo calcolo.");
        return false;
    }
    MotoreReport motore;
    motore.setFileReport(QDir(gStato().gsPathApplicazione).filePath(report.nomiReport.first()));
    motore.setFileDati(0, gStato().gsPathArchivio);
    // Formulas are numbered from 0 in list order.
    int numero = 0;
    for (const clsFormuleReport& f : report.formule)
        motore.setFormula(numero++, f.formula());
    motore.setImmagini(report.immagini);
    // Composes the document without preview or printer, so file, data, formulas and images must
    // all be set by now. A null document means failure, with the reason held by the engine.
    const std::unique_ptr<DocumentoReport> documento = motore.componi();
    if (!documento) {
        if (errore)
            *errore = motore.TestoErrore();
        return false;
    }
    return documento->esportaPdf(percorso, report.titoloDocumento, errore);
}
