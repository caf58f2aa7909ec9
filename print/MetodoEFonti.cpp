/*
 * Builds the titled paragraphs that explain a finished calculation, from its currency to the
 * limits of its data. gfMetodoEFonti() picks one builder by r.scheda, and the builders append to
 * the same vector, so the order of the appends is the order on the page. Figures come from the
 * request and the result; the source is asked only for bases, linking coefficients, rate periods
 * and data limits. When it cannot give one of these, the text says so or leaves it out, and the
 * list is still completed. gfHtmlMetodoEFonti() then turns the list into an HTML table.
 */
#include "print/MetodoEFonti.h"

#include "comune/Esatto.h"
#include "comune/Helpers.h"
#include "comune/RegolaArrotondamento.h"
#include "archive/DatiRiferimento.h"
#include "engine/CodiciCalcolo.h"
#include "engine/FonteDati.h"
#include "engine/IndiciFoi.h"
#include "engine/MaggiorDannoTitoli.h"
#include "print/BasiIndice.h"
#include "print/TabellaEsportazione.h"
#include "engine/RichiestaCalcolo.h"
#include "engine/RisultatoCalcolo.h"

#include <QStringList>

namespace {

QString importo(const Esatto& v, int decimali)
{
    return gfSimboloValuta(decimali) + QLatin1Char(' ') + gfFormattaEsatto(v, decimali);
}

QString percento(const Esatto& v)
{
    return gfFormattaEsatto(v, 2) + QStringLiteral(" %");
}

QString nomeSerie(int32_t serie)
{
    return serie == kIndiceScalaMobile
        ? QStringLiteral("indice ISTAT \"Scala Mobile\"")
        : QStringLiteral("indice ISTAT dei prezzi al consumo per le famiglie di operai e impiegati (FOI), senza tabacchi "
                         "dal febbraio 1992 (prima: indice del costo della vita e FOI con tabacchi)");
}

QString arrotondamento(int decimali)
{
    return QStringLiteral("Ogni importo è arrotondato %1 sul valore esatto, %2; "
                          "coefficiente di rivalutazione a 3 decimali, coefficiente di raccordo a 8 decimali.")
        .arg(decimali == 0 ? QStringLiteral("alla lira") : QStringLiteral("al centesimo"),
             gfDescrizioneRegolaArrotondamento());
}

// An index as published (one or two decimals).
QString valoreIndice(const Esatto& v)
{
    return gfFormattaEsatto(v, IndiciFoi::decimaliIndice(v));
}

// "Marzo 2010 (136,5, base 1995=100)": a printed index says what it is measured against.
QString indiceDelMese(FonteDati& fonte, int32_t serie, const QDate& mese, const Esatto& v)
{
    const QString base = gfBaseIndice(fonte, serie, mese);
    return QStringLiteral("%1 (%2%3)").arg(gfMeseEAnno(mese), valoreIndice(v),
                                           base.isEmpty() ? QString() : QStringLiteral(", ") + base);
}

// A sentence's full stop, once: "c.c." already ends with one.
QString finePeriodo(const QString& testo)
{
    return testo.endsWith(QLatin1Char('.')) ? testo : testo + QLatin1Char('.');
}

// durataAnno is both a code and a number: kAnnoCivileBisestile is explained in words, while the
// other values are printed as the days of the year. Of those, only kAnnoCommerciale is called
// commercial; the rest count as civil. The wording must stay in step with divisore(), which makes
// the same split for the formulas.
QString conteggioGiorni(int32_t durataAnno)
{
    const QString inizio = QStringLiteral("Giorni effettivi di calendario, primo giorno escluso e ultimo incluso; ");
    if (durataAnno == kAnnoCivileBisestile)
        return inizio + QStringLiteral("i giorni degli anni bisestili divisi per 366, gli altri per 365 (periodi divisi al "
                                       "31 dicembre).");
    return inizio + QStringLiteral("anno di %1 giorni%2.")
                        .arg(durataAnno)
                        .arg(durataAnno == kAnnoCommerciale ? QStringLiteral(" (anno commerciale)")
                                                            : QStringLiteral(" (anno civile)"));
}

// The divisor of the formulas: 365 or 360, or the year's own days.
QString divisore(int32_t durataAnno)
{
    return durataAnno == kAnnoCivileBisestile ? QStringLiteral("giorni dell'anno") : QString::number(durataAnno);
}

// The bases crossed between two months and the 1992 step, as the chain applied them.
QString basiAttraversate(const RichiestaCalcolo& r, FonteDati& fonte)
{
    QString errore;
    const CatenaRaccordi* catena = fonte.raccordi(r.indice, errore);
    if (!catena)
        return QStringLiteral("non disponibili (%1)").arg(errore);
    // A request whose start is later than its end crosses the same bases, so the dates are put in
    // ascending order before the comparisons below, which expect the earlier one first.
    QDate da = r.decorrenza, a = r.scadenza;
    if (da > a)
        std::swap(da, a);
    // Indices are monthly, so the day is dropped: 20/03/2010 to 05/07/2011 is searched from
    // 01/03/2010 to 01/07/2011. The 1992 test below relies on it too: a start on 15/01/1992
    // becomes 01/01/1992 and still counts as before the step.
    const QDate primo(da.year(), da.month(), 1), ultimo(a.year(), a.month(), 1);
    QStringList parti;
    for (const CatenaRaccordi::Raccordo& c : catena->attraversati(primo, ultimo))
        parti << QStringLiteral("nuova base da %1: %2").arg(gfMeseEAnno(c.decorrenza), gfFormattaEsatto(c.coefficiente, 4));
    // The two ends must lie on either side of the step: January to February 1992 includes it,
    // while a span starting in February 1992 or ending in January 1992 does not.
    if (primo <= QDate(1992, 1, 1) && ultimo >= QDate(1992, 2, 1))
        parti << QStringLiteral("febbraio 1992, passaggio all'indice senza tabacchi: %1")
                     .arg(gfFormattaEsatto(CatenaRaccordi::fattoreTabacchi1992(), 4));
    if (parti.isEmpty())
        return QStringLiteral("nessun cambio di base tra i due mesi (coefficiente di raccordo 1).");
    return parti.join(QStringLiteral("; "))
        + QStringLiteral(". Il coefficiente di raccordo è il loro prodotto, arrotondato a 8 decimali a ogni "
                         "moltiplicazione (come nella catena dei raccordi dell'archivio).");
}

// The rate periods that touch the calculation, "dal 01/01/2024: 2,50 %".
QString periodiUsati(const PeriodiTasso& periodi, const QDate& da, const QDate& a)
{
    QStringList parti;
    const auto& lista = periodi.periodi();
    for (int i = 0; i < lista.size(); ++i) {
        // A period carries only its start; it ends the day before the next one starts, and the
        // last runs to a far-off date. This holds only while the list is in ascending order of
        // decorrenza.
        const QDate fine = i + 1 < lista.size() ? lista[i + 1].decorrenza.addDays(-1) : QDate(9999, 12, 31);
        // Keeps a period that shares at least one day with the run, both ends included. With
        // periods from 01/01/2023 and 01/01/2024 and a run from 15/06/2023 to 31/12/2023, the
        // first stays and the second is dropped. The start printed is the period's own, here
        // 01/01/2023, not the run's.
        if (fine < da || lista[i].decorrenza > a)
            continue;
        parti << QStringLiteral("dal %1: %2").arg(gfFormattaData(lista[i].decorrenza), percento(lista[i].tasso));
    }
    return parti.isEmpty() ? QStringLiteral("nessun periodo in vigore") : parti.join(QStringLiteral("; "));
}

QString tassiLegaliUsati(FonteDati& fonte, const QDate& da, const QDate& a)
{
    QString errore;
    const PeriodiTasso* legali = fonte.tassiLegali(errore);
    return legali ? periodiUsati(*legali, da, a) : QStringLiteral("non disponibili (%1)").arg(errore);
}

// The index values are those stored in the result, not looked up again, so the page shows the ones
// that go with the coefficient; only their bases are read from the source.
void rivalutazione(const RichiestaCalcolo& r, const RisultatoCalcolo& x, FonteDati& fonte, QVector<VoceMetodo>& v)
{
    v.append({QStringLiteral("Indice"), nomeSerie(r.indice) + QLatin1Char('.')});
    v.append({QStringLiteral("Basi e raccordi"), basiAttraversate(r, fonte)});
    const QString indici = indiceDelMese(fonte, r.indice, r.decorrenza, x.indiceMeseDecorrenza) + QStringLiteral(" e ")
        + indiceDelMese(fonte, r.indice, r.scadenza, x.indiceMeseScadenza);
    if (!r.devalutazione) {
        // A single arg() call with all six strings fills %4 in both places and does not scan the
        // inserted text again. With a final index of 110, an initial one of 100 and a linking
        // coefficient of 1, the coefficient shown is 1,100.
        v.append({QStringLiteral("Formula"),
                  QStringLiteral("Coefficiente = indice finale / indice iniziale × coefficiente di raccordo = %1 / %2 × %3 "
                                 "= %4 (3 decimali); capitale rivalutato = %5 × %4. Indici: %6.")
                      .arg(valoreIndice(x.indiceMeseScadenza), valoreIndice(x.indiceMeseDecorrenza),
                           gfFormattaEsatto(x.coefficienteDiRaccordo, 8), gfFormattaEsatto(x.coefficienteDiRivalutazione, 3),
                           importo(r.capitale, r.decimali), indici)});
    } else {
        v.append({QStringLiteral("Formula"),
                  QStringLiteral("Devalutazione: coefficiente = indice iniziale / indice finale × coefficiente di raccordo "
                                 "= %1 (3 decimali); capitale devalutato = %2 / coefficiente. Indici: %3.")
                      .arg(gfFormattaEsatto(x.coefficienteDiRivalutazione, 3), importo(r.capitale, r.decimali), indici)});
    }
    // quotaParziale is a fraction, so it is multiplied by 100 to be shown as a percentage. With a
    // capital of 1.000, a coefficient of 1,200 and a share of 0,75 the formula gives (1.200 −
    // 1.000) × 75 % = 150.
    if (r.rivalutazioneParziale)
        v.append({QStringLiteral("Rivalutazione parziale"),
                  QStringLiteral("Si applica il %1 della variazione: rivalutazione = (capitale × coefficiente − capitale) × %1.")
                      .arg(gfTestoPercento(r.quotaParziale * 100))});
    if (r.interessi != kInteresseNonCalcolato) {
        QString metodo;
        // Monthly and annual interest share one method and differ only in the period named; a code
        // that is neither of these nor the mean index falls to the fully revalued capital. The
        // figure 36.500 is 100 × 365, percent times civil year: 10.000 × 2,5 × 73 / 36.500 = 50.
        switch (r.interessi) {
        case kInteresseMensile:
        case kInteresseAnnuale:
            metodo = QStringLiteral("Interessi %1 sul capitale rivalutato progressivamente: per ogni periodo il capitale "
                                    "iniziale è rivalutato dalla data di decorrenza alla fine del periodo; gli interessi "
                                    "del periodo = capitale rivalutato all'inizio del periodo × tasso × giorni / 36.500, "
                                    "un segmento per ogni tasso in vigore.")
                         .arg(r.interessi == kInteresseMensile ? QStringLiteral("mese per mese")
                                                               : QStringLiteral("anno per anno"));
            break;
        case kInteresseIndiceMedio:
            metodo = QStringLiteral("Interessi sul capitale rivalutato con l'indice medio (metà della variazione), "
                                    "× tasso × giorni / 36.500.");
            break;
        default:
            metodo = QStringLiteral("Interessi sul capitale totalmente rivalutato × tasso × giorni / 36.500.");
            break;
        }
        v.append({QStringLiteral("Interessi"), metodo});
        // kAnnoCivile and not r.durataAnno, because the formulas above have 365 fixed in their
        // divisor; with another year length the two entries would contradict each other.
        v.append({QStringLiteral("Giorni"), conteggioGiorni(kAnnoCivile)});
        // An imposed rate counts only when positive; with zero or less the legal rate is described
        // and its periods are listed.
        if (sgn(r.tassoImposto) > 0)
            v.append({QStringLiteral("Tasso"), QStringLiteral("Tasso imposto: ") + percento(r.tassoImposto) + QLatin1Char('.')});
        else
            v.append({QStringLiteral("Tasso"), QStringLiteral("Tasso legale, art. 1284 c.c. (misura fissata ogni anno con "
                                                              "decreto del Ministro dell'economia e delle finanze); "
                                                              "periodi applicati: ")
                                                   + tassiLegaliUsati(fonte, r.decorrenza, r.scadenza) + QLatin1Char('.')});
        v.append({QStringLiteral("Riferimenti"), QStringLiteral("Art. 1224, secondo comma, e art. 1284 c.c.")});
    } else {
        v.append({QStringLiteral("Riferimenti"), QStringLiteral("Art. 1224, secondo comma, c.c. (rivalutazione del credito).")});
    }
}

// The criterion of the judgement, and the yields it took, so that each row of the table is
// recomputed from the page.
void maggiorDannoTitoli(const RichiestaCalcolo& r, const RisultatoCalcolo& x, QVector<VoceMetodo>& v)
{
    if (!x.maggiorDannoIncalcolabile.isEmpty()) {
        // No figure to recompute: a zero here would read as a damage of nothing.
        v.append({QStringLiteral("Maggior danno"),
                  kCriterioTitoliStato + QStringLiteral(": ") + x.maggiorDannoIncalcolabile
                      + QStringLiteral(" Il totale comprende solo capitale e interessi.")});
        return;
    }
    // arg() binds before the plus signs, so it fills only the second literal, not the criterion's
    // name. With a capital of 10.000, a yield of 3, a legal rate of 1 and 365 days over 365, the
    // formula gives 10.000 × (3 − 1) × 365 / (100 × 365) = 200.
    v.append({QStringLiteral("Maggior danno"),
              kCriterioTitoliStato
                  + QStringLiteral(": per ogni anno, o parte di anno, del ritardo il maggior danno è capitale × (%1 − tasso "
                                   "legale) × giorni / (100 × %2), zero quando il rendimento non supera il tasso legale; "
                                   "periodi divisi al 31 dicembre e a ogni cambio del tasso legale, ciascun importo "
                                   "arrotondato. Interesse semplice sul solo capitale, senza capitalizzazione, come "
                                   "nella sentenza; il confronto è sempre con il tasso legale. Maggior danno = somma dei "
                                   "periodi = %3.")
                        .arg(kSerieRendimentiTitoli, divisore(r.durataAnno), importo(x.maggiorDanno, r.decimali))});
    // There is one yield per calendar year, but a year can have several rows because the legal
    // rate may change within it. Rows ending 30/06/2022, 31/12/2022 and 31/12/2023 give two
    // entries, 2022 and 2023. Only the previous year is remembered, so rows of the same year must
    // stand next to each other. The end date can give the year because periods are split at 31
    // December.
    QStringList anni;
    int ultimo = 0;
    for (const RigaMaggiorDannoTitoli& p : x.periodiMaggiorDanno)
        if (p.al.year() != ultimo) {
            ultimo = p.al.year();
            anni << QStringLiteral("%1: %2").arg(ultimo).arg(percento(p.rendimento));
        }
    v.append({QStringLiteral("Rendimenti"),
              QStringLiteral("Rendimento medio annuo netto dei titoli di Stato di durata non superiore a dodici mesi (BOT), "
                             "uno per anno solare, come inserito dall'utente nel tipo di tasso \"%1\" dell'archivio; "
                             "base: i rendimenti all'emissione dei BOT pubblicati dalla Banca d'Italia con i risultati "
                             "delle aste dei titoli di Stato, al netto della ritenuta fiscale. Anni applicati: %2.")
                  .arg(DescrizioniTassi::kRendimentiTitoli,
                       anni.isEmpty() ? QStringLiteral("nessuno") : anni.join(QStringLiteral("; ")))});
}

void interessi(const RichiestaCalcolo& r, const RisultatoCalcolo& x, FonteDati& fonte, const ContestoMetodo& c,
               QVector<VoceMetodo>& v)
{
    const bool legale = r.scheda == kSchedaInteresseLegale;
    QStringList riferimenti;
    // The rate is chosen in this order: the legal tab wins over everything else, then a fixed
    // rate, then the periods of the chosen rate type. A fixed-rate flag left set in the request
    // therefore has no effect on the legal tab.
    if (legale) {
        v.append({QStringLiteral("Tasso"), QStringLiteral("Tasso legale (art. 1284, primo comma, c.c.; misura fissata ogni "
                                                          "anno con decreto del Ministro dell'economia e delle finanze); "
                                                          "periodi applicati: ")
                                               + tassiLegaliUsati(fonte, r.decorrenza, r.scadenza) + QLatin1Char('.')});
        riferimenti << QStringLiteral("art. 1284 c.c.");
    } else if (r.tipoTassoFisso) {
        v.append({QStringLiteral("Tasso"), QStringLiteral("Tasso fisso convenzionale: ") + percento(r.tassoFisso) + QLatin1Char('.')});
        riferimenti << QStringLiteral("art. 1284, terzo comma, c.c.");
    } else {
        PeriodiTasso periodi;
        QString errore;
        const QString usati = fonte.tassiDelTipo(r.idTassoInteresse, periodi, errore)
            ? periodiUsati(periodi, r.decorrenza, r.scadenza)
            : QStringLiteral("non disponibili (%1)").arg(errore);
        QString tipo = c.descrizioneTasso.trimmed();
        // For late payment interest a fixed wording replaces the description passed by the window,
        // and moratoriDopo2012 decides between a margin of 8 and of 7 points.
        if (r.tipoTassoMoratori) {
            tipo = c.moratoriDopo2012
                ? QStringLiteral("Interessi moratori per le transazioni commerciali concluse dopo il 31/12/2012 (tasso di "
                                 "riferimento BCE maggiorato di 8 punti, fissato per semestre)")
                : QStringLiteral("Interessi moratori per le transazioni commerciali concluse fino al 31/12/2012 (tasso di "
                                 "riferimento BCE maggiorato di 7 punti, fissato per semestre)");
            riferimenti << QStringLiteral("D.Lgs. 231/2002 come modificato dal D.Lgs. 192/2012 (tasso di riferimento "
                                          "pubblicato ogni semestre nella Gazzetta Ufficiale dal Ministero dell'economia e "
                                          "delle finanze)");
        }
        v.append({QStringLiteral("Tasso"), tipo + QStringLiteral("; periodi applicati: ") + usati + QLatin1Char('.')});
    }
    v.append({QStringLiteral("Formula"),
              QStringLiteral("Interessi di ogni periodo = capitale × tasso × giorni / (100 × %1), un periodo per ogni tasso "
                             "in vigore.").arg(divisore(r.durataAnno))});
    v.append({QStringLiteral("Giorni"), conteggioGiorni(r.durataAnno)});
    if (r.anatocismo != kAnatocismoNessuno) {
        // A code that is neither quarterly nor half-yearly is written as annual, so a new
        // frequency needs its own case here.
        const QString cadenza = r.anatocismo == kAnatocismoTrimestrale ? QStringLiteral("trimestrale")
            : r.anatocismo == kAnatocismoSemestrale                    ? QStringLiteral("semestrale")
                                                                       : QStringLiteral("annuale");
        v.append({QStringLiteral("Capitalizzazione"),
                  QStringLiteral("Capitalizzazione %1: gli interessi maturati si sommano al capitale alla fine di ogni "
                                 "periodo.").arg(cadenza)});
        riferimenti << QStringLiteral("art. 1283 c.c.");
    }
    // The order of these tests matters. The government securities criterion carries its own reason
    // for a missing figure, so it comes first; the others are revaluation criteria, where
    // indiceMancante has to be tested before any index figure is printed.
    if (r.maggiorDanno == kMaggiorDannoTitoliStato) {
        maggiorDannoTitoli(r, x, v);
        riferimenti << QStringLiteral("art. 1224, secondo comma, c.c.; Cass., Sez. Un., 16 luglio 2008, n. 19499");
    } else if (r.maggiorDanno != kMaggiorDannoNessuno && x.indiceMancante) {
        // No figure to recompute: a zero here would read as a damage of nothing.
        QStringList mancanti;
        // An index of zero marks the month that is missing. If the flag is set and neither index
        // is zero, the text falls back to a generic month.
        if (sgn(x.indiceMeseDecorrenza) == 0)
            mancanti << gfMeseEAnno(r.decorrenza);
        if (sgn(x.indiceMeseScadenza) == 0)
            mancanti << gfMeseEAnno(r.scadenza);
        v.append({QStringLiteral("Maggior danno"),
                  QStringLiteral("Criterio della rivalutazione monetaria (art. 1224, secondo comma, c.c.): incalcolabile, "
                                 "perché l'archivio non ha l'indice ISTAT di %1; il totale comprende solo capitale e "
                                 "interessi.")
                      .arg(mancanti.isEmpty() ? QStringLiteral("un mese del calcolo") : mancanti.join(QStringLiteral(" e di ")))});
        riferimenti << QStringLiteral("art. 1224, secondo comma, c.c.");
    } else if (r.maggiorDanno != kMaggiorDannoNessuno) {
        // In the text below the first arg() fills %1 to %8 and the second %9 and %10. The second
        // call scans the text already inserted, which must therefore hold no percent sign followed
        // by a digit. With a capital of 1.000, a coefficient of 1,100 and interest of 60, the
        // formula gives 1.100 − (1.000 + 60) = 40; with interest of 120 the difference is negative
        // and the damage is zero.
        RichiestaCalcolo indice = r;
        // basiAttraversate() takes the series from r.indice, but here the series is the one given
        // by r.maggiorDanno, whose codes serve as index codes too. The copy carries that code and
        // leaves the caller's request untouched.
        indice.indice = r.maggiorDanno;
        // Every figure behind the revalued capital, so that the reader recomputes it.
        v.append({QStringLiteral("Maggior danno"),
                  QStringLiteral("Criterio della rivalutazione monetaria (art. 1224, secondo comma, c.c.): il maggior "
                                 "danno è la parte della rivalutazione del capitale che supera gli interessi. Capitale rivalutato con l'%1 = %3 × coefficiente %7 = %2, dove "
                                 "coefficiente = indice di %8 / indice di %9 × coefficiente di raccordo %10, "
                                 "arrotondato a 3 decimali; maggior danno = capitale rivalutato − (capitale + interessi) = "
                                 "%2 − (%3 + %4) = %5 (zero se negativo). Basi e raccordi: %6")
                      .arg(r.maggiorDanno == kMaggiorDannoScalaMobile ? QStringLiteral("indice ISTAT \"Scala Mobile\"")
                                                                      : QStringLiteral("indice ISTAT FOI"),
                           importo(x.rivalutazioneMaggiorDanno, r.decimali), importo(r.capitale, r.decimali),
                           importo(x.interesse, r.decimali), importo(x.maggiorDanno, r.decimali),
                           basiAttraversate(indice, fonte), gfFormattaEsatto(x.coefficienteDiRivalutazione, 3),
                           indiceDelMese(fonte, r.maggiorDanno, r.scadenza, x.indiceMeseScadenza))
                      .arg(indiceDelMese(fonte, r.maggiorDanno, r.decorrenza, x.indiceMeseDecorrenza),
                           gfFormattaEsatto(x.coefficienteDiRaccordo, 8))});
        riferimenti << QStringLiteral("art. 1224, secondo comma, c.c.");
    }
    riferimenti.removeDuplicates();
    // A rate type that is neither fixed nor for late payment, without capitalisation and without
    // further damage, adds no reference, and the entry is left out.
    if (!riferimenti.isEmpty())
        v.append({QStringLiteral("Riferimenti"), finePeriodo(riferimenti.join(QStringLiteral("; ")))});
}

void inverso(const RichiestaCalcolo& r, QVector<VoceMetodo>& v)
{
    // Without capitalisation, going from 10.000 to 10.500 in 365 days over 365 gives 500 / 10.000
    // × 365 / 365 = 0,05, that is 5 %. With n = 4 and a ratio of 1,0824 over the same days, the
    // exponent is 1/4, the root about 1,02 and the rate about 0,08.
    const QString formula = r.anatocismo == kAnatocismoNessuno
        ? QStringLiteral("Tasso medio = (capitale finale − capitale) / capitale × %1 / giorni.").arg(divisore(r.durataAnno))
        : QStringLiteral("Tasso medio = n × ((capitale finale / capitale)^(1 / (giorni / (%1 / n))) − 1), con n "
                         "capitalizzazioni l'anno.").arg(divisore(r.durataAnno));
    v.append({QStringLiteral("Formula"), formula + QStringLiteral(" Il tasso non è arrotondato nel calcolo.")});
    // The days the formula divides by, so that the rate is recomputed from the page.
    const qint64 giorni = r.decorrenza.daysTo(r.scadenza);
    // daysTo() leaves out the first day and counts the last, as conteggioGiorni() states:
    // 01/01/2023 to 31/12/2023 is 364.
    v.append({QStringLiteral("Giorni"), QStringLiteral("%1 giorni dal %2 al %3. ")
                                            .arg(gfFormattaEsatto(Esatto(static_cast<long>(giorni)), 0), gfFormattaData(r.decorrenza),
                                                 gfFormattaData(r.scadenza))
                                            + conteggioGiorni(r.durataAnno)});
}

}  // namespace

