#pragma once
// The report engine of the program: the core engine with its preview window.

#include "print/MotoreReport.h"

#include <functional>

class FinestraAnteprima;
class QWidget;

class MotoreReportFinestre : public MotoreReport {
public:
    explicit MotoreReportFinestre(QWidget* genitore = nullptr) : genitore_(genitore) {}

    // Called with the preview once it is built, before it is shown (tests look at it here).
    std::function<void(FinestraAnteprima&)> allaApertura;

protected:
    bool mostraAnteprima(DocumentoReport& documento, const QString& titolo, bool massimizzata,
                         ErroreReport& errore) override;

private:
    QWidget* genitore_;
};
