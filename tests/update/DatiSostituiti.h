#pragma once
// Takes out of an archive file the data an update replaces (the ISTAT months from January
// 2003 on, the linking coefficients, the automatic rate periods from 01/01/2003 on), so
// that a file of a few records is a complete update of it.

#include <QString>

bool gfTogliDatiSostituiti(const QString& percorsoArchivio);
