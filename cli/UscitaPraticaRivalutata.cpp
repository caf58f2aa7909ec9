/*
 * Writes the result of a labour or value case either as Italian text or as a JSON object. Both
 * paths walk the rows in their stored order, choose a layout from the kind of row, and add totals
 * whose entries depend on the nature of the case. The text ends in an aligned table built by a
 * helper that takes any list of captions and amounts. The JSON builds its row array first, because
 * the common totals object takes it as an argument, and then adds the keys of the nature. Figures
 * come from the result as they stand and are rounded for output.
 */
#include "cli/UscitaPraticaRivalutata.h"

#include "comune/Helpers.h"
#include "print/IndiciPratica.h"

#include <QJsonArray>
#include <algorithm>

namespace {

QString importo(const Esatto& v)
{
    return gfFormattaEsatto(v, 2);
}

// Rounds while the value is still exact and converts to double afterwards. The order matters:
// 2.675 held as a double is slightly below the half and would round to 2.67, while the exact value
// is seen as a true half.
QJsonValue numeroJson(const Esatto& v, int decimali = 2)
{
    // Adding 0.0 turns a negative zero into a plain 0 and leaves other values alone, so the JSON
    // cannot show -0.
    return gfEsattoInDouble(gfArrotondaEsatto(v, decimali)) + 0.0;
}

// The description is put between quotes and left out with them when empty, so a movement without
// one reads as type, number and amount.
QString testoMovimento(const RigaPratica& r)
{
    QString t = gfTestoTipoMovimento(r.tipo) + QStringLiteral(" n. ") + QString::number(r.numero);
    if (!r.descrizione.isEmpty())
        t += QStringLiteral(" \"") + r.descrizione + QLatin1Char('"');
    return t + QLatin1Char(' ') + importo(r.importo);
}

// Returns one or more complete lines, each closed by a line end, so the caller can simply join the
// results. The nature matters just for payments, where labour cases also show the share that went
// to revaluation.
QString rigaTesto(const RigaPratica& r, NaturaPratica natura, IndiciPratica& indici)
{
    // Indent of the lines that do not open with a date: twelve blanks, the width of a
    // ten-character date and the two blanks after it.
    const QString rientro(12, QLatin1Char(' '));
    switch (r.genere) {
    case RigaPratica::Genere::Periodo: {
        const QString raccordo = IndiciPratica::conRaccordo(r)
            ? QStringLiteral(" x raccordo ") + IndiciPratica::raccordo(r) : QString();
        // The order of the arg calls follows the placeholder numbers: the first call fills %1 to
        // %3, the padded day count takes %4, and the last fills %5 to %9. Moving a call without
        // renumbering would put values in the wrong places. The credit prefix is empty when the
        // credit number is 0.
        QString t = rientro
            + QStringLiteral("%1dal %2 al %3 %4 gg  indici %5 -> %6%7, coeff. %8  capitale %9")
                  .arg(r.credito > 0 ? QStringLiteral("credito n. %1  ").arg(r.credito) : QString(), gfFormattaData(r.dal),
                       gfFormattaData(r.al))
                  .arg(r.giorni, 4)
                  .arg(indici.indiceDal(r), indici.indiceAl(r), raccordo, gfFormattaEsatto(r.coefficiente, 3),
                       importo(r.capitale))
            + QStringLiteral("  rivalutazione ") + importo(r.rivalutazione);
        // The interest part needs both days and a rate description; a period without either ends
        // at its revaluation. In the printed formula 36500 is 365 days times the 100 of the
        // percentage: 10000 at 2.5 % for 73 days gives 10000 x 2.5 x 73 / 36500 = 50.
        if (r.giorni > 0 && !r.descrizioneTasso.isEmpty())
            t += QStringLiteral("  %1 % x %2/36500 = %3").arg(gfFormattaEsatto(r.tasso, 2)).arg(r.giorni).arg(importo(r.interessi));
        return t + QLatin1Char('\n');
    }
    // The days appear twice, padded to four characters as %4 and plain as %7 inside the formula.
    // The rate description goes in with the last call because the multi-argument arg does not
    // rescan the text it inserts: a percent sign followed by a digit in it stays as written.
    case RigaPratica::Genere::Segmento:
        return rientro
            + QStringLiteral("%1dal %2 al %3 %4 gg  %5 x %6 % x %7/%8 = %9  %10\n")
                  .arg(r.credito > 0 ? QStringLiteral("credito n. %1  ").arg(r.credito) : QString(), gfFormattaData(r.dal),
                       gfFormattaData(r.al))
                  .arg(r.giorni, 4)
                  .arg(importo(r.capitale), gfFormattaEsatto(r.tasso, 2))
                  .arg(r.giorni)
                  .arg(r.divisore)
                  .arg(importo(r.interessi), r.descrizioneTasso);
    // Shows an amount brought back to an earlier value by division: 12000 with coefficient 1.200
    // gives 10000.
    case RigaPratica::Genere::Devalutazione: {
        // Number 0 marks a row that is not a numbered movement. It is introduced by its own
        // description and by the date `dal`, while a movement uses its full text and its own date.
        // The description is joined with + outside the format string, so arg never looks inside
        // it.
        const QString chi = r.numero == 0 ? r.descrizione : testoMovimento(r);
        const QString quando = gfFormattaData(r.numero == 0 ? r.dal : r.data);
        QString t = quando + QStringLiteral("  ") + chi
            + QStringLiteral(": %1 / %2 (%3) = %4 al %5\n")
                  .arg(importo(r.importo), gfFormattaEsatto(r.coefficiente, 3), indici.indiciDevalutazione(r),
                       importo(r.capitale), gfFormattaData(r.dal));
        // The remaining capital is printed for numbered movements alone; the row with number 0
        // stops at its devalued amount.
        if (r.numero != 0)
            t += rientro + QStringLiteral("residuo al %1: capitale %2\n").arg(gfFormattaData(r.dal), importo(r.capitaleResiduo));
        return t;
    }
    case RigaPratica::Genere::Nota:
        return gfFormattaData(r.data) + QStringLiteral("  ") + r.descrizione + QLatin1Char('\n');
    // Movements leave the switch and are written by the code below it; the other kinds have
    // already returned from their own case.
    case RigaPratica::Genere::Movimento:
        break;
    }
    QString t = gfFormattaData(r.data) + QStringLiteral("  ") + testoMovimento(r);
    // A payment shows how it was split. A labour payment of 1000 may read 100 to interest, 200 to
    // revaluation and 700 to capital; other natures have two shares and no mention of revaluation.
    if (r.tipo == TipoMovimento::Acconto) {
        if (natura == NaturaPratica::Lavoro)
            t += QStringLiteral(": agli interessi %1, alla rivalutazione %2, al capitale %3")
                     .arg(importo(r.imputatoInteressi), importo(r.imputatoRivalutazione), importo(r.imputatoCapitale));
        else
            t += QStringLiteral(": agli interessi %1, al capitale %2").arg(importo(r.imputatoInteressi), importo(r.imputatoCapitale));
    }
    // This and the closing surplus are independent of the movement type and appear when positive,
    // so a zero does not clutter the line.
    if (sgn(r.eccedenzaUsata) > 0)
        t += QStringLiteral(", meno l'eccedenza di %1").arg(importo(r.eccedenzaUsata));
    t += QLatin1Char('\n') + rientro
        + QStringLiteral("residuo al %1: capitale %2, interessi %3")
              .arg(gfFormattaData(r.data), importo(r.capitaleResiduo), importo(r.interessiResidui));
    if (sgn(r.eccedenza) > 0)
        t += QStringLiteral(", eccedenza ") + importo(r.eccedenza);
    return t + QLatin1Char('\n');
}

}  // namespace

