/*
 * Turns the result of a case file into rows of the print tables and describes the report that
 * reads them. gfPreparaStampaPratica first has gfInserisciStampaPratica replace the tables and
 * sets up the report only if that succeeded. The insert writes one summary row, then one row for
 * each line of the result in its order: segments and movements are bound here, the other kinds by
 * gfInserisciRigaRivalutata through the same prepared query. Deleting, inserting and copying the
 * holder share one transaction, confirmed at the very end, and the reason of a failure goes into
 * `errore`.
 */
#include "print/StampaPratica.h"

#include "comune/Messaggi.h"
#include "archive/DBConnectionMaster.h"
#include "archive/TabelleDiStampa.h"
#include "engine/CalcoloPratica.h"
#include "print/ChiusuraReport.h"
#include "print/IndiciPratica.h"
#include "print/ReportCalcolo.h"
#include "print/StampaPraticaRivalutata.h"

#include <QSqlError>
#include <QSqlQuery>

QString gfReportPratica(NaturaPratica natura)
{
    return natura == NaturaPratica::Denaro ? QStringLiteral("rptPratica.rpt") : QStringLiteral("rptPraticaRivalutata.rpt");
}

namespace {

// The exact value becomes a double only here, on its way into a column.
QVariant importo(const Esatto& v)
{
    return gfEsattoInDouble(v);
}

// A null that still carries its type, so that the column receives NULL rather than a zero or an
// empty text.
QVariant nullo(QMetaType::Type tipo)
{
    return QVariant(QMetaType(tipo));
}

}  // namespace

