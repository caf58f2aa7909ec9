/*
 * Gives the main window's menu commands their actions, as lambdas that hold the window's address
 * and run when the command is chosen. F1 is a separate window-wide shortcut that searches for a
 * help topic from the focused control outwards. Call gfCollegaFinestre once per window: a second
 * F1 shortcut would make the key ambiguous to Qt.
 */
#include "ui/main/CollegamentiFinestre.h"

#include "comune/Helpers.h"
#include "ui/main/frmMain.h"
#include "ui/pratiche/FormPratiche.h"
#include "ui/tables/ApriFinestreTabelle.h"
#include "update/AggiornamentoInternet.h"
#include "print/ImpostaStampante.h"

#include <QApplication>
#include <QShortcut>
#include <QVariant>

namespace {
// The help topic of the focused control, or of the nearest parent that has one.
int contestoGuida(const QWidget* finestra)
{
    for (const QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        // A control without the property reads as 0, which sends the search on to its parent.
        const int contesto = w->property("helpContext").toInt();
        if (contesto != 0)
            return contesto;
        if (w == finestra)
            break;
    }
    return finestra->property("helpContext").toInt();
}
}  // namespace

void gfCollegaFinestre(frmMain& finestra)
{
    frmMain* f = &finestra;
    frmMain::collegaMenu(f->mnuPratiche(), [f] { ApriPratiche(f); });
    frmMain::collegaMenu(f->mnuImpostaStampante(), [f] { ImpostaStampante(f); });
    frmMain::collegaMenu(f->mnuAggiornamentoAutomatico(), [f] { ApriAggiornamentoAutomatico(f, f->impostazioni()); });
    // The page address is read at each click, not when the menu is connected.
    frmMain::collegaMenu(f->mnuAggiornamentoManuale(), [f] { f->ApriInternet(f->impostazioni().paginaAggiornamentoManuale); });
    frmMain::collegaMenu(f->mnuIndiciCostoVita(), [f] { ApriIndiciIstat(f, 1); });
    frmMain::collegaMenu(f->mnuIndiciScalaMobile(), [f] { ApriIndiciIstat(f, 2); });
    frmMain::collegaMenu(f->mnuRaccordoCostoVita(), [f] { ApriCoefficientiRaccordo(f, 1); });
    frmMain::collegaMenu(f->mnuRaccordoScalaMobile(), [f] { ApriCoefficientiRaccordo(f, 2); });
    frmMain::collegaMenu(f->mnuTassoInteresse(), [f] {
        ApriTassiInteresse(f);
        // The selector is refreshed after the call that opens the rates has returned.
        f->aggiornaSelettoreTassi();
    });
    frmMain::collegaMenu(f->mnuGuida(), [] { gfMostraGuida(1); });

    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), f);
    f1->setContext(Qt::WindowShortcut);
    QObject::connect(f1, &QShortcut::activated, f, [f] { gfMostraGuida(contestoGuida(f)); });
}
