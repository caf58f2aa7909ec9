#include "print/TabellaEsportazione.h"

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

QString CellaEsportazione::testoCsv() const
{
    switch (tipo) {
    case Tipo::Numero:
        return gfFormattaEsatto(numero, decimali, false);
    case Tipo::Data:
        return data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    case Tipo::Testo:
        break;
    }
    return testo;
}
