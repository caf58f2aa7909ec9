#pragma once
// The report engine the print driver talks to. It is given the settings of one run (report
// file, data file, formulas, the sub-report whose data file is being set, window title and
// state, copies, destination) and runs the report on `esegui`: the preview window (0) or
// the printer (1). Each run consumes its formulas and sub-report choices; the next report
// starts without them.
//
// The core engine prints on the printer it is given; the preview window belongs to the
// widget layer (MotoreReportFinestre), which overrides mostraAnteprima.

#include "print/CompositoreReport.h"
#include "print/DocumentoReport.h"
#include "print/ErroreReport.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>

class QPrinter;

class MotoreReport {
public:
    enum Destinazione { kSuVideo = 0, kSuStampante = 1 };
    enum StatoFinestra { kFinestraNormale = 0, kFinestraRidotta = 1, kFinestraMassimizzata = 2 };

    MotoreReport();
    virtual ~MotoreReport();
    MotoreReport(const MotoreReport&) = delete;
    MotoreReport& operator=(const MotoreReport&) = delete;

    // Full path of the report file.
    void setFileReport(const QString& percorso) { fileReport_ = percorso; }
    QString FileReport() const { return fileReport_; }
    // Data file `numero` (only 0 exists) of the main report, or of the sub-report chosen
    // with setSottoreportDaCambiare.
    void setFileDati(int numero, const QString& percorso);
    QString FileDati(const QString& sottoreport = QString()) const { return fileDati_.value(sottoreport); }
    // Formula `numero`: Nome ='Testo'. An empty formula sets nothing.
    void setFormula(int numero, const QString& formula);
    QStringList Formule() const { return formule_; }
    // The sub-report (file name) the next settings apply to; empty for the main report.
    // False, with the error set, when the report file does not embed it.
    bool setSottoreportDaCambiare(const QString& nome);
    QString SottoreportDaCambiare() const { return sottoreport_; }

    // Images the report's HTML shows by name (a chart). Kept for every run of this engine:
    // the formulas decide whether a report shows it.
    void setImmagini(const DocumentoReport::Immagini& immagini) { immagini_.insert(immagini); }

    void setStatoFinestra(int stato) { statoFinestra_ = stato; }
    int StatoFinestraAnteprima() const { return statoFinestra_; }
    void setTitoloFinestra(const QString& titolo) { titoloFinestra_ = titolo; }
    QString TitoloFinestra() const { return titoloFinestra_; }
    void setCopieStampante(int copie) { copie_ = copie; }
    int CopieStampante() const { return copie_; }
    void setDestinazione(int destinazione) { destinazione_ = destinazione; }
    int Destinazione() const { return destinazione_; }
    // The printer chosen in the print window; not owned.
    void setStampante(QPrinter* stampante) { stampante_ = stampante; }
    QPrinter* Stampante() const { return stampante_; }

    // Runs the report with the current settings. False with NumeroErrore/TestoErrore set
    // when it was not produced.
    bool esegui();
    int NumeroErrore() const { return errore_.numero; }
    QString TestoErrore() const { return errore_.testo; }

    // The document of the current settings, without output (used by esegui; PDF export).
    std::unique_ptr<DocumentoReport> componi();

protected:
    virtual bool mostraAnteprima(DocumentoReport& documento, const QString& titolo, bool massimizzata,
                                 ErroreReport& errore);
    virtual bool stampaSuStampante(DocumentoReport& documento, int copie, ErroreReport& errore);

private:
    bool verificaFileDati(const QString& sottoreport, ErroreReport& errore) const;
    void consumaImpostazioniReport();

    QString fileReport_;
    QMap<QString, QString> fileDati_;   // by sub-report name, "" = main report
    QStringList formule_;
    DocumentoReport::Immagini immagini_;
    QString sottoreport_;
    int statoFinestra_ = kFinestraNormale;
    QString titoloFinestra_;
    int copie_ = 1;
    int destinazione_ = kSuVideo;
    QPrinter* stampante_ = nullptr;
    ErroreReport errore_;
};
