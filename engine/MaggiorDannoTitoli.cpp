/*
 * Walks the delay from its first counted day to its end, cutting it at each year end and each
 * change of legal rate, so that a row has one yield and one rate. Each row's amount is rounded
 * before it joins the total, so the total equals the sum of the printed rows. A year without a
 * yield discards the rows already built and returns only that year.
 */
#include "engine/MaggiorDannoTitoli.h"

#include "comune/Messaggi.h"
#include "engine/FrazioneAnno.h"
#include "engine/PeriodiTasso.h"

const QString kCriterioTitoliStato = QStringLiteral(
    "Criterio del rendimento dei titoli di Stato (Cass., Sez. Un., 16 luglio 2008, n. 19499)");
const QString kSerieRendimentiTitoli = QStringLiteral(
    "rendimento medio annuo netto dei titoli di Stato di durata non superiore a dodici mesi");

MaggiorDannoTitoli gfMaggiorDannoTitoli(const Esatto& capitale, const QDate& decorrenza, const QDate& scadenza,
                                        int durataAnno, const PeriodiTasso& legali,
                                        const QMap<int, Esatto>& rendimenti, int decimali)
{
    MaggiorDannoTitoli esito;
    QDate inizio = decorrenza.addDays(1);
    while (inizio <= scadenza) {
        const auto rendimento = rendimenti.constFind(inizio.year());
        if (rendimento == rendimenti.constEnd()) {
            // A part of the damage left out would be a smaller figure with no sign of it.
            esito = MaggiorDannoTitoli{};
            esito.annoMancante = inizio.year();
            return esito;
        }
        // A period never crosses 31 December, since the yield is looked up by calendar year.
        QDate fine = std::min(QDate(inizio.year(), 12, 31), scadenza);
        Esatto legale;
        QDate validoFino;
        // Before the first legal rate no interest ran: the whole yield is the difference.
        if (!legali.tassoAl(inizio, legale, validoFino))
            legale = 0;
        // Applies also when no rate was found: the period then stops where the stretch without a
        // rate ends.
        if (validoFino.isValid() && validoFino < fine)
            fine = validoFino;

        RigaMaggiorDannoTitoli riga;
        // The start shown is the day before the first counted one: 1 January to 31 January shows
        // 31 December and 31 days.
        riga.dal = inizio.addDays(-1);
        riga.al = fine;
        riga.giorni = static_cast<int>(riga.dal.daysTo(fine));
        riga.rendimento = *rendimento;
        riga.tassoLegale = legale;
        // A yield of 3 against a legal rate of 2.5 gives 0.5; a yield of 1 gives 0, and the row is
        // still listed with a zero amount.
        riga.differenza = sgn(*rendimento - legale) > 0 ? Esatto(*rendimento - legale) : Esatto(0);
        riga.importo = gfArrotondaEsatto(capitale * riga.differenza / 100 * gfFrazioneAnno(inizio, fine, durataAnno), decimali);
        esito.totale += riga.importo;
        esito.righe.push_back(riga);
        inizio = fine.addDays(1);
    }
    return esito;
}

QString gfTestoRendimentoMancante(int anno)
{
    return gfTestoRisorsa(kNumeroRendimentoMancante).arg(anno);
}
