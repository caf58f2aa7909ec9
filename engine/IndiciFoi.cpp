/*
 * Reads the cost-of-living series through the source and turns each failure into a message for the
 * user. confronta joins the other steps: it reads both indices and the linking coefficient, then
 * computes their exact ratio. Reasons from the source are quoted inside the message.
 */
#include "engine/IndiciFoi.h"

#include "comune/Helpers.h"
#include "engine/CodiciCalcolo.h"
#include "engine/FonteDati.h"

int IndiciFoi::decimaliIndice(const Esatto& indice)
{
    const Esatto decimi = indice * 10;
    // 104.5 x 10 = 1045 is whole, so one decimal; 104.25 x 10 = 1042.5 is not, so two.
    return decimi.get_den() == 1 ? 1 : 2;
}

bool IndiciFoi::indice(const QDate& mese, Esatto& valore, QString& errore)
{
    if (!mese.isValid()) {
        errore = QStringLiteral("Mese non valido.");
        return false;
    }
    IndiceMese riga, stessa;
    QString motivo;
    // The source reads months in pairs, so the same month is asked twice and the second copy is
    // ignored.
    if (!fonte_.leggiIndici(kIndiceCostoVita, mese, mese, riga, stessa, motivo)) {
        errore = QStringLiteral("Impossibile leggere gli indici ISTAT dall'archivio (%1).").arg(motivo);
        return false;
    }
    // A zero or negative index counts as missing; confronta divides by this value.
    if (!riga.presente || sgn(riga.valore) <= 0) {
        errore = QStringLiteral("Indice ISTAT FOI di %1 non presente in archivio: impossibile effettuare il calcolo.")
                     .arg(gfMeseEAnno(mese));
        return false;
    }
    valore = riga.valore;
    return true;
}

bool IndiciFoi::raccordo(const QDate& da, const QDate& a, Esatto& coefficiente, QString& errore)
{
    QString motivo;
    const CatenaRaccordi* catena = fonte_.raccordi(kIndiceCostoVita, motivo);
    if (!catena) {
        errore = QStringLiteral("Impossibile leggere i coefficienti di raccordo dall'archivio (%1).").arg(motivo);
        return false;
    }
    coefficiente = catena->coefficiente(da, a);
    return true;
}

bool IndiciFoi::confronta(const QDate& da, const QDate& a, ConfrontoIndici& confronto, QString& errore)
{
    // Filled apart, so that confronto is untouched when a read fails.
    ConfrontoIndici c;
    c.da = QDate(da.year(), da.month(), 1);
    c.a = QDate(a.year(), a.month(), 1);
    // Stops at the first failure, whose reason is the one left in errore.
    if (!indice(c.da, c.indiceDa, errore) || !indice(c.a, c.indiceA, errore) || !raccordo(c.da, c.a, c.raccordo, errore))
        return false;
    // With indices 100 and 110 and a coefficient of 1.2: 110 x 1.2 / 100 = 1.32, a change of 32%.
    c.rapporto = c.indiceA * c.raccordo / c.indiceDa;
    confronto = c;
    return true;
}

bool IndiciFoi::limiti(QDate& primo, QDate& ultimo, QString& errore)
{
    LimitiIndice l;
    QString motivo;
    if (!fonte_.limitiIndice(kIndiceCostoVita, l, motivo)) {
        errore = QStringLiteral("Impossibile leggere gli indici ISTAT dall'archivio (%1).").arg(motivo);
        return false;
    }
    // The read succeeded but the series is empty.
    if (!l.meseMinimo.isValid()) {
        errore = QStringLiteral("Nessun indice ISTAT FOI in archivio: impossibile effettuare il calcolo.");
        return false;
    }
    primo = l.meseMinimo;
    ultimo = l.meseMassimo;
    return true;
}
