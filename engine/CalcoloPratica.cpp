#include "engine/CalcoloPratica.h"

// The calculation in four steps, each in its own file: the checks of the file
// (ControlliPratica), its rate series (TassiPratica), the walk over segments and movements
// (PercorsoPratica), the result (EsitoPratica).

#include "comune/Traccia.h"
#include "engine/ControlliPratica.h"
#include "engine/CreditiLavoro.h"
#include "engine/DebitoValore.h"
#include "engine/EsitoPratica.h"
#include "engine/FontePredefinita.h"
#include "engine/PercorsoPratica.h"
#include "engine/TassiPratica.h"
#include "engine/TracciaMotore.h"

#include <memory>

QDate gfInizioArt1284Comma4()
{
    return QDate(2014, 12, 11);
}

namespace {

// No figure of a refused calculation may be read as a result.
RisultatoPratica rifiutato(const EsitoElabora& rifiuto)
{
    gfTraccia(TracciaErrore, QStringLiteral("CalcolaPratica\n") + rifiuto.testo, kModuloMotore);
    RisultatoPratica vuoto;
    vuoto.esito = rifiuto;
    return vuoto;
}

}  // namespace

RisultatoPratica gfCalcolaPratica(const RichiestaPratica& r)
{
    switch (r.pratica.natura) {
    case NaturaPratica::Lavoro:
        return gfCalcolaCreditiLavoro(r);
    case NaturaPratica::Valore:
        return gfCalcolaDebitoValore(r);
    case NaturaPratica::Denaro:
        break;
    }
    gfTraccia(TracciaIngresso, QStringLiteral("CalcolaPratica"), kModuloMotore);
    RisultatoPratica esito;
    EsitoElabora rifiuto;

    MovimentiOrdinati movimenti;
    if (!gfControllaPratica(r, movimenti, rifiuto))
        return rifiutato(rifiuto);
    if (!movimenti.avviso.isEmpty())
        esito.avvisi << movimenti.avviso;

    std::unique_ptr<FonteDati> predefinita;
    if (!r.fonte)
        predefinita = gfNuovaFontePredefinita();
    TassiPratica tassi;
    if (!gfCaricaTassiPratica(r, r.fonte ? *r.fonte : *predefinita, tassi, rifiuto))
        return rifiutato(rifiuto);

    const SaldoPratica saldo = gfPercorriPratica(r, movimenti.ordine, movimenti.al, tassi, esito);
    if (!gfChiudiPratica(r, movimenti.al, saldo, tassi, esito, rifiuto))
        return rifiutato(rifiuto);
    esito.esito = EsitoElabora{true, 0, QString()};
    return esito;
}
