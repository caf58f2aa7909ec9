#include "print/ReportCalcolo.h"

#include "engine/CodiciCalcolo.h"

ReportCalcolo ReportCalcolo::perScheda(int32_t scheda, const QString& descrizioneTasso, bool indiceNonPresente,
                                       const QString& dicitura)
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
    r.caption = QStringLiteral("Stampa ") + r.titolo;
    return r;
}
