/*
 * Routes messages to the installed presenter, or to a standard-error fallback when there is none.
 * Pauses are scaled by one shared factor. Presenter and factor are plain globals without locking,
 * so set them before other threads use them.
 */
#include "comune/Presentatore.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <cstdio>
#include <cstdlib>

void Presentatore::terminaProcesso(int codice)
{
    std::exit(codice);
}

namespace {

class PresentatoreStandardError final : public Presentatore {
public:
    int mostraMessaggio(const QString& titolo, const QString& testo, int stile) override
    {
        std::fprintf(stderr, "%s\n%s\n", qPrintable(titolo), qPrintable(testo));
        // No rather than Cancel, even where Cancel is offered.
        return (stile == vbYesNoQuestion || stile == vbYesNoCancelQuestion) ? vbNo : vbOK;
    }
};

PresentatoreStandardError presentatoreDiRiserva;
Presentatore* presentatoreInstallato = nullptr;
double scalaPause = 1.0;

}  // namespace

Presentatore& gPresentatore()
{
    return presentatoreInstallato ? *presentatoreInstallato : presentatoreDiRiserva;
}

void gfInstallaPresentatore(Presentatore* p)
{
    presentatoreInstallato = p;
}

void gfPausa(int millisecondi)
{
    // The fraction is dropped: 5 ms at scale 0.1 gives no pause.
    const int durata = static_cast<int>(millisecondi * scalaPause);
    if (durata > 0)
        QThread::msleep(static_cast<unsigned long>(durata));
}

void gfImpostaScalaPause(double scala)
{
    scalaPause = scala < 0 ? 0 : scala;
}
