/*
 * Extracts the pictures of a PDF with the external pdfimages program and counts the pixels close
 * to a given colour. The files go to a temporary folder and are loaded into memory before it is
 * removed.
 */
#include "ImmaginiPdf.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdlib>

QVector<QImage> gfImmaginiPdf(const QString& pdf)
{
    QVector<QImage> immagini;
    QTemporaryDir cartella;
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-png"), pdf, QDir(cartella.path()).filePath(QStringLiteral("img"))});
    // A program that cannot start, runs past 60 seconds or exits with an error gives an empty
    // list.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return immagini;
    const QStringList nomi = QDir(cartella.path()).entryList({QStringLiteral("img-*.png")}, QDir::Files, QDir::Name);
    for (const QString& nome : nomi)
        immagini.push_back(QImage(QDir(cartella.path()).filePath(nome)));
    return immagini;
}

int gfPixelDelColore(const QImage& immagine, const QColor& colore, int tolleranza)
{
    // Four bytes per pixel are what the QRgb cast below relies on. With tolerance 40, a red of 200
    // accepts 160 to 240.
    const QImage rgb = immagine.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb* riga = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            if (std::abs(qRed(riga[x]) - colore.red()) <= tolleranza && std::abs(qGreen(riga[x]) - colore.green()) <= tolleranza
                && std::abs(qBlue(riga[x]) - colore.blue()) <= tolleranza)
                ++n;
    }
    return n;
}
