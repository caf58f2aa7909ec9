/*
 * Opens the automatic update window and the web pages; both page functions go through ApriBrowser,
 * where CORVATTO_WEBENGINE selects the browser window or the system's browser at build time.
 */
#include "update/AggiornamentoInternet.h"

#include "update/frmAggiornamentoInternet.h"

#ifdef CORVATTO_WEBENGINE
#include "update/frmBrowser.h"
#else
#include <QDesktopServices>
#endif

void ApriAggiornamentoAutomatico(QWidget* padre, const Impostazioni& impostazioni)
{
    frmAggiornamentoInternet finestra(QUrl(impostazioni.urlAggiornamento), impostazioni.timeoutAggiornamentoMs, padre);
    finestra.exec();
}

void ApriBrowser(QWidget* padre, const QUrl& indirizzo, const QUrl& paginaHome)
{
#ifdef CORVATTO_WEBENGINE
    frmBrowser finestra(padre);
    finestra.setStartingAddress(indirizzo.toString());
    finestra.setPaginaHome(paginaHome);
    finestra.setHelpContext(kHelpContextBrowser);
    finestra.exec();
#else
    Q_UNUSED(padre);
    Q_UNUSED(paginaHome);
    // Unlike exec() above, this does not wait for the page to be closed.
    QDesktopServices::openUrl(indirizzo);
#endif
}

void ApriAggiornamentoManuale(QWidget* padre, const Impostazioni& impostazioni)
{
    ApriBrowser(padre, QUrl(impostazioni.paginaAggiornamentoManuale), QUrl(impostazioni.paginaHome));
}

void ApriPaginaHome(QWidget* padre, const Impostazioni& impostazioni)
{
    // The same page is both the starting address and the target of "Home".
    ApriBrowser(padre, QUrl(impostazioni.paginaHome), QUrl(impostazioni.paginaHome));
}
