#pragma once
// Check and upgrade of older archives, which lack the two newest columns of Stampa_Dettaglio.

#include <QString>

// True when the check could be made; sets gbModificaStruttura.
bool CotrollaModificaStruttura();
bool EsisteCampoStampa(const QString& tabella, const QString& colonna);
// Adds both columns (a statement that fails, e.g. an existing column, is ignored), then pauses.
bool AggiornaStrutturaArchivio();