// Only 0 decimals means lire; any other value is taken as euro, here and in gfNomeValuta().
QString gfSimboloValuta(int decimali)
{
    return decimali == 0 ? QStringLiteral("L.") : QStringLiteral("€");
}

QString gfNomeValuta(int decimali)
{
    return decimali == 0 ? QStringLiteral("Lire") : QStringLiteral("Euro");
}

QVector<VoceMetodo> gfMetodoEFonti(const RichiestaCalcolo& r, const RisultatoCalcolo& x, FonteDati& fonte,
                                   const ContestoMetodo& contesto)
{
    QVector<VoceMetodo> v;
    v.append({QStringLiteral("Valuta"), QStringLiteral("Importi in %1.").arg(r.decimali == 0 ? QStringLiteral("Lire")
                                                                                             : QStringLiteral("euro"))});
    switch (r.scheda) {
    case kSchedaRivalutazione:
        rivalutazione(r, x, fonte, v);
        break;
    case kSchedaInteresseLegale:
    case kSchedaInteresseConvenzionale:
        interessi(r, x, fonte, contesto, v);
        break;
    case kSchedaCalcoloInverso:
        inverso(r, v);
        break;
    default:
        break;
    }
    v.append({QStringLiteral("Arrotondamento"), arrotondamento(r.decimali)});
    v.append({QStringLiteral("Dati aggiornati a"), gfDatiAggiornatiA(fonte)});
    return v;
}

