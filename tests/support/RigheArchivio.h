#pragma once
// Every row of the archive's reference and user tables as text, in key order, without the
// marker column of the bonds' yields: what a structure upgrade must leave exactly as it was.

#include <QStringList>

// Through the program's connection (SQLite file or PostgreSQL database alike).
QStringList gfRigheArchivio();
