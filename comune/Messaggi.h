#pragma once
// The numbered string table and the message box by numbers.

#include <QString>

// Text of a string-table number; empty when the number has none.
QString gfTestoRisorsa(int numero);

// Shows the text of `primo`, a line break, then the text of `secondo` (or `testo` when
// `secondo` is 0), under the title of 1000. Returns the button pressed.
int gfDisplayMessage(int primo, int secondo, int stile, const QString& testo = QString());

// What the user is told when another program holds the archive locked for writing.
QString gfTestoArchivioInUso();
// A SQLite archive file that SQLite finds damaged: the file, what SQLite found, what to do.
QString gfTestoArchivioDanneggiato(const QString& percorso, const QString& motivo);
// A write the archive's rights refused (a read-only file, a PostgreSQL user who may only read).
QString gfTestoScritturaNonConsentita();

// The same message as text only, as the calculator writes it: the two lines.
QString gfTestoMessaggio(int primo, int secondo, const QString& testo = QString());
