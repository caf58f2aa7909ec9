#include "print/ReportCalcolo.h"

#include "engine/CodiciCalcolo.h"

ReportCalcolo ReportCalcolo::perScheda(int32_t scheda, const QString& descrizioneTasso, bool indiceNonPresente,
                                       const QString& dicitura, const QStringList& avvisi)
{
    ReportCalcolo r;
    switch (scheda) {
    case kSchedaRivalutazione:
        r.nomiReport = {QStringLiteral("rptStampaDettaglio.rpt"), QStringLiteral("rptTassi.rpt")};
        r.stampaDettaglio = true;
        break;
    case kSchedaInteresseLegale:
        r.nomiReport = {QStringLiteral("rptInteresseLegale.rpt")};
        r.titolo = QStringLiteral(" Interesse Legale");
        break;
    case kSchedaInteresseConvenzionale:
        r.nomiReport = {QStringLiteral("rptInteresseLegale.rpt")};
        r.titolo = QStringLiteral(" Calcolo interessi applicando ") + descrizioneTasso;
        break;
    case kSchedaCalcoloInverso:
        r.nomiReport = {QStringLiteral("rptCalcoloInverso.rpt")};
        break;
    default:
        break;
    }
    if (!r.titolo.isEmpty())
        r.formule.append(clsFormuleReport(QStringLiteral("Titolo"), r.titolo));
    if (indiceNonPresente)
        r.formule.append(clsFormuleReport(QStringLiteral("Dicitura"), dicitura));
    // What the engine said about the figures (a period without a rate, a rate carried past
    // its last period) is part of the calculation: the paper says it too.
    if (!avvisi.isEmpty() && scheda != kSchedaCalcoloInverso)
        r.formule.append(clsFormuleReport(QStringLiteral("Avvisi"), avvisi.join(QLatin1Char(' '))));
    r.caption = QStringLiteral("Stampa ") + r.titolo;
    return r;
}
