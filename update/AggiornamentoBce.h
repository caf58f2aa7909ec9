#pragma once
// The ECB's main refinancing rate from its data API, into the archive's rate type for it:
// each change after the type's last period becomes an automatic period; a date already
// there with the same rate is left alone; a rate the ECB has revised replaces the archive's
// only when the user says so. One request, one transaction; on any failure the archive is
// exactly as before and the result says why.

#include "comune/Impostazioni.h"
#include "update/EsitoAggiornamentoSerie.h"

#include <QDate>
#include <QMap>
#include <QUrl>
#include <optional>

struct RichiestaBce {
    QString indirizzo;           // the API's root
    QString serie;               // flow/key
    QString tipoTasso;           // the archive's rate type, by description
    QStringList statiDefinitivi;
    int timeoutMs = 0;

    static RichiestaBce daImpostazioni(const Impostazioni& impostazioni);
};

class AggiornamentoBce {
public:
    static constexpr const char* kFormatoCsv = "text/csv";

    explicit AggiornamentoBce(RichiestaBce richiesta) : r_(std::move(richiesta)) {}

    EsitoAggiornamentoSerie esegui();
    QUrl indirizzoRichiesta() const { return url_; }

private:
    struct Periodo {
        int id = 0;
        Esatto tasso;
    };
    bool leggiArchivio(EsitoAggiornamentoSerie& esito);
    void confronta(const LetturaSdmx& lettura, EsitoAggiornamentoSerie& esito);
    bool scrivi(bool conRevisioni, ErroreAggiornamento& errore);

    RichiestaBce r_;
    QUrl url_;
    int idTipo_ = 0;
    QMap<QDate, Periodo> archivio_;
    // Changes already in the archive are asked again from January of the year before the
    // last one, to see revisions.
    QDate primaRichiesta_;
    QVector<QPair<QDate, Esatto>> nuovi_;
    QVector<QPair<QDate, Esatto>> correzioni_;
    QStringList salti_;           // moves beyond the plausible, to be confirmed
};