QString gfDatiAggiornatiA(FonteDati& fonte)
{
    QStringList parti;
    QString errore;
    LimitiIndice limiti;
    if (fonte.limitiIndice(kIndiceCostoVita, limiti, errore) && limiti.meseMassimo.isValid())
        parti << QStringLiteral("indici ISTAT fino a ") + gfMeseEAnno(limiti.meseMassimo);
    else
        parti << QStringLiteral("indici ISTAT non disponibili");
    const PeriodiTasso* legali = fonte.tassiLegali(errore);
    // The legal rate part is dropped when the rates are missing or empty, while the index part is
    // always there in one wording or the other, so the sentence is never just a full stop.
    if (legali && !legali->vuoto())
        parti << QStringLiteral("ultimo tasso legale in vigore dal ") + gfFormattaData(legali->ultimaDecorrenza());
    return parti.join(QStringLiteral("; ")) + QLatin1Char('.');
}

QString gfHtmlMetodoEFonti(const QVector<VoceMetodo>& voci)
{
    // toHtmlEscaped() leaves the plain apostrophe alone, so the replacement at the end, over the
    // whole string, still finds each one. It does not touch the markup, which quotes its
    // attributes with double quotes; new markup must do the same.
    QString html = QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\">");
    for (const VoceMetodo& v : voci)
        html += QStringLiteral("<tr><td class=\"etichetta\" width=\"22%\" valign=\"top\">") + v.titolo.toHtmlEscaped()
            + QStringLiteral("</td><td>") + v.testo.toHtmlEscaped() + QStringLiteral("</td></tr>");
    // The typographic apostrophe: the report formulas cannot carry the plain one.
    html.replace(QLatin1Char('\''), QChar(0x2019));
    return html + QStringLiteral("</table>");
}