bool gfInserisciStampaPratica(const Pratica& p, const RisultatoPratica& x, int decimali, QString& errore)
{
    DBConnectionMaster db{DBConnectionMaster::TabelleDiStampa{}};
    TransazioneGuard transazione(db);
    // Checked before the first DELETE: without a transaction the tables are not touched at all.
    if (!transazione.iniziata()) {
        errore = gfTestoRisorsa(1052);
        return false;
    }
    // Composes the message for the user, the general text first and the database's own reason on a
    // second line, and gives the false to return. Leaving this way skips conferma().
    const auto fallito = [&](const QString& dettaglio) {
        errore = gfTestoRisorsa(1052) + QLatin1Char('\n') + dettaglio;
        return false;
    };
    for (const char* tabella : {"Stampa_Pratica", "Stampa_PraticaRiga", "Stampa_Intestatario"})
        if (!db.ExecuteSqlText(QStringLiteral("DELETE FROM ") + QLatin1String(tabella)))
            return fallito(db.database().lastError().text());

    // 25 columns and 25 values matched by position. Lists of texts become one text with a line for
    // each entry. An invalid date of the claim is stored as NULL, and both judgment columns depend
    // on the total: with `totaleSentenza` at 0 the interest is NULL too, whatever it holds.
    if (!db.ExecuteSqlText(
            QStringLiteral("INSERT INTO Stampa_Pratica (ID_Pratica, Nome, Note, CalcoloAl, DescrizioneTasso, Imputazione, "
                           "DomandaGiudiziale, Decimali, CapitaleResiduo, InteressiMaturati, InteressiPagati, InteressiResidui, "
                           "TotaleDovuto, Eccedenza, Regole, Tassi, Avvisi, Natura, DatiNatura, Capitale, Rivalutazione, "
                           "Acconti, AccontiDevalutati, TotaleSentenza, InteressiSentenza) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {p.id, p.nome, p.note, x.al, gfTestoSceltaTasso(p), gfTestoImputazione(p.imputazione),
             p.domandaGiudiziale.isValid() ? QVariant(p.domandaGiudiziale) : nullo(QMetaType::QDate), decimali,
             importo(x.capitaleResiduo), importo(x.interessiMaturati), importo(x.interessiPagati), importo(x.interessiResidui),
             importo(x.totaleDovuto), importo(x.eccedenza), x.regole.join(QLatin1Char('\n')),
             x.tassiApplicati.join(QLatin1Char('\n')), x.avvisi.join(QLatin1Char('\n')), gfTestoNatura(p.natura),
             gfDatiNaturaStampa(p), importo(x.capitale), importo(x.rivalutazione), importo(x.acconti),
             importo(x.accontiDevalutati), sgn(x.totaleSentenza) > 0 ? importo(x.totaleSentenza) : nullo(QMetaType::Double),
             sgn(x.totaleSentenza) > 0 ? importo(x.interessiSentenza) : nullo(QMetaType::Double)}))
        return fallito(db.database().lastError().text());

    // The 29 columns are an agreement between two places: the binds below and those of
    // gfInserisciRigaRivalutata. A change in number or order has to be made in both.
    QSqlQuery q = db.Prepara(QStringLiteral(
        "INSERT INTO Stampa_PraticaRiga (Ordine, Genere, Dal, Al, Giorni, Divisore, Capitale, Tasso, DescrizioneTasso, "
        "Interessi, Numero, Tipo, Importo, Descrizione, ImputatoInteressi, ImputatoCapitale, EccedenzaUsata, CapitaleResiduo, "
        "InteressiResidui, Eccedenza, Credito, IndiceDal, IndiceAl, Coefficiente, Rivalutazione, ImputatoRivalutazione, "
        "Raccordo, BaseDal, BaseAl) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // One counter for both kinds of binding, raised before use, so that rows are numbered 1, 2, 3
    // without gaps in the order of the result.
    int ordine = 0;
    // Lives across the whole loop: the same object is handed to each revalued row.
    IndiciPratica indici;
    for (const RigaPratica& r : x.righe) {
        // Anything that is neither a segment nor a movement is bound and executed by the other
        // function, so this branch must not bind anything itself.
        if (r.genere != RigaPratica::Genere::Segmento && r.genere != RigaPratica::Genere::Movimento) {
            if (!gfInserisciRigaRivalutata(q, ++ordine, r, indici))
                return fallito(q.lastError().text());
            continue;
        }
        const bool segmento = r.genere == RigaPratica::Genere::Segmento;
        // The amounts charged to interest and capital exist only for a payment on account; for
        // other movements and for segments they are NULL.
        const bool acconto = !segmento && r.tipo == TipoMovimento::Acconto;
        q.addBindValue(++ordine);
        // Genere is 0 for a segment and 1 for a movement; the other function continues with 2, 3
        // and 4.
        q.addBindValue(segmento ? 0 : 1);
        // A segment starts at its `dal`; a movement has a single date, which goes into the same
        // column, while Al stays NULL.
        q.addBindValue(segmento ? r.dal : r.data);
        q.addBindValue(segmento ? QVariant(r.al) : nullo(QMetaType::QDate));
        q.addBindValue(segmento ? QVariant(r.giorni) : nullo(QMetaType::Int));
        q.addBindValue(segmento ? QVariant(r.divisore) : nullo(QMetaType::Int));
        q.addBindValue(segmento ? importo(r.capitale) : nullo(QMetaType::Double));
        q.addBindValue(segmento ? importo(r.tasso) : nullo(QMetaType::Double));
        q.addBindValue(segmento ? QVariant(r.descrizioneTasso) : nullo(QMetaType::QString));
        q.addBindValue(segmento ? importo(r.interessi) : nullo(QMetaType::Double));
        q.addBindValue(segmento ? nullo(QMetaType::Int) : QVariant(r.numero));
        q.addBindValue(segmento ? nullo(QMetaType::QString) : QVariant(gfTestoTipoMovimento(r.tipo)));
        q.addBindValue(segmento ? nullo(QMetaType::Double) : importo(r.importo));
        q.addBindValue(segmento ? nullo(QMetaType::QString) : QVariant(r.descrizione));
        q.addBindValue(acconto ? importo(r.imputatoInteressi) : nullo(QMetaType::Double));
        q.addBindValue(acconto ? importo(r.imputatoCapitale) : nullo(QMetaType::Double));
        // Stored only when some excess was really used, so a zero leaves the column NULL.
        q.addBindValue(sgn(r.eccedenzaUsata) > 0 ? importo(r.eccedenzaUsata) : nullo(QMetaType::Double));
        // The balances after the row are written for segments and movements alike.
        q.addBindValue(importo(r.capitaleResiduo));
        q.addBindValue(importo(r.interessiResidui));
        q.addBindValue(importo(r.eccedenza));
        q.addBindValue(r.credito > 0 ? QVariant(r.credito) : nullo(QMetaType::Int));
        // Fills IndiceDal, IndiceAl, Coefficiente and Rivalutazione, which these rows do not have;
        // leaving the binds out would shift the later values to the wrong columns.
        for (int i = 0; i < 4; ++i)
            q.addBindValue(nullo(QMetaType::Double));
        // Only a payment in a Lavoro case has a share charged to revaluation. The three nulls
        // after it stand for Raccordo, BaseDal and BaseAl.
        q.addBindValue(acconto && p.natura == NaturaPratica::Lavoro ? importo(r.imputatoRivalutazione) : nullo(QMetaType::Double));
        q.addBindValue(nullo(QMetaType::Double));
        q.addBindValue(nullo(QMetaType::QString));
        q.addBindValue(nullo(QMetaType::QString));
        if (!q.exec())
            return fallito(q.lastError().text());
    }
    q.finish();
    DBConnectionMaster archivio;
    QString motivo;
    // The copy goes through `db`, so it belongs to the open transaction. Only a negative result is
    // a failure; 0 lets the print go on without a holder.
    if (gfCopiaIntestatarioInStampa(archivio, db, &motivo) < 0)
        return fallito(motivo);
    if (!transazione.conferma())
        return fallito(db.database().lastError().text());
    return true;
}

// `report` is touched only after the tables are written and confirmed, so on false the caller
// finds it unchanged and the reason in `errore`.
bool gfPreparaStampaPratica(const Pratica& pratica, const RisultatoPratica& risultato, int decimali, ReportCalcolo& report,
                            QString& errore)
{
    if (!gfInserisciStampaPratica(pratica, risultato, decimali, errore))
        return false;
    report.nomiReport = {gfReportPratica(pratica.natura)};
    report.titolo = QStringLiteral("Prospetto di calcolo");
    report.titoloDocumento = report.titolo;
    report.caption = QStringLiteral("Stampa Prospetto di calcolo");
    // The formulas get the same `decimali` that was stored in Stampa_Pratica.
    report.formule = gfFormuleChiusura(decimali, true);
    return true;
}
