#include "print/clsFormuleReport.h"

#include "comune/Helpers.h"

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
    // A blank in place of the apostrophe would print "dell assegno": the typographic
    // apostrophe reads right on paper and cannot end the quoted text either.
    testoFormula_ = QString(testo).replace(QLatin1Char('\''), QChar(0x2019));
}

QString clsFormuleReport::formula() const
{
    return nomeFormula_ + QStringLiteral(" ='") + testoFormula_ + QLatin1Char('\'');
}
