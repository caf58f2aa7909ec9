#pragma once

#include "fieldctl/Qel_TextBox.h"

#include <QString>

// The case file window's date and amount fields: one look for the movements, the options and
// the nature's panel.
inline Qel_TextBox* gfCampoDataPratica(QWidget* genitore, const QString& nome)
{
    auto* c = new Qel_TextBox(genitore);
    c->setObjectName(nome);
    c->setMascheraInput(QelTextBox::Data);
    c->setMaxLunghezza(10);
    c->setFixedWidth(110);
    return c;
}

inline Qel_TextBox* gfCampoImportoPratica(QWidget* genitore, const QString& nome)
{
    auto* c = new Qel_TextBox(genitore);
    c->setObjectName(nome);
    c->setMascheraInput(QelTextBox::Valuta);
    c->setMaxDecimale(2);
    c->setMaxLunghezza(18);
    c->setFixedWidth(140);
    return c;
}
