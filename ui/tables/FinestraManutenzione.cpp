#include "ui/tables/FinestraManutenzione.h"

#include "comune/Messaggi.h"
#include "comune/Presentatore.h"
#include "ui/tables/GestioneTabella.h"
#include "ui/tables/GuidaFinestra.h"

#include <QKeyEvent>
#include <QVector>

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
    if (evento->key() == Qt::Key_F5) {
        // While editing, the entry on screen is the user's: it is not replaced.
        if (!inModifica())
            ricarica();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void FinestraManutenzione::ricarica()
{
    // In the order of creation: a list whose rows depend on another's current record (the
    // periods of a rate type) comes after it. Each one's current record is taken first, as
    // reloading the first one moves the second.
    const QList<GestioneTabella*> gestioni = findChildren<GestioneTabella*>();
    QVector<int32_t> correnti;
    for (const GestioneTabella* gestione : gestioni)
        correnti << gestione->idCorrente();
    for (qsizetype i = 0; i < gestioni.size(); ++i)
        gestioni[i]->Ricarica(correnti[i]);
}
