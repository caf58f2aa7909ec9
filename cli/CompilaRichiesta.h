#pragma once
// From the checked command line to the engine's request, as the window fills it.

#include "cli/ControlliIngresso.h"
#include "cli/OpzioniRiga.h"

#include <QString>
#include <cstdint>

class BusinessRoulesManager;

// The rate type for conventional interest: the first selectable type whose description
// begins with `tipo` (the fixed-rate type when `tipo` is empty), and the hidden late-payment
// type in its place with --dopo-2012. Publishes the chosen type's flags. False with a
// reason when no type fits.
bool gfScegliTipoTasso(const OpzioniCalcolatrice& o, int32_t& idTasso, QString& errore);

void gfCompilaRichiesta(const OpzioniCalcolatrice& o, const IngressoControllato& ingresso, int32_t idTasso,
                        BusinessRoulesManager& richiesta);
