#pragma once
// The pictures of a PDF (pdfimages), for the tests that look for a chart on the page.

#include <QColor>
#include <QImage>
#include <QString>
#include <QVector>

// Every image of the file, in page order; empty when the file has none or cannot be read.
QVector<QImage> gfImmaginiPdf(const QString& pdf);

// How many pixels of the image are within `tolleranza` of `colore` on each channel:
// a line drawn in that colour leaves hundreds of them.
int gfPixelDelColore(const QImage& immagine, const QColor& colore, int tolleranza = 40);
