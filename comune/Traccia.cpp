/*
 * Sends each trace line to the installed receiver first, then to standard error if the environment
 * enables it.
 */
#include "comune/Traccia.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
std::function<void(int, const QString&, const QString&)>& ricevitore()
{
    static std::function<void(int, const QString&, const QString&)> r;
    return r;
}

bool tracciaAttiva()
{
    // Read once, at the first trace that gets here; later changes to the variable have no effect.
    static const bool attiva = [] {
        const char* v = std::getenv("CORVATTO_TRACCIA");
        return v && std::strcmp(v, "1") == 0;
    }();
    return attiva;
}
}  // namespace

void gfTraccia(int tipo, const QString& testo, const QString& modulo)
{
    if (ricevitore())
        ricevitore()(tipo, testo, modulo);
    if (tracciaAttiva())
        std::fprintf(stderr, "[%d] %s: %s\n", tipo, qPrintable(modulo), qPrintable(testo));
}

void gfImpostaRicevitoreTraccia(std::function<void(int, const QString&, const QString&)> r)
{
    ricevitore() = std::move(r);
}
