#pragma once
// Writes the three holding tables of the automatic update into the archive through the
// record classes' import operations: the ISTAT months from January 2003 on, the whole
// linking-coefficient table, the automatic rate periods from 01/01/2003 on. Each list is
// read and checked, and compared with what the archive holds, before its rows are deleted.
// The caller holds the transaction; this stops at the first failure and leaves the
// rollback to it.

#include "update/ErroreAggiornamento.h"
#include "update/TabellaAppoggio.h"

#include <functional>

class ScritturaTassi {
public:
    // The status rows of the three steps.
    static constexpr int kRigaIndici = 4;
    static constexpr int kRigaRaccordi = 5;
    static constexpr int kRigaTassi = 6;

    // Called with the status row at the start of each step.
    std::function<void(int)> avanzamento;

    // False at the first failure. `errore` then carries the reason the user is told (a value
    // that cannot be read or that no source could hold, no ISTAT month, a date twice, an
    // unknown rate type, data the file would delete without bringing back); it stays empty
    // when a record operation failed, whose own error state and trace tell why.
    bool scrivi(const TabellaAppoggio& indici, const TabellaAppoggio& raccordi, const TabellaAppoggio& tassi,
                ErroreAggiornamento& errore);

private:
    void passo(int riga) const
    {
        if (avanzamento)
            avanzamento(riga);
    }
    bool scriviIndici(const TabellaAppoggio& indici, ErroreAggiornamento& errore);
    bool scriviRaccordi(const TabellaAppoggio& raccordi, ErroreAggiornamento& errore);
    bool scriviTassi(const TabellaAppoggio& tassi, ErroreAggiornamento& errore);
};
