#include "print/MotoreReportFinestre.h"

#include "print/FinestraAnteprima.h"

#include <QCursor>
#include <QGuiApplication>

bool MotoreReportFinestre::mostraAnteprima(DocumentoReport& documento, const QString& titolo, bool massimizzata,
                                           ErroreReport&)
{
    FinestraAnteprima finestra(documento, titolo, genitore_);
    if (allaApertura)
        allaApertura(finestra);
    if (massimizzata)
        finestra.setWindowState(finestra.windowState() | Qt::WindowMaximized);
    // The print runs under the wait cursor; the preview is the user's to browse.
    QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    finestra.exec();
    QGuiApplication::restoreOverrideCursor();
    return true;
}
