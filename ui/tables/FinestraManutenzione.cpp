#include "ui/tables/FinestraManutenzione.h"

#include "app/Messaggi.h"
#include "app/Presentatore.h"
#include "ui/tables/GuidaFinestra.h"

#include <QKeyEvent>

FinestraManutenzione::FinestraManutenzione(int32_t guida, QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setProperty("HelpContextID", guida);
}

bool FinestraManutenzione::puoChiudere() const
{
    if (!inModifica())
        return true;
    gfDisplayMessage(1000, 1050, vbInformation);
    return false;
}

void FinestraManutenzione::done(int risultato)
{
    if (puoChiudere())
        QDialog::done(risultato);
}

void FinestraManutenzione::keyPressEvent(QKeyEvent* evento)
{
    if (gfGuidaDaTasto(this, evento))
        return;
    if (evento->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(evento);
}
