/*
 * Keeps one printer choice for the life of the process and copies it onto other printers.
 * Confirming the dialog stores name, page layout, duplex and colour mode in a QPrinter held by a
 * function-local static; the next dialog starts from it through the same copying function that
 * callers use. Until a first confirmation the store is empty and copying leaves the target as it
 * was.
 */
#include "print/ImpostaStampante.h"

#include <QPushButton>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <memory>

namespace {

// The choice of this session: none until the user confirms the dialog once.
std::unique_ptr<QPrinter>& sceltaSessione()
{
    static std::unique_ptr<QPrinter> scelta;
    return scelta;
}

}  // namespace

bool ImpostaStampante(QWidget* padre)
{
    QPrinter stampante(QPrinter::HighResolution);
    if (sceltaSessione())
        gfApplicaStampanteImpostata(stampante);
    QPrintDialog dialogo(&stampante, padre);
    dialogo.setWindowTitle(QStringLiteral("Imposta stampante"));
    // Only the printer and its paper are chosen here: nothing is printed.
    dialogo.setOptions(QAbstractPrintDialog::PrintDialogOptions());
    for (QDialogButtonBox* pulsanti : dialogo.findChildren<QDialogButtonBox*>())
        if (QPushButton* ok = pulsanti->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("OK"));
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    // A second QPrinter takes the values because the dialog's one is a local and QPrinter cannot
    // be copied. Cancelling returned earlier, so the previous choice survives.
    auto scelta = std::make_unique<QPrinter>(QPrinter::HighResolution);
    scelta->setPrinterName(stampante.printerName());
    scelta->setPageLayout(stampante.pageLayout());
    scelta->setDuplex(stampante.duplex());
    scelta->setColorMode(stampante.colorMode());
    sceltaSessione() = std::move(scelta);
    return true;
}

void gfApplicaStampanteImpostata(QPrinter& stampante)
{
    const std::unique_ptr<QPrinter>& scelta = sceltaSessione();
    if (!scelta)
        return;
    stampante.setPrinterName(scelta->printerName());
    stampante.setPageLayout(scelta->pageLayout());
    stampante.setDuplex(scelta->duplex());
    stampante.setColorMode(scelta->colorMode());
}
