/*
 * Builds the formulas that close a report: the moment of issue, the currency name for the given
 * decimals and, on request, the signature block.
 */
#include "print/ChiusuraReport.h"

#include "print/MetodoEFonti.h"

CollezioneFormule gfFormuleChiusura(int decimali, bool bloccoFirma, const QDateTime& emissione)
{
    CollezioneFormule formule{
        clsFormuleReport(QStringLiteral("Emissione"), QStringLiteral("Emesso il %1 alle %2")
                                                          .arg(emissione.toString(QStringLiteral("dd/MM/yyyy")),
                                                               emissione.toString(QStringLiteral("HH:mm")))),
        clsFormuleReport(QStringLiteral("Valuta"), gfNomeValuta(decimali))};
    // Without signature lines the formula is left out altogether, not added with an empty text.
    if (bloccoFirma)
        formule.append(clsFormuleReport(QStringLiteral("BloccoFirma"), QStringLiteral("sì")));
    return formule;
}
