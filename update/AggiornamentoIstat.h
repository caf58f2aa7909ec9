#pragma once
// The monthly ISTAT index (FOI without tobacco) from ISTAT's SDMX service, in one request:
// the months after the archive's last are added as automatic rows, months already there
// with the same value are left alone, months ISTAT has revised are replaced only when the
// user says so. Only the base the archive can link (its linking coefficient is in the
// archive, and no later one) is taken. Everything is written in one transaction; on any
// failure the archive is exactly as before and the result says why.

#include "comune/Impostazioni.h"
#include "update/EsitoAggiornamentoSerie.h"

#include <QDate>
#include <QMap>
#include <QUrl>

struct RichiestaIstat {
    QString indirizzo;           // the service's REST root
    QString flusso;
    QString chiave;
    int base = 0;
    QStringList statiDefinitivi;
    int timeoutMs = 0;
    QDate fino;                  // last month asked for; null: the latest published

    static RichiestaIstat daImpostazioni(const Impostazioni& impostazioni);
};

class AggiornamentoIstat {
public:
    // The service allows few requests a minute, so months already in the archive are asked
    // again only this far back (to see revisions).
    static constexpr int kMesiRiletti = 12;
    static constexpr const char* kFormatoCsv = "application/vnd.sdmx.data+csv;version=1.0.0";

    explicit AggiornamentoIstat(RichiestaIstat richiesta) : r_(std::move(richiesta)) {}

    EsitoAggiornamentoSerie esegui();
    // The address asked (known once esegui has read the archive).
    QUrl indirizzoRichiesta() const { return url_; }

private:
    struct Mese {
        int id = 0;
        Esatto valore;
    };
    bool leggiArchivio(EsitoAggiornamentoSerie& esito);
    void confronta(const LetturaSdmx& lettura, EsitoAggiornamentoSerie& esito);
    void cercaSalti();
    bool scrivi(bool conRevisioni, ErroreAggiornamento& errore);

    RichiestaIstat r_;
    QUrl url_;
    QMap<int, Mese> archivio_;    // by month number (year * 12 + month - 1)
    int primoMeseBase_ = 0;
    int primoRichiesto_ = 0;
    bool costoVita_ = true;
    bool scalaMobile_ = true;
    QVector<QPair<int, Esatto>> nuovi_;
    QVector<QPair<int, Esatto>> correzioni_;
    QStringList salti_;           // moves beyond the plausible, to be confirmed
};

#include "records/ValoriPlausibili.h"   // gfTestoMese
