/*
 * Rewrites the print tables of one calculation from the engine's last run.
 * gfInserisciStampaDettaglio empties the three tables, writes one heading row whose columns depend
 * on the request's `scheda`, copies the holder when the footer is asked for, and ends with the
 * period rows. The two helpers open their own connections to the print tables, so nothing but the
 * tables themselves is shared between the steps. The period rows go in under a transaction of
 * their own. Failures are traced and come back as false.
 */
#include "print/StampaDettaglio.h"

// The print tables of the last run: heading, period rows and, when asked, the holder. They
// are this process's own (TabelleDiStampa.h): the archive is only read, for the holder.

#include "comune/Traccia.h"
#include "archive/DBConnectionMaster.h"
#include "archive/TabelleDiStampa.h"
#include "engine/BusinessRoulesManager.h"
#include "engine/TracciaMotore.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace {

// Writes one Stampa_Interessi row for each period, with 7 columns, or 15 when the detail has the
// Rivalutazione layout. The bind calls follow the column list by position, so a column added to
// the SQL needs its placeholder and its bind at the same place.
bool inserisciStampaInteressi(const DettaglioInteresse& dettaglio)
{
    // A run without periods is a success; the table stays as empty as the caller made it.
    if (dettaglio.vuoto())
        return true;
    const bool rivalutazione = dettaglio.tracciato() == DettaglioInteresse::Tracciato::Rivalutazione;
    // The column list is left open on purpose: one of the two branches below closes it and adds
    // the matching VALUES, 7 or 7 + 8 placeholders.
    QString sql = QStringLiteral("INSERT INTO Stampa_Interessi (ID_StampaDettaglio, Decorrenza, Scadenza, Tasso, DiffGGDate, "
                                 "Capitale, Interesse");
    if (rivalutazione)
        sql += QStringLiteral(", DescrizioneDecorrenza, IndiceDecorrenza, IndiceScadenza, CoefficienteDiRivalutazione, "
                              "Rivalutazione, Totali, DiffGGAnno, CoefficienteDiRaccordo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    else
        sql += QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?)");

    DBConnectionMaster stampa{DBConnectionMaster::TabelleDiStampa{}};
    TransazioneGuard transazione(stampa);
    QSqlQuery q = stampa.Prepara(sql);
    // The statement is prepared once and bound afresh for each row, since Qt starts again from the
    // first placeholder after an exec().
    for (const RigaDettaglio& r : dettaglio) {
        q.addBindValue(r.ID_StampaDettaglio);
        q.addBindValue(r.Decorrenza);
        q.addBindValue(r.Scadenza);
        q.addBindValue(r.Tasso);
        q.addBindValue(r.DiffGGDate);
        q.addBindValue(r.Capitale);
        q.addBindValue(r.Interesse);
        if (rivalutazione) {
            q.addBindValue(r.DescrizioneDecorrenza);
            q.addBindValue(r.IndiceDecorrenza);
            q.addBindValue(r.IndiceScadenza);
            q.addBindValue(r.CoefficienteDiRivalutazione);
            q.addBindValue(r.Rivalutazione);
            q.addBindValue(r.Totali);
            q.addBindValue(r.DiffGGAnno);
            q.addBindValue(r.CoefficienteDiRaccordo);
        }
        if (!q.exec()) {
            gfTraccia(TracciaErrore, QStringLiteral("InserisciStampaInteressi\n") + q.lastError().text(), kModuloMotore);
            return false;
        }
    }
    // Ends the statement before the commit, so that it is no longer active when the transaction
    // closes.
    q.finish();
    // If no transaction could be started, there is nothing to confirm and the executed rows count
    // as written; otherwise the outcome is that of the commit.
    return !transazione.iniziata() || transazione.conferma();
}

// Needs two connections, the archive to read from and the print tables to write to. Only a
// positive result of the copy counts as done.
bool inserisciStampaIntestatario()
{
    DBConnectionMaster archivio;
    DBConnectionMaster stampa{DBConnectionMaster::TabelleDiStampa{}};
    return gfCopiaIntestatarioInStampa(archivio, stampa) > 0;
}

}  // namespace

