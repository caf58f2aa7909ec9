#include "engine/BusinessRoulesManager.h"

// The print tables of the last run: heading, period rows and, when asked, the holder. They
// are this process's own (TabelleDiStampa.h): the archive is only read, for the holder.

#include "comune/Traccia.h"
#include "archive/DBConnectionMaster.h"
#include "archive/TabelleDiStampa.h"
#include "engine/TracciaMotore.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

bool BusinessRoulesManager::InserisciStampaDettaglio(bool varVisualizzaDatiPieDiPagina)
{
    gfTraccia(TracciaIngresso, QStringLiteral("InserisciStampaDettaglio"), kModuloMotore);
    const auto errore = [](const QString& descrizione) {
        gfTraccia(TracciaErrore, QStringLiteral("Errore nella accodamento: InserisciStampaDettaglio\n") + descrizione, kModuloMotore);
        return false;
    };

    DBConnectionMaster stampa{DBConnectionMaster::TabelleDiStampa{}};
    stampa.ExecuteSqlText(QStringLiteral("DELETE FROM Stampa_Dettaglio"));
    stampa.ExecuteSqlText(QStringLiteral("DELETE FROM Stampa_Interessi"));
    stampa.ExecuteSqlText(QStringLiteral("DELETE FROM Stampa_Intestatario"));

    // Descriptions of the interest modes are stored as Null when empty; every other text
    // as it is, an empty one as an empty text.
    const auto testoONull = [](const QString& t) { return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t); };
    const auto testo = [](const QString& t) { return QVariant(t.isNull() ? QString("") : t); };

    QStringList colonne{QStringLiteral("ID_StampaDettaglio"), QStringLiteral("Note"), QStringLiteral("Decorrenza"),
                        QStringLiteral("Scadenza"), QStringLiteral("Capitale"), QStringLiteral("Decimali")};
    QVariantList valori{1, testo(note_), r_.decorrenza, r_.scadenza, Capitale(), r_.decimali};
    const auto aggiungi = [&](const QString& colonna, const QVariant& valore) {
        colonne << colonna;
        valori << valore;
    };
    if (r_.scheda == kSchedaCalcoloInverso) {
        aggiungi(QStringLiteral("CapitaleFinale"), CapitaleFinale());
        aggiungi(QStringLiteral("TassoInteresseMedio"), esito_.tassoInteresseInverso * 100);
    }
    if (r_.scheda == kSchedaRivalutazione || r_.scheda == kSchedaInteresseLegale || r_.scheda == kSchedaInteresseConvenzionale) {
        aggiungi(QStringLiteral("Interessi"), Interesse());
        aggiungi(QStringLiteral("CapitaleRivalutato"), CapitaleRivalutato());
    }
    if (r_.scheda == kSchedaInteresseLegale || r_.scheda == kSchedaInteresseConvenzionale || r_.scheda == kSchedaCalcoloInverso) {
        aggiungi(QStringLiteral("DescrizioneDurataAnno"), testoONull(descrizioneDurataAnno_));
        aggiungi(QStringLiteral("DescrizioneAnatocismo"), testoONull(descrizioneAnatocismo_));
        aggiungi(QStringLiteral("DescrizioneMaggiorDanno"), testoONull(descrizioneMaggiorDanno_));
        aggiungi(QStringLiteral("MaggiorDanno"), MaggiorDanno());
    }
    if (r_.scheda == kSchedaRivalutazione) {
        aggiungi(QStringLiteral("DescrizioneIndice"), testo(descrizioneIndice_));
        aggiungi(QStringLiteral("DescrizioneRivalutazione"), testo(descrizioneRivalutazione_));
        aggiungi(QStringLiteral("Rivalutazione"), Rivalutazione());
        aggiungi(QStringLiteral("DescrizioneIndiceDecorrenza"), testo(descrizioneIndiceDecorrenza_));
        aggiungi(QStringLiteral("IndiceDecorrenza"), IndiceMeseDecorrenza());
        aggiungi(QStringLiteral("DescrizioneIndiceScadenza"), testo(descrizioneIndiceScadenza_));
        aggiungi(QStringLiteral("IndiceScadenza"), IndiceMeseScadenza());
        aggiungi(QStringLiteral("CoefficienteDiRaccordo"), CoefficienteDiRaccordo());
        aggiungi(QStringLiteral("CoefficienteDiRivalutazione"), CoefficienteDiRivalutazione());
        aggiungi(QStringLiteral("MessaggioIndiceMinimo"), testo(esito_.messaggioIndiceMinimo));
        aggiungi(QStringLiteral("MessaggioIndiceMassimo"), testo(esito_.messaggioIndiceMassimo));
    }
    QStringList segnaposto;
    for (int i = 0; i < colonne.size(); ++i)
        segnaposto << QStringLiteral("?");
    if (!stampa.ExecuteSqlText(QStringLiteral("INSERT INTO Stampa_Dettaglio (%1) VALUES (%2)")
                                   .arg(colonne.join(QStringLiteral(", ")), segnaposto.join(QStringLiteral(", "))),
                               valori))
        return errore(stampa.database().lastError().text());

    if (varVisualizzaDatiPieDiPagina)
        InserisciStampaIntestatario();

    if (r_.scheda == kSchedaCalcoloInverso)
        return true;
    if (!InserisciStampaInteressi())
        return errore(QStringLiteral("Stampa_Interessi"));
    return true;
}

bool BusinessRoulesManager::InserisciStampaInteressi()
{
    if (esito_.dettaglio.vuoto())
        return true;
    const bool rivalutazione = esito_.dettaglio.tracciato() == DettaglioInteresse::Tracciato::Rivalutazione;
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
    for (const RigaDettaglio& r : esito_.dettaglio) {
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
    q.finish();
    return !transazione.iniziata() || transazione.conferma();
}

bool BusinessRoulesManager::InserisciStampaIntestatario()
{
    DBConnectionMaster stampa{DBConnectionMaster::TabelleDiStampa{}};
    return gfCopiaIntestatarioInStampa(db(), stampa) > 0;
}
