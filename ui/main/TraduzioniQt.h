#pragma once
// Qt's own texts (file, print and printer dialogs, standard buttons) in Italian, whatever
// the desktop's language: the program speaks Italian only.

class QCoreApplication;

// Installs Qt's Italian catalogue (Debian's qt6-translations-l10n); false, leaving Qt's
// English, when it is not installed.
bool gfCaricaTraduzioniQt(QCoreApplication& applicazione);
