#include "print/clsFormuleReport.h"

#include "app/Helpers.h"

clsFormuleReport::clsFormuleReport(const QString& nome, const QString& testo)
{
    setNomeFormula(nome);
    setTestoFormula(testo);
}

void clsFormuleReport::setNomeFormula(const QString& nome)
{
    nomeFormula_ = gfSostituisciApici(nome);
}

void clsFormuleReport::setTestoFormula(const QString& testo)
{
    testoFormula_ = gfSostituisciApici(testo);
}

QString clsFormuleReport::formula() const
{
    return nomeFormula_ + QStringLiteral(" ='") + testoFormula_ + QLatin1Char('\'');
}
