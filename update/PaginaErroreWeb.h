#pragma once
// The page the browser window shows when an address cannot be opened: in Italian, naming
// the address and the reason, in place of the web engine's own English page.

#include <QString>
#include <QUrl>

enum class CausaErroreWeb { Connessione, Nome, Certificato, RispostaHttp, Altro };

// `codice` is the HTTP status for RispostaHttp, else ignored.
QString gfPaginaErroreWeb(const QUrl& indirizzo, CausaErroreWeb causa, int codice);
