/*
 * Installs itself as the process's presenter while it lives, so messages are recorded and answered
 * without a window. Queued answers are used in order, whatever the message's style, before the
 * defaults apply.
 */
#include "support/PresentatoreScript.h"

PresentatoreScript::PresentatoreScript()
{
    gfInstallaPresentatore(this);
    gfImpostaScalaPause(0);
}

PresentatoreScript::~PresentatoreScript()
{
    gfInstallaPresentatore(nullptr);
}

int PresentatoreScript::mostraMessaggio(const QString& titolo, const QString& testo, int stile)
{
    messaggi.push_back({titolo, testo, stile});
    if (!risposte.isEmpty())
        return risposte.dequeue();
    return (stile == vbYesNoQuestion || stile == vbYesNoCancelQuestion) ? vbNo : vbOK;
}

void PresentatoreScript::terminaProcesso(int codice)
{
    throw ProcessoTerminato(codice);
}
