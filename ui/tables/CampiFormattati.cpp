/*
 * Creates the date and number fields with their mask, length and width, and converts between their
 * text and typed values through the shared parsing and formatting helpers.
 */
#include "ui/tables/CampiFormattati.h"

#include "comune/Helpers.h"
#include "fieldctl/Qel_TextBox.h"
#include "ui/controls/UnitaTwip.h"

Qel_TextBox* gfNuovoCampoData(QWidget* parent)
{
    auto* c = new Qel_TextBox(parent);
    c->setMascheraInput(QelTextBox::Data);
    c->setMaxLunghezza(10);
    c->setFixedWidth(gfTwipInPixel(1300));
    return c;
}

Qel_TextBox* gfNuovoCampoNumero(QWidget* parent, int cifre, int decimali)
{
    auto* c = new Qel_TextBox(parent);
    c->setMascheraInput(QelTextBox::Valuta);
    c->setMaxDecimale(decimali);
    c->setMaxLunghezza(cifre);
    c->setFixedWidth(gfTwipInPixel(1300));
    return c;
}

QDate gfDataDelCampo(const Qel_TextBox* campo)
{
    return gfNormalizzaData(campo->Testo());
}

void gfScriviData(Qel_TextBox* campo, const QDate& data)
{
    campo->setTesto(data.isValid() ? gfFormattaData(data) : QString());
}

// Unreadable text counts as 0.0, so the caller cannot tell it from a typed zero.
double gfNumeroDelCampo(const Qel_TextBox* campo)
{
    double v = 0;
    return gfLeggiNumero(campo->Testo(), v) ? v : 0.0;
}

// The decimals come from the field itself, as set by gfNuovoCampoNumero.
void gfScriviNumero(Qel_TextBox* campo, double valore)
{
    campo->setTesto(gfFormattaNumero(valore, campo->MaxDecimale(), false));
}
