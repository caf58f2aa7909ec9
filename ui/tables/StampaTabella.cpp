#include "ui/tables/StampaTabella.h"

#include "print/FormStampa.h"
#include "print/clsFormuleReport.h"

namespace {
AperturaStampaTabella& apertura()
{
    static AperturaStampaTabella a;
    return a;
}
}  // namespace

void gfImpostaAperturaStampaTabella(AperturaStampaTabella a)
{
    apertura() = std::move(a);
}

void gfStampaTabella(QWidget* parent, const QString& didascalia, const QString& nomeReport, const QString& titolo)
{
    FormStampa finestra(parent, apertura().motore ? apertura().motore() : nullptr);
    if (!titolo.isEmpty())
        finestra.setObjCollFormule({clsFormuleReport(QStringLiteral("Titolo"), titolo)});
    finestra.NomeCaption(didascalia);
    finestra.NomeReport({nomeReport});
    if (apertura().mostra)
        apertura().mostra(finestra);
    else
        finestra.exec();
}
