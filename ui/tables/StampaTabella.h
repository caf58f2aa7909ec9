#pragma once
// Opens the print window on one table report (the print table has been filled by the
// caller): window caption, report file and, when given, the "Titolo" formula and the rows
// the preview exports to CSV and XLSX.

#include "print/TabellaEsportazione.h"

#include <QString>
#include <functional>

class FormStampa;
class QWidget;

// `esportazione` fills the rows from the print table; when it fails the preview only prints.
void gfStampaTabella(QWidget* parent, const QString& didascalia, const QString& nomeReport,
                     const QString& titolo = QString(),
                     const std::function<bool(TabellaEsportazione&)>& esportazione = {});

// How the prepared print window is shown: modally by default. Tests drive it instead.
void gfImpostaMostraStampaTabella(std::function<void(FormStampa&)> mostra);