// Knows two shapes: a segment, and a movement for whatever else it is given. Callers must
// therefore pass no other kind of row, or it would come out labelled as a movement.
QJsonObject gfJsonRigaPratica(const RigaPratica& r)
{
    QJsonObject o;
    if (r.genere == RigaPratica::Genere::Segmento) {
        o = QJsonObject{{QStringLiteral("Riga"), QStringLiteral("segmento")},
                        {QStringLiteral("Dal"), gfFormattaData(r.dal)},
                        {QStringLiteral("Al"), gfFormattaData(r.al)},
                        {QStringLiteral("Giorni"), r.giorni},
                        {QStringLiteral("Divisore"), r.divisore},
                        {QStringLiteral("Capitale"), numeroJson(r.capitale)},
                        {QStringLiteral("Tasso"), numeroJson(r.tasso, 6)},
                        {QStringLiteral("DescrizioneTasso"), r.descrizioneTasso},
                        {QStringLiteral("Interessi"), numeroJson(r.interessi)}};
    } else {
        o = QJsonObject{{QStringLiteral("Riga"), QStringLiteral("movimento")},
                        {QStringLiteral("Numero"), r.numero},
                        {QStringLiteral("Data"), gfFormattaData(r.data)},
                        {QStringLiteral("Tipo"), r.tipo == TipoMovimento::Credito ? QStringLiteral("credito")
                                                                                   : QStringLiteral("acconto")},
                        {QStringLiteral("Importo"), numeroJson(r.importo)},
                        {QStringLiteral("Descrizione"), r.descrizione},
                        {QStringLiteral("ImputatoInteressi"), numeroJson(r.imputatoInteressi)},
                        {QStringLiteral("ImputatoCapitale"), numeroJson(r.imputatoCapitale)},
                        {QStringLiteral("EccedenzaUsata"), numeroJson(r.eccedenzaUsata)}};
    }
    // The residue is added after the branches because both shapes carry the same three keys.
    o.insert(QStringLiteral("CapitaleResiduo"), numeroJson(r.capitaleResiduo));
    o.insert(QStringLiteral("InteressiResidui"), numeroJson(r.interessiResidui));
    o.insert(QStringLiteral("Eccedenza"), numeroJson(r.eccedenza));
    return o;
}

