/*
 * Builds cells that pair a value with its kind, and writes a cell as CSV text. The amount and
 * percentage factories go through daNumero and add only a prefix or a suffix, which testoCsv
 * leaves out. testoCsv chooses the field to read by the kind alone, so a factory has to set the
 * kind and its matching field together.
 */
#include "print/TabellaEsportazione.h"

#include "comune/Helpers.h"
#include "print/MetodoEFonti.h"

int gfDecimaliNecessari(const Esatto& valore, int minimi, int massimi)
{
    int decimali = minimi;
    // Stops at the first scale that makes the value whole: 62,5 from 0 decimals is 125/2, then
    // 625, so 1. A third never becomes whole and ends at `massimi`.
    while (decimali < massimi && Esatto(valore * gfPotenzaDieci(decimali)).get_den() != 1)
        ++decimali;
    return decimali;
}

QString gfTestoPercento(const Esatto& percento)
{
    return gfFormattaEsatto(percento, gfDecimaliNecessari(percento, 0, 2)) + QStringLiteral(" %");
}

CellaEsportazione::CellaEsportazione(const QString& testo) : testo(testo) {}

CellaEsportazione CellaEsportazione::daTesto(const QString& testo)
{
    CellaEsportazione cella;
    cella.testo = testo;
    return cella;
}

CellaEsportazione CellaEsportazione::daNumero(const Esatto& numero, int decimali)
{
    CellaEsportazione cella;
    cella.tipo = Tipo::Numero;
    cella.numero = numero;
    cella.decimali = decimali;
    return cella;
}

CellaEsportazione CellaEsportazione::daDouble(double numero, int decimali)
{
    return daNumero(gfEsattoDaDouble(numero), decimali);
}

CellaEsportazione CellaEsportazione::daData(const QDate& data)
{
    CellaEsportazione cella;
    cella.tipo = Tipo::Data;
    cella.data = data;
    return cella;
}

CellaEsportazione CellaEsportazione::daImporto(const Esatto& importo, int decimali)
{
    CellaEsportazione cella = daNumero(importo, decimali);
    // The sign follows the number of decimals, so these also decide the currency.
    cella.prefisso = gfSimboloValuta(decimali) + QLatin1Char(' ');
    return cella;
}

CellaEsportazione CellaEsportazione::daPercento(const Esatto& percento, int decimali)
{
    CellaEsportazione cella = daNumero(percento, decimali);
    cella.suffisso = QStringLiteral(" %");
    return cella;
}

CellaEsportazione CellaEsportazione::daMese(const QDate& mese)
{
    CellaEsportazione cella;
    cella.tipo = Tipo::Mese;
    cella.data = mese;
    return cella;
}

QString CellaEsportazione::testoCsv() const
{
    switch (tipo) {
    case Tipo::Numero:
        return gfFormattaEsatto(numero, decimali, false);
    case Tipo::Data:
        // An invalid date gives an empty field.
        return data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    case Tipo::Mese:
        return data.isValid() ? gfMeseEAnno(data) : QString();
    case Tipo::Testo:
        break;
    }
    return testo;
}
