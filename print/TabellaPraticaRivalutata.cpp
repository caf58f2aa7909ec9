/*
 * Lays out a calculated case file, labour credits or a debt of value, as one table of 21 columns.
 * Each row of the result becomes one line, in the same order; its kind decides which columns are
 * filled and nomeRiga gives its name. The totals, rules, rates and warnings follow as notes. The
 * figures come ready from the result and the case data from the file: only the sign of payments
 * and the decimals are settled here. Cells match their headers by position alone, so every kind of
 * row must supply exactly 21 of them.
 */
#include "print/TabellaPraticaRivalutata.h"

#include "comune/Helpers.h"
#include "engine/CalcoloPratica.h"
#include "print/IndiciPratica.h"

namespace {

// A credit number above zero replaces the generic name: 3 gives "Credito n. 3" for a period and
// for an interest segment alike, while 0 gives "Periodo" or "Interessi legali".
QString nomeRiga(const RigaPratica& r)
{
    switch (r.genere) {
    case RigaPratica::Genere::Periodo:
        return r.credito > 0 ? QStringLiteral("Credito n. %1").arg(r.credito) : QStringLiteral("Periodo");
    case RigaPratica::Genere::Segmento:
        return r.credito > 0 ? QStringLiteral("Credito n. %1").arg(r.credito) : QStringLiteral("Interessi legali");
    case RigaPratica::Genere::Devalutazione:
        // Number 0 marks the damage itself, any other number a payment. The table below relies on
        // the same convention when it picks the dates and the capital column of these rows.
        return r.numero == 0 ? QStringLiteral("Danno") : QStringLiteral("Acconto n. %1").arg(r.numero);
    case RigaPratica::Genere::Nota:
        return QStringLiteral("Nota");
    // Leaves the switch for the common ending: the text of the movement's type and its number.
    case RigaPratica::Genere::Movimento:
        break;
    }
    return gfTestoTipoMovimento(r.tipo) + QStringLiteral(" n. ") + QString::number(r.numero);
}

}  // namespace

