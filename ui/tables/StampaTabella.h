#pragma once
// Opens the print window on one table report (the print table has been filled by the
// caller): window caption, report file and, when given, the "Titolo" formula.

#include <QString>
#include <functional>
#include <memory>

class FormStampa;
class MotoreReport;
class QWidget;

void gfStampaTabella(QWidget* parent, const QString& didascalia, const QString& nomeReport,
                     const QString& titolo = QString());

// How the print window is opened: by default with the program's report engine and shown
// modally. Tests give their own engine and drive the window instead of waiting on it.
struct AperturaStampaTabella {
    std::function<std::unique_ptr<MotoreReport>()> motore;
    std::function<void(FormStampa&)> mostra;
};
void gfImpostaAperturaStampaTabella(AperturaStampaTabella apertura);
