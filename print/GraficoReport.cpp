#include "print/GraficoReport.h"

#include "engine/BusinessRoulesManager.h"
#include "print/DatiGrafico.h"
#include "print/DisegnoGrafico.h"
#include "print/ReportCalcolo.h"

namespace {
const QString kNomeImmagine = QStringLiteral("grafico-calcolo");
// As wide as the text of an A4 portrait page with the reports' margins, in layout units.
constexpr double kLarghezza = 660;
constexpr double kAltezza = 250;
// About 300 dots per inch on paper.
constexpr double kScala = 3;
}  // namespace

void gfAggiungiGraficoCalcolo(ReportCalcolo& report, const BusinessRoulesManager& richiesta)
{
    const DatiGrafico dati = gfGraficoCalcolo(richiesta.Richiesta(), richiesta.Risultato(), richiesta.Decimali() == 0);
    if (dati.vuoto())
        return;
    report.immagini.insert(kNomeImmagine, gfImmagineGrafico(dati, QSizeF(kLarghezza, kAltezza), kScala));
    report.formule.append(clsFormuleReport(QStringLiteral("Grafico"),
                                           QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%3\"/>")
                                               .arg(kNomeImmagine)
                                               .arg(kLarghezza)
                                               .arg(kAltezza)));
}