// The heading follows the nature in the case, while the rows and totals follow the nature in the
// result, so the two arguments must belong to the same calculation. Any nature other than labour
// gets the heading of a debt of value.
QString gfTestoPraticaRivalutata(const Pratica& p, const RisultatoPratica& x)
{
    QString t;
    if (!p.nome.isEmpty())
        t += QStringLiteral("Pratica: ") + p.nome + QLatin1Char('\n');
    t += QStringLiteral("Natura: ") + gfTestoNatura(p.natura) + QLatin1Char('\n');
    if (p.natura == NaturaPratica::Lavoro) {
        t += QStringLiteral("Dipendente pubblico: ") + (p.dipendentePubblico ? QStringLiteral("sì") : QStringLiteral("no"))
            + QLatin1Char('\n');
    } else {
        t += QStringLiteral("Danno: € %1 ai valori del %2, fatto del %3\n")
                 .arg(importo(p.danno.importo), gfFormattaData(p.danno.valoriAl), gfFormattaData(p.danno.dataFatto));
        t += QStringLiteral("Interessi: ") + gfTestoSceltaTasso(p) + QStringLiteral(", capitale rivalutato ")
            + (p.periodicita == PeriodicitaValore::Annuale ? QStringLiteral("anno per anno") : QStringLiteral("mese per mese"))
            + QLatin1Char('\n');
        if (p.sentenza.isValid())
            t += QStringLiteral("Sentenza: ") + gfFormattaData(p.sentenza) + QLatin1Char('\n');
    }
    t += QStringLiteral("Calcolo al: ") + gfFormattaData(x.al) + QStringLiteral("\n\n");
    // Declared outside the loop so that all rows share one object; rigaTesto takes it by non-const
    // reference.
    IndiciPratica indici;
    for (const RigaPratica& r : x.righe)
        t += rigaTesto(r, x.natura, indici);

    // The order of insertion is the order of printing, and amounts stay exact until the table
    // formats them.
    QVector<QPair<QString, Esatto>> totali;
    totali << qMakePair(x.natura == NaturaPratica::Lavoro ? QStringLiteral("Capitale") : QStringLiteral("Capitale al fatto"),
                        x.capitale);
    totali << qMakePair(QStringLiteral("Rivalutazione"), x.rivalutazione);
    totali << qMakePair(QStringLiteral("Interessi maturati"), x.interessiMaturati);
    // With no payments the whole group is skipped, including the interest paid, instead of
    // printing a run of zeros.
    if (sgn(x.acconti) > 0) {
        totali << qMakePair(QStringLiteral("Acconti"), x.acconti);
        if (x.natura == NaturaPratica::Valore)
            totali << qMakePair(QStringLiteral("Acconti al fatto"), x.accontiDevalutati);
        totali << qMakePair(QStringLiteral("Interessi pagati"), x.interessiPagati);
        if (x.natura == NaturaPratica::Lavoro) {
            totali << qMakePair(QStringLiteral("Rivalutazione pagata"), x.imputatoRivalutazione);
            totali << qMakePair(QStringLiteral("Capitale pagato"), x.imputatoCapitale);
        }
    }
    // Needs both a judgment date in the case and a positive total in the result. The JSON function
    // does not receive the case, so there the total alone decides.
    if (p.sentenza.isValid() && sgn(x.totaleSentenza) > 0) {
        totali << qMakePair(QStringLiteral("Totale alla sentenza"), x.totaleSentenza);
        totali << qMakePair(QStringLiteral("Interessi dopo la sentenza"), x.interessiSentenza);
    }
    totali << qMakePair(QStringLiteral("Totale dovuto"), x.totaleDovuto);
    if (sgn(x.eccedenza) > 0)
        totali << qMakePair(QStringLiteral("Eccedenza"), x.eccedenza);
    // The longest caption above, "Interessi dopo la sentenza", has 26 characters, so a column of
    // 28 leaves two blanks before the euro sign. A longer caption would not be cut, but would push
    // its amount out of line.
    return t + gfTestoTotaliPratica(x, totali, 28);
}

