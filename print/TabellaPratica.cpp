/*
 * Lays out a money case as one chronicle of interest segments and movements, followed by notes
 * with the settings, totals, rules, rates and warnings. Cases of another nature are handed to
 * gfTabellaPraticaRivalutata before anything is built. Both kinds of row share one set of columns,
 * with empty text cells where a column does not apply, so every row must append its cells in the
 * order of the header.
 */
#include "print/TabellaPratica.h"

#include "comune/Helpers.h"
#include "engine/CalcoloPratica.h"
#include "print/TabellaPraticaRivalutata.h"

namespace {

QString nomeRiga(const RigaPratica& r)
{
    // A segment has no number of its own to show; a movement is told apart by type and number.
    if (r.genere == RigaPratica::Genere::Segmento)
        return QStringLiteral("Interessi");
    return gfTestoTipoMovimento(r.tipo) + QStringLiteral(" n. ") + QString::number(r.numero);
}

}  // namespace

TabellaEsportazione gfTabellaPratica(const Pratica& pratica, const RisultatoPratica& x, int decimali)
{
    if (pratica.natura != NaturaPratica::Denaro)
        return gfTabellaPraticaRivalutata(pratica, x, decimali);
    TabellaEsportazione t;
    t.titolo = QStringLiteral("Prospetto di calcolo");
    // Fourteen columns. Each branch of the loop below fills the first eleven and the shared line
    // after it the last three, so a column added here needs a cell in both branches or in that
    // line.
    t.intestazione = QStringList{QStringLiteral("Dal / Data"),        QStringLiteral("Al"),
                                 QStringLiteral("Giorni"),            QStringLiteral("Riga"),
                                 QStringLiteral("Descrizione"),       QStringLiteral("Importo"),
                                 QStringLiteral("Capitale"),          QStringLiteral("Tasso %"),
                                 QStringLiteral("Interessi"),         QStringLiteral("Imputato agli interessi"),
                                 QStringLiteral("Imputato al capitale"), QStringLiteral("Capitale residuo"),
                                 QStringLiteral("Interessi residui"), QStringLiteral("Eccedenza")};
    // Column figures carry no currency sign, unlike the amounts in the notes.
    const auto numero = [decimali](const Esatto& v) { return CellaEsportazione::daNumero(v, decimali); };
    // An empty text rather than a zero, so that a column that does not apply is not read as a
    // figure.
    const auto vuota = [] { return CellaEsportazione::daTesto(QString()); };
    for (const RigaPratica& r : x.righe) {
        QList<CellaEsportazione> c;
        if (r.genere == RigaPratica::Genere::Segmento) {
            // The year's length is mentioned only when it is not 365: a divisor of 360 adds "
            // (anno di 360 giorni)" to the rate's description.
            const QString divisore = r.divisore == 365 ? QString() : QStringLiteral(" (anno di %1 giorni)").arg(r.divisore);
            // The rate takes 2 decimals if rounding to 2 leaves it unchanged, otherwise 4: 2,5
            // gives 2,50 and 1,125 gives 1,1250.
            c << CellaEsportazione::daData(r.dal) << CellaEsportazione::daData(r.al)
              << CellaEsportazione::daNumero(r.giorni, 0) << CellaEsportazione::daTesto(nomeRiga(r))
              << CellaEsportazione::daTesto(r.descrizioneTasso + divisore) << vuota() << numero(r.capitale)
              << CellaEsportazione::daNumero(r.tasso, gfArrotondaEsatto(r.tasso, 2) == r.tasso ? 2 : 4)
              << numero(r.interessi) << vuota() << vuota();
        } else {
            QString descrizione = r.descrizione;
            // The excess used is told in words within the description. The dash is put in only
            // after existing text, so an empty description does not begin with it.
            if (sgn(r.eccedenzaUsata) > 0)
                descrizione += (descrizione.isEmpty() ? QString() : QStringLiteral(" - "))
                    + QStringLiteral("eccedenza compensata: ") + gfFormattaEsatto(r.eccedenzaUsata, decimali);
            // A movement has a single date, which goes in the first column; the end date and days
            // stay empty, as do capital, rate and interest.
            c << CellaEsportazione::daData(r.data) << vuota() << vuota() << CellaEsportazione::daTesto(nomeRiga(r))
              // Payments negative, so that the column adds up to what is owed.
              << CellaEsportazione::daTesto(descrizione)
              << numero(r.tipo == TipoMovimento::Acconto ? Esatto(-r.importo) : r.importo) << vuota() << vuota()
              << vuota();
            // Only a payment is split between interest and capital; other movements still append
            // two empty cells to keep the last columns in place.
            if (r.tipo == TipoMovimento::Acconto)
                c << numero(r.imputatoInteressi) << numero(r.imputatoCapitale);
            else
                c << vuota() << vuota();
        }
        c << numero(r.capitaleResiduo) << numero(r.interessiResidui) << numero(r.eccedenza);
        t.righe << c;
    }

    const auto importo = [decimali](const Esatto& v) { return CellaEsportazione::daImporto(v, decimali); };
    t.note << QPair<QString, CellaEsportazione>{QStringLiteral("Pratica"), pratica.nome};
    t.note << QPair<QString, CellaEsportazione>{QStringLiteral("Calcolo al"), CellaEsportazione::daData(x.al)};
    t.note << QPair<QString, CellaEsportazione>{QStringLiteral("Tasso"), gfTestoSceltaTasso(pratica)};
    t.note << QPair<QString, CellaEsportazione>{QStringLiteral("Imputazione dei pagamenti"), gfTestoImputazione(pratica.imputazione)};
    // Left out altogether when the case has no valid date for it.
    if (pratica.domandaGiudiziale.isValid())
        t.note << QPair<QString, CellaEsportazione>{QStringLiteral("Domanda giudiziale"), CellaEsportazione::daData(pratica.domandaGiudiziale)};
    t.note << QPair<QString, CellaEsportazione>{QStringLiteral("Capitale residuo"), importo(x.capitaleResiduo)};
    t.note << QPair<QString, CellaEsportazione>{QStringLiteral("Interessi maturati"), importo(x.interessiMaturati)};
    t.note << QPair<QString, CellaEsportazione>{QStringLiteral("Interessi pagati"), importo(x.interessiPagati)};
    t.note << QPair<QString, CellaEsportazione>{QStringLiteral("Interessi residui"), importo(x.interessiResidui)};
    t.note << QPair<QString, CellaEsportazione>{QStringLiteral("Totale dovuto"), importo(x.totaleDovuto)};
    t.note << QPair<QString, CellaEsportazione>{QStringLiteral("Eccedenza"), importo(x.eccedenza)};
    // One note for each entry under a repeated label, so labels do not identify a note uniquely.
    for (const QString& r : x.regole)
        t.note << QPair<QString, CellaEsportazione>{QStringLiteral("Regola"), r};
    for (const QString& r : x.tassiApplicati)
        t.note << QPair<QString, CellaEsportazione>{QStringLiteral("Tassi e fonti"), r};
    for (const QString& a : x.avvisi)
        t.note << QPair<QString, CellaEsportazione>{QStringLiteral("Avviso"), a};
    return t;
}
