/*
 * Produces yearly averages of the index and, from them or from single months, the coefficients
 * that bring a past sum to a chosen month. Both tables first fix the final month and its limits,
 * then build their rows aside and hand them over only when every row succeeded. The yearly table
 * relies on gfMediaAnnua expressing its average in the base of December, and links from that month
 * onwards.
 */
#include "engine/CoefficientiStorici.h"

#include "comune/Helpers.h"
#include "comune/RegolaArrotondamento.h"

#include <algorithm>

bool gfMediaAnnua(IndiciFoi& indici, int anno, MediaAnnua& media, QString& errore)
{
    const QDate dicembre(anno, 12, 1);
    Esatto somma;
    int decimali = 1;
    for (int mese = 1; mese <= 12; ++mese) {
        const QDate m(anno, mese, 1);
        Esatto valore, raccordo;
        if (!indici.indice(m, valore, errore) || !indici.raccordo(m, dicembre, raccordo, errore))
            return false;
        // The average takes the finest precision found among the twelve months, and at least one
        // decimal.
        decimali = std::max(decimali, IndiciFoi::decimaliIndice(valore));
        // January 1992 still counted tobacco: brought to the series of the rest of the year.
        somma += valore * raccordo;
    }
    media.anno = anno;
    media.decimali = decimali;
    media.media = gfArrotondaEsatto(somma / 12, decimali, RegolaArrotondamento::MetaPerEccesso);
    media.pubblicata = false;
    Esatto nuovaBase;
    // December to January shows whether a new base starts right after this year; a coefficient of
    // 1 means there is no change and the computed mean stands.
    if (!indici.raccordo(dicembre, dicembre.addMonths(1), nuovaBase, errore))
        return false;
    const Esatto pubblicata = nuovaBase * 100;
    // The product counts as a published average only if it fits the decimals of the months. At one
    // decimal, 1,373 gives 137,3 and is taken; 1,0715 would give 107,15, which rounding alters, so
    // the mean is kept.
    if (nuovaBase != 1 && gfArrotondaEsatto(pubblicata, decimali) == pubblicata) {
        media.media = pubblicata;
        media.pubblicata = true;
    }
    return true;
}

namespace {

// Reduces the date to the first of its month and reads that month's index, so a final month
// without an index stops the table before any row is built.
bool meseFinale(IndiciFoi& indici, const QDate& al, QDate& fine, Esatto& indiceFine, QString& errore)
{
    if (!al.isValid()) {
        errore = QStringLiteral("Mese non valido.");
        return false;
    }
    fine = QDate(al.year(), al.month(), 1);
    return indici.indice(fine, indiceFine, errore);
}

}  // namespace

bool gfCoefficientiAnnuali(IndiciFoi& indici, const QDate& al, QVector<CoefficienteStorico>& tabella, QString& errore)
{
    QDate fine, primo, ultimo;
    Esatto indiceFine;
    if (!meseFinale(indici, al, fine, indiceFine, errore) || !indici.limiti(primo, ultimo, errore))
        return false;
    // A year counts only when all its months are in the series.
    const int primoAnno = primo.month() == 1 ? primo.year() : primo.year() + 1;
    QVector<CoefficienteStorico> righe;
    for (int anno = primoAnno; anno < fine.year(); ++anno) {
        MediaAnnua media;
        CoefficienteStorico c;
        c.mese = QDate(anno, 1, 1);
        c.annuale = true;
        // The link starts from December because the average is in that month's base, even when the
        // base changed during the year.
        if (!gfMediaAnnua(indici, anno, media, errore) || !indici.raccordo(QDate(anno, 12, 1), fine, c.raccordo, errore))
            return false;
        c.indice = media.media;
        c.decimaliIndice = media.decimali;
        c.mediaPubblicata = media.pubblicata;
        // With a final index of 120, a link of 1,1 and an average of 110 the coefficient is 120 x
        // 1,1 / 110 = 1,2.
        c.coefficiente = gfArrotondaEsatto(indiceFine * c.raccordo / c.indice, 4);
        righe.push_back(c);
    }
    if (righe.isEmpty()) {
        errore = QStringLiteral("Nessun anno completo prima del %1 in archivio.").arg(fine.year());
        return false;
    }
    tabella = std::move(righe);
    return true;
}

bool gfCoefficientiMensili(IndiciFoi& indici, const QDate& dal, const QDate& al, QVector<CoefficienteStorico>& tabella,
                           QString& errore)
{
    QDate fine, primo, ultimo;
    Esatto indiceFine;
    if (!meseFinale(indici, al, fine, indiceFine, errore) || !indici.limiti(primo, ultimo, errore))
        return false;
    QDate inizio = dal.isValid() ? QDate(dal.year(), dal.month(), 1) : primo;
    if (inizio > fine) {
        errore = QStringLiteral("Il mese iniziale (%1) segue il mese finale (%2).")
                     .arg(gfMeseEAnno(inizio), gfMeseEAnno(fine));
        return false;
    }
    QVector<CoefficienteStorico> righe;
    // The final month is included, so the last row compares it with itself.
    for (QDate m = inizio; m <= fine; m = m.addMonths(1)) {
        ConfrontoIndici c;
        if (!indici.confronta(m, fine, c, errore))
            return false;
        righe.push_back(CoefficienteStorico{m, false, c.indiceDa, IndiciFoi::decimaliIndice(c.indiceDa), c.raccordo,
                                            gfArrotondaEsatto(c.rapporto, 3)});
    }
    tabella = std::move(righe);
    return true;
}
