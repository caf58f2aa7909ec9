#pragma once
// The print tables of a calculation's report, filled from the engine's last run.

class BusinessRoulesManager;

// Fills Stampa_Dettaglio, Stampa_Interessi and, when asked, Stampa_Intestatario from the
// last run and the engine's description properties; true when filled.
bool gfInserisciStampaDettaglio(const BusinessRoulesManager& motore, bool varVisualizzaDatiPieDiPagina);
