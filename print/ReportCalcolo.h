#pragma once
// Which report prints a calculation, with which title and formulas, by mode:
//   0 revaluation      "rptStampaDettaglio.rpt" + sub-report "rptTassi.rpt", no title
//   1 legal interest   "rptInteresseLegale.rpt", " Interesse Legale"
//   2 conventional     "rptInteresseLegale.rpt", " Calcolo interessi applicando " + rate type
//   3 inverse          "rptCalcoloInverso.rpt", no title
// "Titolo" carries a title that is not empty; "Dicitura" the missing-index warning when
// the last calculation could not compute the further damage.

#include "print/DocumentoReport.h"
#include "print/MetodoEFonti.h"
#include "print/clsFormuleReport.h"

#include <QString>
#include <QStringList>
#include <cstdint>

struct ReportCalcolo {
    QStringList nomiReport;
    QString titolo;
    CollezioneFormule formule;   // empty: no formulas for the print window
    bool stampaDettaglio = false;
    QString caption;             // "Stampa " + title
    QString titoloDocumento;     // the PDF's title: the report's own title, never generic
    QVector<VoceMetodo> metodo;  // "Metodo e fonti", for the exports beside the report
    DocumentoReport::Immagini immagini;  // named by the formulas' HTML (the chart)

    static ReportCalcolo perScheda(int32_t scheda, const QString& descrizioneTasso, bool indiceNonPresente,
                                   const QString& dicitura,
                                   const QStringList& avvisi = {});
};
