/*
 * Writes the results held in the manager's members to the print tables, so a calculation has to
 * come first. InserisciStampaDettaglio clears the tables, inserts one heading row whose columns
 * depend on `scheda_`, adds the holder on request, and leaves the period rows to
 * InserisciStampaInteressi. A failed heading or period insert is logged and returned as false.
 */
#include "engine/BusinessRoulesManager.h"

// The print tables of the last run: heading, period rows and, when asked, the holder.

#include "app/StatoProcesso.h"
#include "app/Traccia.h"
#include "archive/DBConnectionMaster.h"
#include "engine/TracciaMotore.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

bool BusinessRoulesManager::InserisciStampaDettaglio(bool varVisualizzaDatiPieDiPagina)
{
    gfTraccia(TracciaIngresso, QStringLiteral("InserisciStampaDettaglio"), kModuloMotore);
    // Logs and returns false, so that a failing step can leave with a single `return errore(...)`.
    const auto errore = [](const QString& descrizione) {
        gfTraccia(TracciaErrore, QStringLiteral("Errore nella accodamento: InserisciStampaDettaglio\n") + descrizione, kModuloMotore);
        return false;
    };

    DBConnectionMaster& archivio = db();
    // The heading is inserted with the fixed key 1, so the tables hold one print at a time and the
    // rows of an earlier one must go first.
    archivio.ExecuteSqlText(QStringLiteral("DELETE FROM Stampa_Dettaglio"));
    archivio.ExecuteSqlText(QStringLiteral("DELETE FROM Stampa_Interessi"));
    archivio.ExecuteSqlText(QStringLiteral("DELETE FROM Stampa_Intestatario"));

    // Descriptions of the interest modes are stored as Null when empty; every other text
    // as it is, an empty one as an empty text.
    const auto testoONull = [](const QString& t) { return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t); };
    // Qt binds a null QString as NULL; QString("") is empty but not null, and reaches the table as
    // an empty text.
    const auto testo = [](const QString& t) { return QVariant(t.isNull() ? QString("") : t); };

    // Names and values are two parallel lists: the n-th value belongs to the n-th column. New
    // columns go through `aggiungi`, which extends both together.
    QStringList colonne{QStringLiteral("ID_StampaDettaglio"), QStringLiteral("Note"), QStringLiteral("Decorrenza"),
                        QStringLiteral("Scadenza"), QStringLiteral("Capitale"), QStringLiteral("Decimali")};
    QVariantList valori{1, testo(note_), decorrenza_, scadenza_, capitale_, gStato().giDecimali};
    const auto aggiungi = [&](const QString& colonna, const QVariant& valore) {
        colonne << colonna;
        valori << valore;
    };
    // The blocks below overlap by tab. The inverse calculation takes this one and the third, the
    // two interest tabs the second and the third, the revaluation the second and the last.
    if (scheda_ == kSchedaCalcoloInverso) {
        aggiungi(QStringLiteral("CapitaleFinale"), capitaleFinale_);
        // Stored multiplied by 100: 0.025 goes into the table as 2.5.
        aggiungi(QStringLiteral("TassoInteresseMedio"), tassoInteresseInverso_ * 100);
    }
    if (scheda_ == kSchedaRivalutazione || scheda_ == kSchedaInteresseLegale || scheda_ == kSchedaInteresseConvenzionale) {
        aggiungi(QStringLiteral("Interessi"), interesse_);
        aggiungi(QStringLiteral("CapitaleRivalutato"), capitaleRivalutato_);
    }
    if (scheda_ == kSchedaInteresseLegale || scheda_ == kSchedaInteresseConvenzionale || scheda_ == kSchedaCalcoloInverso) {
        aggiungi(QStringLiteral("DescrizioneDurataAnno"), testoONull(descrizioneDurataAnno_));
        aggiungi(QStringLiteral("DescrizioneAnatocismo"), testoONull(descrizioneAnatocismo_));
        aggiungi(QStringLiteral("DescrizioneMaggiorDanno"), testoONull(descrizioneMaggiorDanno_));
        aggiungi(QStringLiteral("MaggiorDanno"), maggiorDanno_);
    }
    if (scheda_ == kSchedaRivalutazione) {
        aggiungi(QStringLiteral("DescrizioneIndice"), testo(descrizioneIndice_));
        aggiungi(QStringLiteral("DescrizioneRivalutazione"), testo(descrizioneRivalutazione_));
        aggiungi(QStringLiteral("Rivalutazione"), rivalutazione_);
        aggiungi(QStringLiteral("DescrizioneIndiceDecorrenza"), testo(descrizioneIndiceDecorrenza_));
        aggiungi(QStringLiteral("IndiceDecorrenza"), indiceMeseDecorrenza_);
        aggiungi(QStringLiteral("DescrizioneIndiceScadenza"), testo(descrizioneIndiceScadenza_));
        aggiungi(QStringLiteral("IndiceScadenza"), indiceMeseScadenza_);
        aggiungi(QStringLiteral("CoefficienteDiRaccordo"), coefficienteDiRaccordo_);
        aggiungi(QStringLiteral("CoefficienteDiRivalutazione"), coefficienteDiRivalutazione_);
        aggiungi(QStringLiteral("MessaggioIndiceMinimo"), testo(messaggioIndiceMinimo_));
        aggiungi(QStringLiteral("MessaggioIndiceMassimo"), testo(messaggioIndiceMassimo_));
    }
    // One placeholder per column, counted from the names because the number varies: 6 + 2 + 11 =
    // 19 for the revaluation, 6 + 2 + 4 = 12 for the other three tabs.
    QStringList segnaposto;
    for (int i = 0; i < colonne.size(); ++i)
        segnaposto << QStringLiteral("?");
    // Only the column names written above are joined into the statement; the values are bound, so
    // an apostrophe in the notes needs no escaping.
    if (!archivio.ExecuteSqlText(QStringLiteral("INSERT INTO Stampa_Dettaglio (%1) VALUES (%2)")
                                     .arg(colonne.join(QStringLiteral(", ")), segnaposto.join(QStringLiteral(", "))),
                                 valori))
        return errore(archivio.database().lastError().text());

    // The outcome is not tested: with no holder on record the print goes on without one.
    if (varVisualizzaDatiPieDiPagina)
        InserisciStampaIntestatario();

    // The inverse calculation prints its heading only; whatever `rstInteresse_` holds is not
    // written under it.
    if (scheda_ == kSchedaCalcoloInverso)
        return true;
    if (!InserisciStampaInteressi())
        return errore(QStringLiteral("Stampa_Interessi"));
    return true;
}

