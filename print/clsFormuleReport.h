#pragma once
// One report formula: a named text the report shows, such as its title ("Titolo") or a
// note ("Dicitura"). The text stands between apostrophes in the formula handed to the
// report engine, so the name's apostrophes become blanks and the text's the typographic
// apostrophe (’), which prints as the writer meant.

#include <QList>
#include <QString>

class clsFormuleReport {
public:
    clsFormuleReport() = default;
    clsFormuleReport(const QString& nome, const QString& testo);

    QString NomeFormula() const { return nomeFormula_; }
    void setNomeFormula(const QString& nome);
    QString TestoFormula() const { return testoFormula_; }
    void setTestoFormula(const QString& testo);

    // The formula as the report engine takes it: Nome ='Testo'
    QString formula() const;

private:
    QString nomeFormula_;
    QString testoFormula_;
};

using CollezioneFormule = QList<clsFormuleReport>;
