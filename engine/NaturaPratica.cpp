/*
 * Turns the nature of a case file and its revaluation period into stored codes and back, gives the
 * nature its printed text and formats an index. Reading compares with what the writing function
 * returns, so the code strings stand in one place.
 */
#include "engine/NaturaPratica.h"

QString gfCodiceNatura(NaturaPratica natura)
{
    switch (natura) {
    case NaturaPratica::Lavoro:
        return QStringLiteral("lavoro");
    case NaturaPratica::Valore:
        return QStringLiteral("valore");
    case NaturaPratica::Denaro:
        break;
    }
    return QStringLiteral("denaro");
}

// The match is exact, case included, and on false `natura` keeps its value. A nature added to the
// enum must join this list too, or its code could not be read back.
bool gfNaturaDaCodice(const QString& codice, NaturaPratica& natura)
{
    for (NaturaPratica n : {NaturaPratica::Denaro, NaturaPratica::Lavoro, NaturaPratica::Valore})
        if (codice == gfCodiceNatura(n)) {
            natura = n;
            return true;
        }
    return false;
}

QString gfTestoNatura(NaturaPratica natura)
{
    switch (natura) {
    case NaturaPratica::Lavoro:
        return QStringLiteral("Crediti di lavoro (art. 429 c.3 c.p.c.)");
    case NaturaPratica::Valore:
        return QStringLiteral("Debito di valore (risarcimento del danno)");
    case NaturaPratica::Denaro:
        break;
    }
    return QStringLiteral("Debito di denaro");
}

QString gfCodicePeriodicita(PeriodicitaValore periodicita)
{
    return periodicita == PeriodicitaValore::Mensile ? QStringLiteral("mensile") : QStringLiteral("annuale");
}

bool gfPeriodicitaDaCodice(const QString& codice, PeriodicitaValore& periodicita)
{
    for (PeriodicitaValore p : {PeriodicitaValore::Annuale, PeriodicitaValore::Mensile})
        if (codice == gfCodicePeriodicita(p)) {
            periodicita = p;
            return true;
        }
    return false;
}

QDate gfUltimoGiornoCumuloPubblico()
{
    return QDate(1994, 12, 31);
}

int gfDecimaliIndice(const Esatto& indice)
{
    // 101 stops at 1 decimal, 98,75 at 2. The cap of 6 ends the search for a fraction such as 1/3,
    // which no number of decimals equals.
    int decimali = 1;
    while (decimali < 6 && gfArrotondaEsatto(indice, decimali) != indice)
        ++decimali;
    return decimali;
}

QString gfTestoIndice(const Esatto& indice)
{
    return gfFormattaEsatto(indice, gfDecimaliIndice(indice));
}
