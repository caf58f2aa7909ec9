/*
 * Writes the text unless muted, then returns vbOK for anything but a yes/no question, where a
 * nonzero forced answer wins over rispondiSi_.
 */
#include "cli/PresentatoreCalcolatrice.h"

#include <cstdio>

int PresentatoreCalcolatrice::mostraMessaggio(const QString& /*titolo*/, const QString& testo, int stile)
{
    if (!muto_) {
        std::fprintf(stderr, "%s\n", testo.toUtf8().constData());
        std::fflush(stderr);
    }
    if (stile != vbYesNoQuestion && stile != vbYesNoCancelQuestion)
        return vbOK;
    if (rispostaForzata_ != 0)
        return rispostaForzata_;
    return rispondiSi_ ? vbYes : vbNo;
}