TabellaEsportazione gfTabellaPraticaRivalutata(const Pratica& pratica, const RisultatoPratica& x, int decimali)
{
    TabellaEsportazione t;
    t.titolo = QStringLiteral("Prospetto di calcolo");
    // Columns 1 to 6 identify the row, 7 to 12 hold the indices, 13 to 16 capital, revaluation,
    // rate and interest, 17 to 19 the split of a payment, 20 and 21 what remains. A column added
    // or moved here must be added or moved in all five branches of the switch.
    t.intestazione = QStringList{QStringLiteral("Dal / Data"),        QStringLiteral("Al"),
                                 QStringLiteral("Giorni"),            QStringLiteral("Riga"),
                                 QStringLiteral("Descrizione"),       QStringLiteral("Importo"),
                                 QStringLiteral("Indice iniziale"),   QStringLiteral("Base indice iniziale"),
                                 QStringLiteral("Indice finale"),     QStringLiteral("Base indice finale"),
                                 QStringLiteral("Raccordo"),          QStringLiteral("Coefficiente"),
                                 QStringLiteral("Capitale"),
                                 QStringLiteral("Rivalutazione"),     QStringLiteral("Tasso %"),
                                 QStringLiteral("Interessi"),         QStringLiteral("Imputato agli interessi"),
                                 QStringLiteral("Imputato alla rivalutazione"), QStringLiteral("Imputato al capitale"),
                                 QStringLiteral("Capitale residuo"),  QStringLiteral("Interessi residui")};
    const auto numero = [decimali](const Esatto& v) { return CellaEsportazione::daNumero(v, decimali); };
    // An empty text rather than a zero, so that a column that does not apply to a row differs from
    // an amount of zero.
    const auto vuota = [] { return CellaEsportazione::daTesto(QString()); };
    // The decimals of an index depend on its value, not on the decimals chosen for the amounts.
    const auto indice = [](const Esatto& v) { return CellaEsportazione::daNumero(v, gfDecimaliIndice(v)); };
    // Two decimals when they hold the rate exactly, otherwise four: 2,5 is written 2,50, but 1,925
    // would change if rounded to two and is written 1,9250.
    const auto tasso = [](const Esatto& v) { return CellaEsportazione::daNumero(v, gfArrotondaEsatto(v, 2) == v ? 2 : 4); };
    // The indices, each with its base, and the chain between the bases: the coefficient is
    // indice finale / indice iniziale x raccordo.
    IndiciPratica basi;
    // Fills columns 7 to 12 in one go, since appending a list to a list adds its cells one by one.
    // The link has eight decimals and the coefficient three, whatever the decimals of the amounts.
    const auto indici = [&](const RigaPratica& r) {
        return QList<CellaEsportazione>{indice(r.indiceDal), CellaEsportazione::daTesto(basi.baseDal(r)), indice(r.indiceAl),
                                        CellaEsportazione::daTesto(basi.baseAl(r)), CellaEsportazione::daNumero(r.raccordo, 8),
                                        CellaEsportazione::daNumero(r.coefficiente, 3)};
    };
    for (const RigaPratica& r : x.righe) {
        QList<CellaEsportazione> c;
        switch (r.genere) {
        // A period carries revaluation and interest together; the five columns of payments and
        // residues stay empty.
        case RigaPratica::Genere::Periodo:
            c << CellaEsportazione::daData(r.dal) << CellaEsportazione::daData(r.al) << CellaEsportazione::daNumero(r.giorni, 0)
              << CellaEsportazione::daTesto(nomeRiga(r)) << CellaEsportazione::daTesto(r.descrizioneTasso) << vuota()
              << indici(r) << numero(r.capitale) << numero(r.rivalutazione) << tasso(r.tasso) << numero(r.interessi) << vuota() << vuota()
              << vuota() << vuota() << vuota();
            break;
        // A segment bears interest only, so the indices and the revaluation are empty, but it
        // shows the capital and interest left.
        case RigaPratica::Genere::Segmento:
            c << CellaEsportazione::daData(r.dal) << CellaEsportazione::daData(r.al) << CellaEsportazione::daNumero(r.giorni, 0)
              << CellaEsportazione::daTesto(nomeRiga(r)) << CellaEsportazione::daTesto(r.descrizioneTasso) << vuota() << vuota()
              << vuota() << vuota() << vuota() << vuota() << vuota() << numero(r.capitale) << vuota() << tasso(r.tasso) << numero(r.interessi) << vuota()
              << vuota() << vuota() << numero(r.capitaleResiduo) << numero(r.interessiResidui);
            break;
        // The dates run backwards, from the date of the amount to that of the fact: 1.200 with
        // coefficient 1,2 becomes a capital of 1.000. Only a payment has a share taken off the
        // capital, so the damage leaves that column empty.
        case RigaPratica::Genere::Devalutazione:
            // The amount at its own date, divided by the coefficient: the capital at the fact.
            c << CellaEsportazione::daData(r.numero == 0 ? r.al : r.data) << CellaEsportazione::daData(r.dal) << vuota()
              << CellaEsportazione::daTesto(nomeRiga(r))
              << CellaEsportazione::daTesto((r.descrizione.isEmpty() ? QString() : r.descrizione + QStringLiteral(" - "))
                                            + QStringLiteral("devalutato alla data del fatto"))
              << numero(r.importo) << indici(r) << numero(r.capitale) << vuota() << vuota() << vuota() << vuota() << vuota()
              << (r.numero == 0 ? vuota() : numero(r.imputatoCapitale)) << numero(r.capitaleResiduo) << vuota();
            break;
        case RigaPratica::Genere::Nota:
            c << CellaEsportazione::daData(r.data) << vuota() << vuota() << CellaEsportazione::daTesto(nomeRiga(r))
              << CellaEsportazione::daTesto(r.descrizione) << (sgn(r.importo) != 0 ? numero(r.importo) : vuota());
            // Six cells are already in the row; these fifteen complete the 21.
            for (int i = 0; i < 15; ++i)
                c << vuota();
            break;
        case RigaPratica::Genere::Movimento: {
            // Only a payment is printed with its sign reversed, 500 as -500, and split among
            // interest, revaluation and capital. For other movements those three columns are
            // empty.
            const bool acconto = r.tipo == TipoMovimento::Acconto;
            c << CellaEsportazione::daData(r.data) << vuota() << vuota() << CellaEsportazione::daTesto(nomeRiga(r))
              << CellaEsportazione::daTesto(r.descrizione) << numero(acconto ? Esatto(-r.importo) : r.importo) << vuota()
              << vuota() << vuota() << vuota() << vuota() << vuota() << vuota() << vuota() << vuota() << vuota()
              << (acconto ? numero(r.imputatoInteressi) : vuota()) << (acconto ? numero(r.imputatoRivalutazione) : vuota())
              << (acconto ? numero(r.imputatoCapitale) : vuota()) << numero(r.capitaleResiduo) << numero(r.interessiResidui);
            break;
        }
        }
        t.righe << c;
    }

    const auto importo = [decimali](const Esatto& v) { return CellaEsportazione::daImporto(v, decimali); };
    // Notes are read in the order of these calls. Plain strings become cells by implicit
    // conversion, while amounts and dates are built as typed cells first.
    const auto nota = [&t](const QString& nome, const CellaEsportazione& valore) {
        t.note << QPair<QString, CellaEsportazione>{nome, valore};
    };
    nota(QStringLiteral("Pratica"), pratica.nome);
    nota(QStringLiteral("Natura"), gfTestoNatura(pratica.natura));
    nota(QStringLiteral("Calcolo al"), CellaEsportazione::daData(x.al));
    // The damage, its dates and the choice of rate are printed only for a case that is not of
    // labour; the same x.capitale is named "Capitale" in one branch and "Capitale al fatto" in the
    // other.
    if (pratica.natura == NaturaPratica::Lavoro) {
        nota(QStringLiteral("Dipendente pubblico"), pratica.dipendentePubblico ? QStringLiteral("sì") : QStringLiteral("no"));
        nota(QStringLiteral("Capitale"), importo(x.capitale));
    } else {
        nota(QStringLiteral("Danno"), importo(pratica.danno.importo));
        nota(QStringLiteral("Valori al"), CellaEsportazione::daData(pratica.danno.valoriAl));
        nota(QStringLiteral("Data del fatto"), CellaEsportazione::daData(pratica.danno.dataFatto));
        nota(QStringLiteral("Interessi"), gfTestoSceltaTasso(pratica) + QStringLiteral(", capitale rivalutato ")
                                             + (pratica.periodicita == PeriodicitaValore::Annuale ? QStringLiteral("anno per anno")
                                                                                                  : QStringLiteral("mese per mese")));
        if (pratica.sentenza.isValid())
            nota(QStringLiteral("Sentenza al"), CellaEsportazione::daData(pratica.sentenza));
        nota(QStringLiteral("Capitale al fatto"), importo(x.capitale));
    }
    nota(QStringLiteral("Rivalutazione"), importo(x.rivalutazione));
    nota(QStringLiteral("Interessi maturati"), importo(x.interessiMaturati));
    // Payments, judgment and excess appear only when above zero, so a case without them has no
    // lines of zeros.
    if (sgn(x.acconti) > 0) {
        nota(QStringLiteral("Acconti"), importo(x.acconti));
        if (pratica.natura == NaturaPratica::Valore)
            nota(QStringLiteral("Acconti al fatto"), importo(x.accontiDevalutati));
    }
    if (sgn(x.totaleSentenza) > 0) {
        nota(QStringLiteral("Totale alla sentenza"), importo(x.totaleSentenza));
        nota(QStringLiteral("Interessi dopo la sentenza"), importo(x.interessiSentenza));
    }
    nota(QStringLiteral("Totale dovuto"), importo(x.totaleDovuto));
    if (sgn(x.eccedenza) > 0)
        nota(QStringLiteral("Eccedenza"), importo(x.eccedenza));
    // One note for each string, with the label repeated.
    for (const QString& r : x.regole)
        nota(QStringLiteral("Regola"), r);
    for (const QString& r : x.tassiApplicati)
        nota(QStringLiteral("Tassi e fonti"), r);
    for (const QString& a : x.avvisi)
        nota(QStringLiteral("Avviso"), a);
    return t;
}