// The heading is built as two parallel lists, column names and values, so that each `scheda`
// writes just the fields it has. A column left out of the INSERT takes the table's default. The
// engine must have run before, because its result and description properties are read as they
// stand.
bool gfInserisciStampaDettaglio(const BusinessRoulesManager& m, bool varVisualizzaDatiPieDiPagina)
{
    const RichiestaCalcolo& richiesta = m.Richiesta();
    const RisultatoCalcolo& esito = m.Risultato();
    gfTraccia(TracciaIngresso, QStringLiteral("InserisciStampaDettaglio"), kModuloMotore);
    // Traces the reason and returns false, so that a failing step can log and leave in one
    // statement.
    const auto errore = [](const QString& descrizione) {
        gfTraccia(TracciaErrore, QStringLiteral("Errore nella accodamento: InserisciStampaDettaglio\n") + descrizione, kModuloMotore);
        return false;
    };

    DBConnectionMaster stampa{DBConnectionMaster::TabelleDiStampa{}};
    // All three tables are emptied, also those this run may not fill: otherwise an inverse
    // calculation would print the periods of the run before, and a print without footer the
    // earlier holder.
    stampa.ExecuteSqlText(QStringLiteral("DELETE FROM Stampa_Dettaglio"));
    stampa.ExecuteSqlText(QStringLiteral("DELETE FROM Stampa_Interessi"));
    stampa.ExecuteSqlText(QStringLiteral("DELETE FROM Stampa_Intestatario"));

    // Descriptions of the interest modes are stored as Null when empty; every other text
    // as it is, an empty one as an empty text.
    const auto testoONull = [](const QString& t) { return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t); };
    // A null QString would be bound as NULL, unlike QString(""), hence the replacement.
    const auto testo = [](const QString& t) { return QVariant(t.isNull() ? QString("") : t); };

    QStringList colonne{QStringLiteral("ID_StampaDettaglio"), QStringLiteral("Note"), QStringLiteral("Decorrenza"),
                        QStringLiteral("Scadenza"), QStringLiteral("Capitale"), QStringLiteral("Decimali")};
    // The ID is fixed at 1, as the table was just emptied and holds a single heading row.
    QVariantList valori{1, testo(m.Note()), richiesta.decorrenza, richiesta.scadenza, m.Capitale(), richiesta.decimali};
    // Names and values must grow together, because they are matched by position in the INSERT;
    // adding through this lambda keeps the lists the same length.
    const auto aggiungi = [&](const QString& colonna, const QVariant& valore) {
        colonne << colonna;
        valori << valore;
    };
    if (richiesta.scheda == kSchedaCalcoloInverso) {
        aggiungi(QStringLiteral("CapitaleFinale"), m.CapitaleFinale());
        // The engine holds this rate as a fraction and the table takes a percentage: 0.035 is
        // stored as 3.5.
        aggiungi(QStringLiteral("TassoInteresseMedio"), esito.tassoInteresseInverso * 100);
    }
    if (richiesta.scheda == kSchedaRivalutazione || richiesta.scheda == kSchedaInteresseLegale || richiesta.scheda == kSchedaInteresseConvenzionale) {
        aggiungi(QStringLiteral("Interessi"), m.Interesse());
        aggiungi(QStringLiteral("CapitaleRivalutato"), m.CapitaleRivalutato());
    }
    // The inverse calculation passes through this block as well as its own above, while
    // Rivalutazione skips this one and has its texts below.
    if (richiesta.scheda == kSchedaInteresseLegale || richiesta.scheda == kSchedaInteresseConvenzionale || richiesta.scheda == kSchedaCalcoloInverso) {
        aggiungi(QStringLiteral("DescrizioneDurataAnno"), testoONull(m.DescrizioneDurataAnno()));
        aggiungi(QStringLiteral("DescrizioneAnatocismo"), testoONull(m.DescrizioneAnatocismo()));
        aggiungi(QStringLiteral("DescrizioneMaggiorDanno"), testoONull(m.DescrizioneMaggiorDanno()));
        aggiungi(QStringLiteral("MaggiorDanno"), m.MaggiorDanno());
    }
    if (richiesta.scheda == kSchedaRivalutazione) {
        aggiungi(QStringLiteral("DescrizioneIndice"), testo(m.DescrizioneIndice()));
        aggiungi(QStringLiteral("DescrizioneRivalutazione"), testo(m.DescrizioneRivalutazione()));
        aggiungi(QStringLiteral("Rivalutazione"), m.Rivalutazione());
        aggiungi(QStringLiteral("DescrizioneIndiceDecorrenza"), testo(m.DescrizioneIndiceDecorrenza()));
        aggiungi(QStringLiteral("IndiceDecorrenza"), m.IndiceMeseDecorrenza());
        aggiungi(QStringLiteral("DescrizioneIndiceScadenza"), testo(m.DescrizioneIndiceScadenza()));
        aggiungi(QStringLiteral("IndiceScadenza"), m.IndiceMeseScadenza());
        aggiungi(QStringLiteral("CoefficienteDiRaccordo"), m.CoefficienteDiRaccordo());
        aggiungi(QStringLiteral("CoefficienteDiRivalutazione"), m.CoefficienteDiRivalutazione());
        aggiungi(QStringLiteral("MessaggioIndiceMinimo"), testo(esito.messaggioIndiceMinimo));
        aggiungi(QStringLiteral("MessaggioIndiceMassimo"), testo(esito.messaggioIndiceMassimo));
    }
    // One placeholder per column gathered: 6 common + 2 + 4 = 12 for legal interest, 6 + 2 + 11 =
    // 19 for Rivalutazione. Only the literal column names enter the SQL text; the values are
    // bound.
    QStringList segnaposto;
    for (int i = 0; i < colonne.size(); ++i)
        segnaposto << QStringLiteral("?");
    if (!stampa.ExecuteSqlText(QStringLiteral("INSERT INTO Stampa_Dettaglio (%1) VALUES (%2)")
                                   .arg(colonne.join(QStringLiteral(", ")), segnaposto.join(QStringLiteral(", "))),
                               valori))
        return errore(stampa.database().lastError().text());

    if (varVisualizzaDatiPieDiPagina)
        inserisciStampaIntestatario();

    // The inverse calculation prints no period rows, so its heading, and the holder if asked,
    // complete the job.
    if (richiesta.scheda == kSchedaCalcoloInverso)
        return true;
    if (!inserisciStampaInteressi(esito.dettaglio))
        return errore(QStringLiteral("Stampa_Interessi"));
    return true;
}

