#pragma once
// One request to a public data service (ISTAT's SDMX service, the ECB's data API): the
// address built from the configured root, and the download with the service's own
// reading of the HTTP statuses that such services use.

#include "update/ErroreAggiornamento.h"
#include "update/EsitoAggiornamentoSerie.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

// `radice` + `percorso` (the root's trailing slash may be missing) with the query. The
// path segments are taken as text: nothing in them can leave the root's path (a "." or
// ".." segment gives no address).
QUrl gfIndirizzoServizio(const QString& radice, const QString& percorso, const QUrlQuery& parametri);

// One GET with the Accept header `formato`; false with the reason (a service that limits
// requests or has no data for the period says so in a way the user can act on).
bool gfInterrogaServizio(const QUrl& indirizzo, int timeoutMs, const QByteArray& formato, QByteArray& corpo,
                         ErroreAggiornamento& errore);

// The request and its answer read as SDMX-CSV of the series `chiave`: the observations in
// `lettura`, the rows set aside in esito.scartate; false with esito.errore.
bool gfLeggiSerieServizio(const QUrl& indirizzo, int timeoutMs, const QByteArray& formato, const QString& chiave,
                          const QStringList& statiDefinitivi, LetturaSdmx& lettura, EsitoAggiornamentoSerie& esito);