bool BusinessRoulesManager::InserisciStampaInteressi()
{
    // No period rows is a success, not an error: the heading stands alone.
    if (rstInteresse_.vuoto())
        return true;
    // The layout is asked of the rows themselves, not of `scheda_`. It decides both the column
    // list and the values bound in the loop, which must stay in step: 7 columns, or 14 for a
    // revaluation.
    const bool rivalutazione = rstInteresse_.tracciato() == DettaglioInteresse::Tracciato::Rivalutazione;
    QString sql = QStringLiteral("INSERT INTO Stampa_Interessi (ID_StampaDettaglio, Decorrenza, Scadenza, Tasso, DiffGGDate, "
                                 "Capitale, Interesse");
    if (rivalutazione)
        sql += QStringLiteral(", DescrizioneDecorrenza, IndiceDecorrenza, IndiceScadenza, CoefficienteDiRivalutazione, "
                              "Rivalutazione, Totali, DiffGGAnno) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    else
        sql += QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?)");

    DBConnectionMaster& archivio = db();
    // Groups the inserts, so that a long monthly detail is not committed row by row. A failing row
    // returns before conferma() is reached.
    TransazioneGuard transazione(archivio);
    QSqlQuery q = archivio.Prepara(sql);
    for (const RigaDettaglio& r : rstInteresse_) {
        // Binding goes by position, so these calls must keep the order of the columns in `sql`.
        // After each exec() the positions start again from the first, which lets one prepared
        // statement serve the whole loop.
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
        }
        if (!q.exec()) {
            gfTraccia(TracciaErrore, QStringLiteral("InserisciStampaInteressi\n") + q.lastError().text(), kModuloMotore);
            return false;
        }
    }
    // Releases the statement before the commit, which an active one can hold up on some databases.
    q.finish();
    // If the guard started no transaction there is nothing to confirm, and the inserts done above
    // count as a success.
    return !transazione.iniziata() || transazione.conferma();
}

bool BusinessRoulesManager::InserisciStampaIntestatario()
{
    DBConnectionMaster& archivio = db();
    if (!archivio.ExecuteSqlText(QStringLiteral(
            "INSERT INTO Stampa_Intestatario (ID_Intestatario, Nominativo, Indirizzo, Cap, Localita, Provincia, Telefono, Fax) "
            "SELECT ID_Intestatario, Nominativo, Indirizzo, Cap, Localita, Provincia, Telefono, Fax FROM Intestatario")))
        return false;
    // An INSERT ... SELECT from an empty table succeeds without adding anything; the count is what
    // tells whether a holder was copied.
    return archivio.RecordAggiornati() > 0;
}