// Works in two passes: the first finds the widest formatted amount, the second pads the others to
// it. If the widest has 8 characters, an amount of 5 gets three blanks in front. An empty list
// leaves the width at 0 and still prints the date heading and the rules.
QString gfTestoTotaliPratica(const RisultatoPratica& x, const QVector<QPair<QString, Esatto>>& totali, int colonnaNomi)
{
    int larghezza = 0;
    for (const auto& [nome, valore] : totali)
        larghezza = std::max(larghezza, static_cast<int>(importo(valore).size()));
    QString t = QStringLiteral("\nAl ") + gfFormattaData(x.al) + QStringLiteral(":\n");
    for (const auto& [nome, valore] : totali)
        t += nome.leftJustified(colonnaNomi) + QStringLiteral("€ ") + importo(valore).rightJustified(larghezza) + QLatin1Char('\n');
    t += QLatin1Char('\n');
    for (const QString& r : x.regole + x.tassiApplicati)
        t += QStringLiteral("- ") + r + QLatin1Char('\n');
    return t;
}

// Each row becomes an object whose "Riga" key names its kind; a reader must look at that key
// first, because the other keys differ from kind to kind.
QJsonObject gfJsonPraticaRivalutata(const RisultatoPratica& x)
{
    QJsonArray righe;
    for (const RigaPratica& r : x.righe) {
        QJsonObject o;
        switch (r.genere) {
        case RigaPratica::Genere::Periodo:
            // Precision depends on the figure: amounts keep 2 decimals, the coefficient 3, indices
            // and rate 6, the linking coefficient 8. Unlike the text, the object has the linking
            // coefficient, rate and interest on all periods, even where the text leaves them out.
            o = QJsonObject{{QStringLiteral("Riga"), QStringLiteral("periodo")},
                            {QStringLiteral("Credito"), r.credito},
                            {QStringLiteral("Dal"), gfFormattaData(r.dal)},
                            {QStringLiteral("Al"), gfFormattaData(r.al)},
                            {QStringLiteral("Giorni"), r.giorni},
                            {QStringLiteral("Capitale"), numeroJson(r.capitale)},
                            {QStringLiteral("IndiceDal"), numeroJson(r.indiceDal, 6)},
                            {QStringLiteral("IndiceAl"), numeroJson(r.indiceAl, 6)},
                            {QStringLiteral("CoefficienteDiRaccordo"), numeroJson(r.raccordo, 8)},
                            {QStringLiteral("Coefficiente"), numeroJson(r.coefficiente, 3)},
                            {QStringLiteral("Rivalutazione"), numeroJson(r.rivalutazione)},
                            {QStringLiteral("Tasso"), numeroJson(r.tasso, 6)},
                            {QStringLiteral("Interessi"), numeroJson(r.interessi)}};
            break;
        case RigaPratica::Genere::Segmento:
            o = gfJsonRigaPratica(r);
            o.insert(QStringLiteral("Credito"), r.credito);
            break;
        // The devalued amount comes from the same `capitale` field that periods and segments
        // export as "Capitale"; here it is the result of the division, not its starting figure.
        case RigaPratica::Genere::Devalutazione:
            o = QJsonObject{{QStringLiteral("Riga"), QStringLiteral("devalutazione")},
                            {QStringLiteral("Numero"), r.numero},
                            {QStringLiteral("Descrizione"), r.descrizione},
                            {QStringLiteral("Dal"), gfFormattaData(r.dal)},
                            {QStringLiteral("Al"), gfFormattaData(r.al)},
                            {QStringLiteral("Importo"), numeroJson(r.importo)},
                            {QStringLiteral("IndiceDal"), numeroJson(r.indiceDal, 6)},
                            {QStringLiteral("IndiceAl"), numeroJson(r.indiceAl, 6)},
                            {QStringLiteral("CoefficienteDiRaccordo"), numeroJson(r.raccordo, 8)},
                            {QStringLiteral("Coefficiente"), numeroJson(r.coefficiente, 3)},
                            {QStringLiteral("Devalutato"), numeroJson(r.capitale)},
                            {QStringLiteral("CapitaleResiduo"), numeroJson(r.capitaleResiduo)}};
            break;
        case RigaPratica::Genere::Nota:
            o = QJsonObject{{QStringLiteral("Riga"), QStringLiteral("nota")},
                            {QStringLiteral("Credito"), r.credito},
                            {QStringLiteral("Data"), gfFormattaData(r.data)},
                            {QStringLiteral("Testo"), r.descrizione}};
            break;
        // The shared movement object has no share for revaluation, so it is added here, whatever
        // the nature.
        case RigaPratica::Genere::Movimento:
            o = gfJsonRigaPratica(r);
            o.insert(QStringLiteral("ImputatoRivalutazione"), numeroJson(r.imputatoRivalutazione));
            break;
        }
        righe.append(o);
    }
    QJsonObject o = gfJsonTotaliPratica(x, righe);
    o.insert(QStringLiteral("Natura"), gfCodiceNatura(x.natura));
    o.insert(QStringLiteral("Capitale"), numeroJson(x.capitale));
    o.insert(QStringLiteral("Rivalutazione"), numeroJson(x.rivalutazione));
    o.insert(QStringLiteral("Acconti"), numeroJson(x.acconti));
    // The key set depends on the nature: labour has the revaluation and capital paid, the others
    // the devalued payments and, when there is one, the total at the judgment. Scripts should not
    // expect both groups.
    if (x.natura == NaturaPratica::Lavoro) {
        o.insert(QStringLiteral("RivalutazionePagata"), numeroJson(x.imputatoRivalutazione));
        o.insert(QStringLiteral("CapitalePagato"), numeroJson(x.imputatoCapitale));
        o.insert(QStringLiteral("RivalutazioneResidua"), numeroJson(x.rivalutazioneResidua));
    } else {
        o.insert(QStringLiteral("AccontiDevalutati"), numeroJson(x.accontiDevalutati));
        if (sgn(x.totaleSentenza) > 0) {
            o.insert(QStringLiteral("TotaleSentenza"), numeroJson(x.totaleSentenza));
            o.insert(QStringLiteral("InteressiSentenza"), numeroJson(x.interessiSentenza));
        }
    }
    return o;
}

