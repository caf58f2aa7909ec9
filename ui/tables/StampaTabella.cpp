/*
 * Builds the print window for one table report and shows it, either modally or through a
 * replaceable function kept for the whole process. Export rows are collected first, because the
 * engine that hands them to the preview is passed to the window's constructor.
 */
#include "ui/tables/StampaTabella.h"

#include "print/FinestraAnteprima.h"
#include "print/FormStampa.h"
#include "print/MotoreReportFinestre.h"
#include "print/clsFormuleReport.h"

namespace {
std::function<void(FormStampa&)>& mostraStampa()
{
    // Empty until a function is set, and an empty one selects the modal default.
    static std::function<void(FormStampa&)> mostra;
    return mostra;
}
}  // namespace

void gfImpostaMostraStampaTabella(std::function<void(FormStampa&)> mostra)
{
    mostraStampa() = std::move(mostra);
}

void gfStampaTabella(QWidget* parent, const QString& didascalia, const QString& nomeReport, const QString& titolo,
                     const std::function<bool(TabellaEsportazione&)>& esportazione)
{
    // Stays null when there are no export rows.
    std::unique_ptr<MotoreReport> motore;
    TabellaEsportazione tabella;
    if (esportazione && esportazione(tabella)) {
        auto conEsportazione = std::make_unique<MotoreReportFinestre>(parent);
        // The rows are captured by value, so the hook does not depend on the local variable.
        conEsportazione->allaApertura = [tabella](FinestraAnteprima& anteprima) {
            anteprima.impostaTabella(tabella);
        };
        motore = std::move(conEsportazione);
    }
    FormStampa finestra(parent, std::move(motore));
    if (!titolo.isEmpty())
        finestra.setObjCollFormule({clsFormuleReport(QStringLiteral("Titolo"), titolo)});
    finestra.NomeCaption(didascalia);
    finestra.NomeReport({nomeReport});
    if (mostraStampa())
        mostraStampa()(finestra);
    else
        finestra.exec();
}
