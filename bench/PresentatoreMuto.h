#pragma once
// A presenter for the benchmarks: shows nothing, keeps nothing, answers as a user who
// confirms notices and declines questions, and removes the documented pauses, so that
// the figures are the program's work alone.

#include "comune/Presentatore.h"

class PresentatoreMuto : public Presentatore {
public:
    PresentatoreMuto() { gfImpostaScalaPause(0); }
    int mostraMessaggio(const QString&, const QString&, int stile) override
    {
        return (stile == vbYesNoQuestion || stile == vbYesNoCancelQuestion) ? vbNo : vbOK;
    }
};
