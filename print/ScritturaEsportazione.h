#pragma once
// How every export (CSV, XLSX, PDF) reaches the file the user named: made whole under a
// temporary name beside it and renamed over the path itself only when complete. A failed
// run never leaves a half file under that name, and a symbolic link planted there is
// replaced by the export, never followed: the file it points to is not touched.

#include <QString>
#include <functional>

class QFile;

// Writes the export into the temporary file, open for writing (by its handle, or by its
// name for a library that opens files itself). False with the Italian reason in `motivo`;
// the temporary name in it is replaced by the user's path.
using ScritturaTemporanea = std::function<bool(QFile& temporaneo, QString& motivo)>;

// False with the Italian reason in `errore` (the path, whatever it was, is left as it was).
bool gfScriviEsportazione(const QString& percorso, const ScritturaTemporanea& scrivi, QString* errore);
