#pragma once
// A small web browser on one address: toolbar, the addresses visited in this window (most
// recent first) and the page. The caption shows the page title, or a busy text while a page
// loads. An address that cannot be opened shows a page in Italian saying why, never a
// message box.

#include <QDialog>
#include <QTimer>
#include <QUrl>

class QComboBox;
class QLabel;
class QToolBar;
class QWebEngineLoadingInfo;
class QWebEngineView;

class frmBrowser : public QDialog {
    Q_OBJECT
public:
    static inline const QString kTitoloOccupato = QStringLiteral("Elaborazione in corso...");

    explicit frmBrowser(QWidget* padre = nullptr);

    // Set before the window is shown; empty opens an empty view without navigating.
    QString StartingAddress() const { return startingAddress_; }
    void setStartingAddress(const QString& indirizzo) { startingAddress_ = indirizzo; }
    // Where "Home" and "Search" go.
    void setPaginaHome(const QUrl& u) { paginaHome_ = u; }
    void setPaginaRicerca(const QUrl& u) { paginaRicerca_ = u; }
    // Help topic of F1.
    void setHelpContext(int contesto) { helpContext_ = contesto; }
    int helpContext() const { return helpContext_; }

    // True while the view loads a page.
    bool occupato() const { return occupato_; }
    // The toolbar command by the button's key ("Back", "Forward", "Stop", "Refresh", "Home",
    // "Search"); any other key does nothing.
    void comando(const QString& chiave);

    QComboBox* cboAddress() const { return cboAddress_; }
    QWebEngineView* brwWebBrowser() const { return brwWebBrowser_; }

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void naviga(const QUrl& indirizzo);
    void mostraTitolo();
    void navigazioneCompletata(const QUrl& indirizzo);
    void richiestaDallaCasella();
    void caricamentoCambiato(const QWebEngineLoadingInfo& info);

    QString startingAddress_;
    QUrl paginaHome_;
    QUrl paginaRicerca_{QStringLiteral("https://www.google.it/")};
    int helpContext_ = 0;
    bool aperto_ = false;
    bool occupato_ = false;
    bool riscritturaElenco_ = false;   // the window itself is rewriting the address list
    bool navigazioneRichiesta_ = false;
    QTimer timer_;

    QToolBar* tbToolBar_ = nullptr;
    QLabel* lblAddress_ = nullptr;
    QComboBox* cboAddress_ = nullptr;
    QWebEngineView* brwWebBrowser_ = nullptr;
};
