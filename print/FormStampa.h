#pragma once
// The print window: screen or printer, copies and printer for one print request, then the
// reports given by the caller. Callers: create it, optionally setObjCollFormule, set the
// caption (NomeCaption), optionally setStampaDettaglio(true), NomeReport, exec().

#include "print/clsFormuleReport.h"
#include "print/MotoreReport.h"
#include "print/clsStampa.h"

#include <QDialog>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class ctrlStampa;
class QPrinter;

class FormStampa : public QDialog {
    Q_OBJECT
public:
    // Without an engine the window uses the program's one (with its preview window).
    explicit FormStampa(QWidget* parent = nullptr, std::unique_ptr<MotoreReport> motore = nullptr);
    ~FormStampa() override;

    void setObjCollFormule(const CollezioneFormule& formule) { formule_ = formule; }
    const std::optional<CollezioneFormule>& ObjCollFormule() const { return formule_; }
    int16_t NumeroReportFormula() const { return numeroReportFormula_; }
    void setNumeroReportFormula(int16_t n) { numeroReportFormula_ = n; }
    bool StampaDettaglio() const { return stampaDettaglio_; }
    void setStampaDettaglio(bool dettaglio) { stampaDettaglio_ = dettaglio; }
    // Registers every name that is not blank, at its own index.
    void NomeReport(const QStringList& nomi);
    void NomeCaption(const QString& testo) { setWindowTitle(testo); }

    // The printer-setup dialog; replaceable (tests). True when the user confirmed.
    std::function<bool(QPrinter&, QWidget*)> dialogoImpostaStampante;

    ctrlStampa* pannello() const { return pannello_; }
    clsStampa& driver() { return stampa_; }
    MotoreReport& motore() { return *motore_; }
    QPrinter& stampante() { return *stampante_; }

private:
    void mostraStampante();
    void impostaStampante();
    void confermaStampa();

    std::unique_ptr<MotoreReport> motore_;
    std::unique_ptr<QPrinter> stampante_;
    clsStampa stampa_;
    ctrlStampa* pannello_;
    std::optional<CollezioneFormule> formule_;
    int16_t numeroReportFormula_ = 0;
    bool stampaDettaglio_ = false;
};
