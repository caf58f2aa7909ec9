#pragma once
// The one HTTP(S) GET of the automatic update. It waits for the whole answer while timers
// and painting go on but the user's input is held back, as the update window expects.
// Redirects are followed only to the same scheme or to HTTPS; the wait ends at the
// time-out; an answer larger than any rates file is refused.

#include "update/ErroreAggiornamento.h"

#include <QByteArray>
#include <QUrl>

// What came back: whether the server answered at all (with any status), and the body.
struct RispostaHttp {
    bool ricevuta = false;
    int stato = 0;
    QByteArray corpo;
};

class ScaricamentoHttp {
public:
    static constexpr qint64 kDimensioneMassima = 16 * 1024 * 1024;
    static constexpr int kTimeoutPredefinitoMs = 30000;
    static constexpr int kMassimoReindirizzamenti = 5;

    // True with the body of a successful answer (possibly empty); false with the reason.
    // A time-out of 0 or less takes the default. `accetta`, when given, is the Accept header
    // (a data service that offers several formats answers in that one).
    static bool scarica(const QUrl& indirizzo, int timeoutMs, RispostaHttp& risposta, ErroreAggiornamento& errore,
                        const QByteArray& accetta = {});

    // Whether a redirect from `da` to `a` may be followed.
    static bool reindirizzamentoAmmesso(const QUrl& da, const QUrl& a);
};
