#pragma once
// What the main window opens from its menus and icons: the automatic update window, the
// browser window on the publisher's pages, and the printer set-up. Each window is modal,
// created for the occasion and released when it closes.

#include "comune/Impostazioni.h"

#include <QUrl>

class QWidget;

// Help topic of the browser window.
inline constexpr int kHelpContextBrowser = 550;

// "Aggiornamento Internet" > "Automatico": the update from impostazioni.urlAggiornamento.
void ApriAggiornamentoAutomatico(QWidget* padre, const Impostazioni& impostazioni);

// The browser window on `indirizzo` ("Home" goes to `paginaHome`). Without the web view
// component the system's browser opens the address instead.
void ApriBrowser(QWidget* padre, const QUrl& indirizzo, const QUrl& paginaHome);

// "Aggiornamento Internet" > "Manuale": the publisher's manual-update page.
void ApriAggiornamentoManuale(QWidget* padre, const Impostazioni& impostazioni);
// The "Internet" icon: the publisher's home page.
void ApriPaginaHome(QWidget* padre, const Impostazioni& impostazioni);