// QJsonObject keeps its keys sorted, with capitals before small letters, so "righe" is written
// after all the capitalised keys whatever the order of insertion.
QJsonObject gfJsonTotaliPratica(const RisultatoPratica& x, const QJsonArray& righe)
{
    QJsonObject o{{QStringLiteral("Al"), gfFormattaData(x.al)},
                  {QStringLiteral("CapitaleResiduo"), numeroJson(x.capitaleResiduo)},
                  {QStringLiteral("InteressiMaturati"), numeroJson(x.interessiMaturati)},
                  {QStringLiteral("InteressiPagati"), numeroJson(x.interessiPagati)},
                  {QStringLiteral("InteressiResidui"), numeroJson(x.interessiResidui)},
                  {QStringLiteral("TotaleDovuto"), numeroJson(x.totaleDovuto)},
                  {QStringLiteral("Eccedenza"), numeroJson(x.eccedenza)},
                  {QStringLiteral("Regole"), QJsonArray::fromStringList(x.regole)},
                  {QStringLiteral("Tassi"), QJsonArray::fromStringList(x.tassiApplicati)},
                  {QStringLiteral("righe"), righe}};
    // Without warnings the key is absent, not an empty array, so a reader must test for it.
    if (!x.avvisi.isEmpty())
        o.insert(QStringLiteral("Avvisi"), QJsonArray::fromStringList(x.avvisi));
    return o;
}
