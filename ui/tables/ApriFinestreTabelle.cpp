/*
 * Runs each maintenance window as a local object: the type and data are set first, then exec
 * blocks until the window closes.
 */
#include "ui/tables/ApriFinestreTabelle.h"

#include "comune/StatoProcesso.h"
#include "ui/tables/FormGrigliaIndici.h"
#include "ui/tables/FormIndiceRaccordo.h"
#include "ui/tables/FormTassoInteresse.h"

void ApriIndiciIstat(QWidget* parent, int32_t tipo)
{
    FormGrigliaIndici finestra(parent);
    finestra.setID_Tipologia(tipo);
    finestra.RefreshView();
    finestra.exec();
}

void ApriCoefficientiRaccordo(QWidget* parent, int32_t tipo)
{
    FormIndiceRaccordo finestra(parent);
    finestra.RefreshView(tipo);
    finestra.exec();
}

bool ApriTassiInteresse(QWidget* parent)
{
    {
        // The inner braces destroy the window before the flag is read for the return value.
        FormTassoInteresse finestra(parent);
        finestra.exec();
    }
    // Set by every change of the rate types, cleared when the rate-type cache reloads.
    return gStato().gbRicaricaTassiInteresse;
}
