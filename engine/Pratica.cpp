/*
 * Gives the texts for the choices of a case file: movement type, imputation of payments and rate.
 */
#include "engine/Pratica.h"

QString gfTestoTipoMovimento(TipoMovimento tipo)
{
    return tipo == TipoMovimento::Credito ? QStringLiteral("Credito") : QStringLiteral("Acconto");
}

QString gfTestoImputazione(ImputazionePagamenti imputazione)
{
    return imputazione == ImputazionePagamenti::InteressiPrima ? QStringLiteral("Art. 1194: prima agli interessi")
                                                               : QStringLiteral("Prima al capitale");
}

// Takes the whole case file because two choices need its data: an archive type returns its stored
// description unchanged, even if empty, and a fixed rate is shown with two decimals. A value
// outside the enum gives an empty text.
QString gfTestoSceltaTasso(const Pratica& pratica)
{
    switch (pratica.tasso) {
    case SceltaTassoPratica::Legale:
        return QStringLiteral("Interesse legale (art. 1284 c.1 c.c.)");
    case SceltaTassoPratica::Moratori:
        return QStringLiteral("Moratori D.Lgs. 231/2002 (transazioni dopo il 31/12/2012)");
    case SceltaTassoPratica::MoratoriFino2012:
        return QStringLiteral("Moratori D.Lgs. 231/2002 (transazioni fino al 31/12/2012)");
    case SceltaTassoPratica::TipoArchivio:
        return pratica.descrizioneTipo;
    case SceltaTassoPratica::Fisso:
        return QStringLiteral("Tasso fisso ") + gfFormattaEsatto(pratica.tassoFisso, 2) + QStringLiteral(" %");
    }
    return QString();
}
