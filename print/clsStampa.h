#pragma once
// The print driver of one print window: hands the report engine the report files, the
// archive, the formulas and the output settings, and starts each report.

#include "print/clsFormuleReport.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

class MotoreReport;

class clsStampa {
public:
    clsStampa();

    MotoreReport* Report() const { return report_; }
    void setReport(MotoreReport* report) { report_ = report; }

    // The formulas for the report NumeroReportFormula; none when not set.
    const std::optional<CollezioneFormule>& FormuleReport() const { return formule_; }
    void setFormuleReport(std::optional<CollezioneFormule> formule) { formule_ = std::move(formule); }

    int16_t NumeroCopie() const { return numeroCopie_; }
    void setNumeroCopie(int16_t n) { numeroCopie_ = n; }
    int16_t NumeroReportFormula() const { return numeroReportFormula_; }
    void setNumeroReportFormula(int16_t n) { numeroReportFormula_ = n; }
    int16_t StampaSu() const { return stampaSu_; }
    void setStampaSu(int16_t n) { stampaSu_ = n; }
    QString Caption() const { return caption_; }
    void setCaption(const QString& c) { caption_ = c; }

    // Grows the list of report names to index + 1 entries and stores the name at index.
    void ImpostaNomeReport(const QString& nome, int indice);
    QStringList NomiReport() const { return nomi_; }

    // Runs the current report with the output settings; an engine error is shown as its
    // number and text. True when the report was produced.
    bool Stampa();
    // Normal print: every report of the list in turn. False when there is nothing to run.
    bool PreparaStampa();
    // Detail print: the first report, with the formulas, and the others as its sub-reports;
    // the caller then calls Stampa. False, after a message, when a step fails.
    bool PreviewReportOCX();

private:
    QString percorsoReport(const QString& nome) const;
    void impostaArchivio();
    void applicaFormule();

    MotoreReport* report_ = nullptr;
    std::optional<CollezioneFormule> formule_;
    int16_t numeroCopie_ = 1;
    int16_t numeroReportFormula_ = 0;
    int16_t stampaSu_ = 0;
    QStringList nomi_;
    QString caption_;
};
