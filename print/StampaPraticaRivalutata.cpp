/*
 * Supplies the parts of a case file's print that depend on its nature. gfDatiNaturaStampa composes
 * the descriptive text of the summary row, and gfInserisciRigaRivalutata binds and executes one
 * row for a period, a devalued amount or a note. The row goes through a query prepared by the
 * caller, who also supplies the running number and the IndiciPratica object used for the bases of
 * the indices. Errors are left in the query for the caller to read.
 */
#include "print/StampaPraticaRivalutata.h"

#include "comune/Helpers.h"
#include "engine/CalcoloPratica.h"
#include "print/IndiciPratica.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

QVariant nullo(QMetaType::Type tipo)
{
    return QVariant(QMetaType(tipo));
}

QVariant numero(const Esatto& v)
{
    return gfEsattoInDouble(v);
}

}  // namespace

// A money debt has no data of its own and gives an empty text. A labour credit gives one line; a
// debt of value leaves the switch and is described below.
QString gfDatiNaturaStampa(const Pratica& p)
{
    switch (p.natura) {
    case NaturaPratica::Denaro:
        return QString();
    case NaturaPratica::Lavoro:
        return QStringLiteral("Dipendente pubblico: ") + (p.dipendentePubblico ? QStringLiteral("sì") : QStringLiteral("no"));
    case NaturaPratica::Valore:
        break;
    }
    // The five texts are put in by a single arg() call, so a percent sign inside one of them is
    // not taken for another placeholder.
    QString t = QStringLiteral("Danno di € %1 ai valori del %2, data del fatto %3\nInteressi compensativi: %4, capitale "
                               "rivalutato %5")
                    .arg(gfFormattaEsatto(p.danno.importo, 2), gfFormattaData(p.danno.valoriAl), gfFormattaData(p.danno.dataFatto),
                         gfTestoSceltaTasso(p),
                         p.periodicita == PeriodicitaValore::Annuale ? QStringLiteral("anno per anno")
                                                                     : QStringLiteral("mese per mese"));
    if (p.sentenza.isValid())
        t += QStringLiteral("\nSentenza al ") + gfFormattaData(p.sentenza);
    return t;
}

// Three flags decide, column by column, between a value and a typed NULL. Binding is by position,
// so a column that does not apply still needs its null: skipping one would move the rest a place
// to the left.
bool gfInserisciRigaRivalutata(QSqlQuery& q, int ordine, const RigaPratica& r, IndiciPratica& indici)
{
    const bool periodo = r.genere == RigaPratica::Genere::Periodo;
    const bool devalutazione = r.genere == RigaPratica::Genere::Devalutazione;
    const bool nota = r.genere == RigaPratica::Genere::Nota;
    const QVariant nessunaData = nullo(QMetaType::QDate);
    const QVariant nessunNumero = nullo(QMetaType::Double);
    q.addBindValue(ordine);
    // Continues the codes 0 and 1 of segments and movements: 2 period, 3 devalued amount, 4 for
    // what remains.
    q.addBindValue(periodo ? 2 : devalutazione ? 3 : 4);
    // Dal: the period's start, the date of the devalued amount, the note's date; Al: the
    // period's end, the date of the fact.
    q.addBindValue(periodo ? r.dal : devalutazione ? (r.numero == 0 ? r.al : r.data) : r.data);
    q.addBindValue(periodo ? QVariant(r.al) : devalutazione ? QVariant(r.dal) : nessunaData);
    q.addBindValue(periodo ? QVariant(r.giorni) : nullo(QMetaType::Int));
    // The divisor of a period is fixed at 365, not read from the row.
    q.addBindValue(periodo ? QVariant(365) : nullo(QMetaType::Int));
    q.addBindValue(nota ? nessunNumero : numero(r.capitale));
    // A period of no days has no rate to show, so the column is NULL rather than 0.
    q.addBindValue(periodo && r.giorni > 0 ? numero(r.tasso) : nessunNumero);
    q.addBindValue(periodo ? QVariant(r.descrizioneTasso) : nullo(QMetaType::QString));
    q.addBindValue(periodo ? numero(r.interessi) : nessunNumero);
    q.addBindValue(devalutazione ? QVariant(r.numero) : nullo(QMetaType::Int));
    q.addBindValue(devalutazione ? QVariant(r.numero == 0 ? QStringLiteral("Danno") : QStringLiteral("Acconto"))
                                 : nullo(QMetaType::QString));
    // A note carries an amount only when it is not zero.
    q.addBindValue(devalutazione || (nota && sgn(r.importo) != 0) ? numero(r.importo) : nessunNumero);
    q.addBindValue(periodo ? nullo(QMetaType::QString) : QVariant(r.descrizione));
    q.addBindValue(nessunNumero);
    // The damage, number 0, is not charged to anything; only the payments are.
    q.addBindValue(devalutazione && r.numero != 0 ? numero(r.imputatoCapitale) : nessunNumero);
    q.addBindValue(nessunNumero);
    q.addBindValue(devalutazione ? numero(r.capitaleResiduo) : nessunNumero);
    q.addBindValue(nessunNumero);
    q.addBindValue(nessunNumero);
    q.addBindValue(r.credito > 0 ? QVariant(r.credito) : nullo(QMetaType::Int));
    q.addBindValue(nota ? nessunNumero : numero(r.indiceDal));
    q.addBindValue(nota ? nessunNumero : numero(r.indiceAl));
    q.addBindValue(nota ? nessunNumero : numero(r.coefficiente));
    q.addBindValue(periodo ? numero(r.rivalutazione) : nessunNumero);
    q.addBindValue(nessunNumero);
    // A period's column always, like the main period table; a devalued amount's sentence
    // only where the coefficient needs it.
    q.addBindValue(periodo || (devalutazione && IndiciPratica::conRaccordo(r)) ? numero(r.raccordo) : nessunNumero);
    // `indici` is passed by reference and not const, so the caller keeps one object for all the
    // rows.
    q.addBindValue(nota ? nullo(QMetaType::QString) : QVariant(indici.baseDal(r)));
    q.addBindValue(nota ? nullo(QMetaType::QString) : QVariant(indici.baseAl(r)));
    return q.exec();
}
