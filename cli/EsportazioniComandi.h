#pragma once
// The files of the case-file and ISTAT commands (--pdf, --csv, --xlsx): written by
// corvatto-calc-report only (ProgrammaReport.h). The ISTAT one is declared in CalcoliIstat.h.

#include "cli/EsportazioniTabella.h"

#include <QString>

struct Pratica;
struct RisultatoPratica;

// The detail as the window exports it, the "Prospetto di calcolo" as it prints it; true when
// nothing was asked for or everything was written.
bool gfEsportaPratica(const FileEsportazioni& file, const Pratica& pratica, const RisultatoPratica& risultato, int decimali,
                      QString& errore);
