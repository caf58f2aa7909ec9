#pragma once
// Opens the print window on one table report (the print table has been filled by the
// caller): window caption, report file and, when given, the "Titolo" formula.

#include <QString>
#include <functional>

class FormStampa;
class QWidget;

void gfStampaTabella(QWidget* parent, const QString& didascalia, const QString& nomeReport,
                     const QString& titolo = QString());

// How the prepared print window is shown: modally by default. Tests drive it instead.
void gfImpostaMostraStampaTabella(std::function<void(FormStampa&)> mostra);
