/*
 * Turns the result's periods into rows of typed cells, then writes such a table as HTML with a row
 * of totals. The HTML takes its rows from the table but its totals from the result, so both
 * arguments must come from the same calculation and use the same decimals. Column order matters:
 * alignment and the spans of the totals row go by position.
 */
#include "print/TabellaMaggiorDanno.h"

#include "engine/RisultatoCalcolo.h"
#include "print/TabelleCalcoliIstat.h"

TabellaEsportazione gfTabellaMaggiorDannoTitoli(const RisultatoCalcolo& x, int decimali)
{
    using C = CellaEsportazione;
    TabellaEsportazione t;
    t.titolo = QStringLiteral("Maggior danno (Cass. S.U. 19499/2008)");
    t.intestazione = {QStringLiteral("Dal"),          QStringLiteral("Al"),           QStringLiteral("Giorni"),
                      QStringLiteral("Rendimento %"), QStringLiteral("Tasso legale %"), QStringLiteral("Differenza %"),
                      QStringLiteral("Maggior danno")};
    // Each rate has its own decimals, from 2 to 4: 2,5 is written 2,50 and 1,125 stays 1,125.
    for (const RigaMaggiorDannoTitoli& r : x.periodiMaggiorDanno)
        t.righe.append({C::daData(r.dal), C::daData(r.al), C::daNumero(Esatto(r.giorni), 0),
                        C::daNumero(r.rendimento, gfDecimaliNecessari(r.rendimento, 2, 4)),
                        C::daNumero(r.tassoLegale, gfDecimaliNecessari(r.tassoLegale, 2, 4)),
                        C::daNumero(r.differenza, gfDecimaliNecessari(r.differenza, 2, 4)), C::daImporto(r.importo, decimali)});
    return t;
}

QString gfHtmlMaggiorDannoTitoli(const TabellaEsportazione& t, const RisultatoCalcolo& x, int decimali)
{
    QString html = QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"3\" style=\"font-size: 8pt;\"><thead><tr>");
    for (int c = 0; c < t.intestazione.size(); ++c)
        html += QStringLiteral("<th class=\"periodo\" align=\"%1\">%2</th>")
                    .arg(c < 2 ? QStringLiteral("left") : QStringLiteral("right"), t.intestazione[c].toHtmlEscaped());
    html += QStringLiteral("</tr></thead>");
    for (const QList<CellaEsportazione>& riga : t.righe) {
        html += QStringLiteral("<tr>");
        // The two dates keep the default alignment; the figures from the third column on go right,
        // as their headers do.
        for (int c = 0; c < riga.size(); ++c)
            html += QStringLiteral("<td class=\"n\"%1>%2</td>")
                        .arg(c < 2 ? QString() : QStringLiteral(" align=\"right\""), gfTestoCellaVideo(riga[c]).toHtmlEscaped());
        html += QStringLiteral("</tr>");
    }
    // Days are added up here, while the total amount is the result's own figure, not a sum of the
    // rows. Without periods the days come to 0.
    int giorni = 0;
    for (const RigaMaggiorDannoTitoli& r : x.periodiMaggiorDanno)
        giorni += r.giorni;
    // The spans must cover the seven columns: 2 for the label, 1 for the days, 3 blank, 1 for the
    // amount. A new column means changing them.
    html += QStringLiteral("<tr><td class=\"somma\" colspan=\"2\">Totali</td><td class=\"somma\" align=\"right\">%1</td>"
                           "<td class=\"somma\" colspan=\"3\">&nbsp;</td><td class=\"somma\" align=\"right\">%2</td></tr>")
                .arg(gfTestoCellaVideo(CellaEsportazione::daNumero(Esatto(giorni), 0)).toHtmlEscaped(),
                     gfTestoCellaVideo(CellaEsportazione::daImporto(x.maggiorDanno, decimali)).toHtmlEscaped());
    return html + QStringLiteral("</table>");
}
