#pragma once
// From the checked command line to the engine's request, as the window fills it.

#include "cli/OpzioniRiga.h"
#include "engine/ControlliIngresso.h"

#include <QString>
#include <cstdint>

class BusinessRoulesManager;

// The rate type for conventional interest: the first selectable type whose description
// begins with `tipo` (the fixed-rate type when `tipo` is empty), and the hidden late-payment
// type in its place with --dopo-2012; with the type's flags. False with a reason when no
// type fits.
struct TipoTassoScelto {
    int32_t id = 0;
    bool tassoFisso = false;
    bool moratori = false;
    QString descrizione;   // as the window's selector shows it
};
bool gfScegliTipoTasso(const OpzioniCalcolatrice& o, TipoTassoScelto& tipo, QString& errore);

// What the input checks read.
IngressoCalcolo gfIngressoDaOpzioni(const OpzioniCalcolatrice& o);

void gfCompilaRichiesta(const OpzioniCalcolatrice& o, const EsitoControlli& ingresso, const TipoTassoScelto& tipo,
                        BusinessRoulesManager& richiesta);
