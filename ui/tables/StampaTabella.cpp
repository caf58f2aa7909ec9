#include "ui/tables/StampaTabella.h"

#include "print/FormStampa.h"
#include "print/clsFormuleReport.h"

namespace {
std::function<void(FormStampa&)>& mostraStampa()
{
    static std::function<void(FormStampa&)> mostra;
    return mostra;
}
}  // namespace

void gfImpostaMostraStampaTabella(std::function<void(FormStampa&)> mostra)
{
    mostraStampa() = std::move(mostra);
}

void gfStampaTabella(QWidget* parent, const QString& didascalia, const QString& nomeReport, const QString& titolo)
{
    FormStampa finestra(parent);
    if (!titolo.isEmpty())
        finestra.setObjCollFormule({clsFormuleReport(QStringLiteral("Titolo"), titolo)});
    finestra.NomeCaption(didascalia);
    finestra.NomeReport({nomeReport});
    if (mostraStampa())
        mostraStampa()(finestra);
    else
        finestra.exec();
}
