#pragma once
// The chart of a calculation's report: drawn from the run's period rows, given to the
// report as the image and the "Grafico" formula that places it.

class BusinessRoulesManager;
struct ReportCalcolo;

// Nothing happens when the run has no period rows to draw.
void gfAggiungiGraficoCalcolo(ReportCalcolo& report, const BusinessRoulesManager& richiesta);
