#pragma once
// Every row of the archive's reference and user tables as text, in key order, without the
// marker column of the bonds' yields: what a structure upgrade must leave exactly as it was.

#include <QStringList>

#include <functional>

// Through the program's connection (SQLite file or PostgreSQL database alike).
QStringList gfRigheArchivio();

// Makes the archive one of the version before the yields of government bonds: a type and a
// period of the user's own added, the yields' type and its marker column gone. `esegui` runs
// a statement on the archive; false when one fails.
bool gfArchivioPrimaDeiRendimenti(const std::function<bool(const QString&)>& esegui);
// The rows after the upgrade are `prima` and one more: the yields' type, empty and not automatic.
void gfVerificaSoloTipoRendimentiAggiunto(const QStringList& prima);
