#pragma once
// Which mode a command line asks for, before its options are read by that mode: the modes
// take different options, but the value options common to all may stand before the mode's
// name ("corvatto-calc --pdf prospetto.pdf tfr --mese 01/2026").

#include <QString>
#include <QStringList>

// The value options every calculation takes before its name: archivio, pdf, csv, xlsx,
// arrotondamento.
const QStringList& gfOpzioniComuniConValore();

// The first word that is neither an option nor the value of one of `conValore` (written
// "--nome valore" or "-nome valore"); empty when there is none.
QString gfModoRiga(const QStringList& argomenti, const QStringList& conValore = gfOpzioniComuniConValore());
