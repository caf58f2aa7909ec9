/*
 * Keeps the single process-wide state, built at the first gStato() call.
 */
#include "app/StatoProcesso.h"

StatoProcesso& gStato()
{
    static StatoProcesso stato;
    return stato;
}

void gfAzzeraStato()
{
    // Assigns over the same object, so references taken from gStato() stay valid.
    gStato() = StatoProcesso{};
}
