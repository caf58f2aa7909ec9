#include "comune/StatoProcesso.h"

StatoProcesso& gStato()
{
    static StatoProcesso stato;
    return stato;
}

namespace {
// Outside the state so that resetting the state still counts as a change.
quint64 gVersioneIndici = 0;
}

void gfAzzeraStato()
{
    gStato() = StatoProcesso{};
    ++gVersioneIndici;
}

void gfIndiciModificati()
{
    gStato().gbValoriLimitiCaricati = false;
    ++gVersioneIndici;
}

quint64 gfVersioneIndici()
{
    return gVersioneIndici;
}
