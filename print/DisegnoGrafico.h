#pragma once
// Draws a chart's data with Qt Charts: as a chart for a window's view, or as an image for
// a report page.

#include "print/DatiGrafico.h"

#include <QColor>
#include <QImage>
#include <QSizeF>

class QChart;

// The colour of the lines with `colore` (LineaGrafico::colore).
QColor gfColoreLinea(int colore);

// A new chart; the caller owns it (or the view it is given to).
QChart* gfCreaGrafico(const DatiGrafico& dati);

// The chart laid out at `dimensione` (the report's layout units) and drawn `scala` times
// larger, so that it stays sharp on paper.
QImage gfImmagineGrafico(const DatiGrafico& dati, const QSizeF& dimensione, double scala);
