#pragma once
// The rate types of the archive a case file needs by their role rather than by a choice in
// a list: the late-payment type for transactions after 31/12/2012 (hidden from the lists;
// also the rate from the judicial claim) and the one for transactions up to 2012.

#include <QString>
#include <cstdint>

struct TipiTassoPratica {
    int32_t idMoratori = 0;
    int32_t idMoratoriFino2012 = 0;
};

// Reads them through the rate-type cache (refreshed when the types changed).
TipiTassoPratica gfTipiTassoPratica();

// A rate type chosen by the first letters of its description, as the calculator's --tipo:
// its id and description, or false with the types of the archive in `errore`. A fixed-rate
// type has no periods: it is refused with the way to give a fixed rate.
bool gfTipoTassoPerTesto(const QString& testo, int32_t& id, QString& descrizione, QString& errore);
