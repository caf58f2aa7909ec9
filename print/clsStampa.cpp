/*
 * Drives a report engine that belongs to the caller: this class keeps only a pointer, which must
 * outlive its use here. The caller first sets the engine, the report names and the output
 * settings, then takes one of two routes. PreparaStampa runs each listed report separately through
 * Stampa, while PreviewReportOCX only loads one report with its sub-reports and leaves the call to
 * Stampa to the caller. Formulas are consumed by the first report that receives them.
 */
#include "print/clsStampa.h"

#include "comune/Messaggi.h"
#include "comune/Presentatore.h"
#include "comune/StatoProcesso.h"
#include "comune/Traccia.h"
#include "print/CursoreAttesa.h"
#include "print/MotoreReport.h"

#include <QDir>

namespace {
const QString kModulo = QStringLiteral("clsStampa");
}

clsStampa::clsStampa() = default;

void clsStampa::ImpostaNomeReport(const QString& nome, int indice)
{
    if (indice < 0)
        return;
    // Gaps are filled with empty names: index 2 on an empty list gives three entries, the first
    // two blank. The print loops do not skip blank entries.
    while (nomi_.size() <= indice)
        nomi_.append(QString());
    nomi_[indice] = nome;
}

QString clsStampa::percorsoReport(const QString& nome) const
{
    // An absolute name is returned unchanged by filePath; a relative one is placed under the
    // application folder.
    return QDir(gStato().gsPathApplicazione).filePath(nome);
}

// Reports read the archive the program works on. The report password settings of the
// installation mean nothing to these reports and are not handed on.
void clsStampa::impostaArchivio()
{
    report_->setFileDati(0, gStato().gsPathArchivio);
}

// The formulas go to one report only: later reports get none.
void clsStampa::applicaFormule()
{
    if (!formule_)
        return;
    int k = 0;
    for (const clsFormuleReport& f : *formule_)
        report_->setFormula(k++, f.formula());
    // A further print with formulas needs a new call to setFormuleReport.
    formule_.reset();
}

bool clsStampa::Stampa()
{
    gfTraccia(TracciaIngresso, QStringLiteral("Stampa"), kModulo);
    if (!report_)
        return false;
    CursoreAttesa attesa;
    report_->setStatoFinestra(MotoreReport::kFinestraMassimizzata);
    report_->setTitoloFinestra(caption_);
    report_->setCopieStampante(numeroCopie_);
    report_->setDestinazione(stampaSu_);
    if (report_->esegui())
        return true;
    gfTraccia(TracciaErrore, report_->TestoErrore(), kModulo);
    gPresentatore().mostraMessaggio(gfTestoRisorsa(1000),
                                    QString::number(report_->NumeroErrore()) + QLatin1Char('\n') + report_->TestoErrore(),
                                    vbOKOnly);
    return false;
}

bool clsStampa::PreparaStampa()
{
    gfTraccia(TracciaIngresso, QStringLiteral("PreparaStampa"), kModulo);
    if (!report_ || nomi_.isEmpty())
        return false;
    for (int i = 0; i < nomi_.size(); ++i) {
        impostaArchivio();
        // Slot 0 has to be cleared before applicaFormule, which numbers its formulas from 0; the
        // other way round the first formula would be lost.
        report_->setFormula(0, QString());
        if (i == numeroReportFormula_)
            applicaFormule();
        report_->setFileReport(percorsoReport(nomi_.at(i)));
        // The result is not passed on: Stampa shows the error itself and the loop goes on to the
        // next report.
        Stampa();
    }
    return true;
}

bool clsStampa::PreviewReportOCX()
{
    gfTraccia(TracciaIngresso, QStringLiteral("PreviewReportOCX"), kModulo);
    if (!report_ || nomi_.isEmpty())
        return false;
    report_->setFileReport(percorsoReport(nomi_.at(0)));
    // Applied while no sub-report is selected, so the formulas go to the main report;
    // numeroReportFormula_ plays no part on this route.
    applicaFormule();
    for (int i = 0; i < nomi_.size(); ++i) {
        if (i > 0 && !report_->setSottoreportDaCambiare(nomi_.at(i))) {
            gfTraccia(TracciaErrore, report_->TestoErrore(), kModulo);
            gPresentatore().mostraMessaggio(gfTestoRisorsa(1000),
                                            QStringLiteral("Errore: ") + QString::number(report_->NumeroErrore())
                                                + QLatin1Char('\n') + report_->TestoErrore(),
                                            vbOKOnly);
            // The selection is reset on failure as on success, so that later settings do not land
            // on a sub-report.
            report_->setSottoreportDaCambiare(QString());
            return false;
        }
        impostaArchivio();
    }
    report_->setSottoreportDaCambiare(QString());
    return true;
}
