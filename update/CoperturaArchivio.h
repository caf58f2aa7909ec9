#pragma once
// What the archive holds that a rates file would delete without bringing back. The update
// replaces the ISTAT months from January 2003 on, every linking coefficient and the
// automatic rate periods from 01/01/2003 on: a file that does not hold at least those
// months, dates and periods is not an update, and writing it would lose data that the
// calculations need. Each check reads the archive only; false with the reason (how many
// rows, the first of them) when something would be lost, or when the archive cannot be read.

#include "update/ErroreAggiornamento.h"
#include "update/ValoriImportati.h"

#include <QVector>

bool gfCoperturaMesi(const QVector<MeseImportato>& mesi, ErroreAggiornamento& errore);
bool gfCoperturaRaccordi(const QVector<RaccordoImportato>& raccordi, ErroreAggiornamento& errore);
bool gfCoperturaPeriodi(const QVector<PeriodoImportato>& periodi, ErroreAggiornamento& errore);
