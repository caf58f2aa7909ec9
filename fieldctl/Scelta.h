#pragma once

#include "QelTextBoxExport.h"

#include <QObject>

namespace QelTextBox {
Q_NAMESPACE_EXPORT(QELTEXTBOX_EXPORT)

// Input masks of a field. 0 is not a member: it is the state of a field whose mask was
// never set.
enum Scelta : int {
    Valuta = 1,
    Data = 2,
    Numero = 3,
    Percentuale = 4,
    Alfabetici = 5,
    AlfaNumerici = 6,
    NumeroConZeri = 7,
    CodiceFiscale = 8,
    PartitaIVA = 9,
    DataMeseAnno = 10,
};
Q_ENUM_NS(Scelta)

// Kept for hosts that were written against it; nothing in the library uses it.
enum ValoreBoolean : int {
    Falso = 0,
    Vero = -1,
};
Q_ENUM_NS(ValoreBoolean)

// Masks whose text is a number kept formatted by the keystroke rules.
constexpr bool eNumerica(int maschera)
{
    return maschera == Valuta || maschera == Numero || maschera == Percentuale;
}

constexpr bool eData(int maschera)
{
    return maschera == Data || maschera == DataMeseAnno;
}

// Masks 5 to 9: free text, possibly restricted by the keystroke rules.
constexpr bool eTestuale(int maschera)
{
    return maschera >= Alfabetici && maschera <= PartitaIVA;
}

} // namespace QelTextBox
