/*
 * Wraps a QWebEngineView in a dialog and keeps the caption and the address list in step with the
 * view's signals. The toolbar, the address box and the first show lead to naviga or to the view's
 * own history calls, which mark occupato_ and run timer_. While the flag is up, the ticks hold the
 * busy caption; once it falls, a tick stops the timer and restores the page title. A change of URL
 * moves that address to the top of the list, and a failed load is replaced by generated HTML.
 */
#include "update/frmBrowser.h"

#include "comune/Helpers.h"
#include "update/PaginaErroreWeb.h"

#include <QAction>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

frmBrowser::frmBrowser(QWidget* padre) : QDialog(padre)
{
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setSizeGripEnabled(true);

    tbToolBar_ = new QToolBar(this);
    tbToolBar_->setObjectName(QStringLiteral("tbToolBar"));
    tbToolBar_->setIconSize(QSize(24, 24));
    struct Pulsante {
        const char* chiave;
        QStyle::StandardPixmap icona;
        const char* suggerimento;
    };
    const Pulsante pulsanti[] = {
        {"Back", QStyle::SP_ArrowBack, "Indietro"},      {"Forward", QStyle::SP_ArrowForward, "Avanti"},
        {"Stop", QStyle::SP_BrowserStop, "Interrompi"},  {"Refresh", QStyle::SP_BrowserReload, "Aggiorna"},
        {"Home", QStyle::SP_DirHomeIcon, nullptr},       {"Search", QStyle::SP_FileDialogContentsView, "Cerca"},
    };
    for (const Pulsante& p : pulsanti) {
        const QString chiave = QString::fromLatin1(p.chiave);
        // The key stays in the object name only: Qt falls back to an action's text when it
        // has no tooltip, and Home has none.
        const QString suggerimento = p.suggerimento ? QString::fromUtf8(p.suggerimento) : QString();
        QAction* a = tbToolBar_->addAction(style()->standardIcon(p.icona), suggerimento);
        a->setObjectName(chiave);
        a->setToolTip(suggerimento);
        // The key is captured by value because the loop variable is gone by the time the button is
        // pressed.
        connect(a, &QAction::triggered, this, [this, chiave] { comando(chiave); });
    }

    lblAddress_ = new QLabel(QStringLiteral("&Indirizzo:"), this);
    cboAddress_ = new QComboBox(this);
    cboAddress_->setObjectName(QStringLiteral("cboAddress"));
    cboAddress_->setEditable(true);
    // Typed text is not added on Enter: an address enters the list from navigazioneCompletata,
    // once the view has reported it.
    cboAddress_->setInsertPolicy(QComboBox::NoInsert);
    cboAddress_->setDuplicatesEnabled(false);
    lblAddress_->setBuddy(cboAddress_);
    // Enter in the box and a choice from the list can both come from one key press.
    connect(cboAddress_, &QComboBox::activated, this, &frmBrowser::richiestaDallaCasella);
    connect(cboAddress_->lineEdit(), &QLineEdit::returnPressed, this, &frmBrowser::richiestaDallaCasella);

    brwWebBrowser_ = new QWebEngineView(this);
    brwWebBrowser_->setObjectName(QStringLiteral("brwWebBrowser"));
    connect(brwWebBrowser_, &QWebEngineView::loadStarted, this, [this] { occupato_ = true; });
    // The success flag is ignored because failures are handled in caricamentoCambiato; either way
    // the window stops being busy.
    connect(brwWebBrowser_, &QWebEngineView::loadFinished, this, [this](bool) {
        occupato_ = false;
        mostraTitolo();
    });
    // A title that arrives while the timer runs is left to the final tick, otherwise it would
    // flicker against the busy caption.
    connect(brwWebBrowser_, &QWebEngineView::titleChanged, this, [this] {
        if (!timer_.isActive())
            mostraTitolo();
    });
    connect(brwWebBrowser_, &QWebEngineView::urlChanged, this, &frmBrowser::navigazioneCompletata);
    // The engine's own error page is in English: the window writes its own.
    brwWebBrowser_->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    // This signal belongs to the page, not the view, so giving the view another page would need a
    // new connection.
    connect(brwWebBrowser_->page(), &QWebEnginePage::loadingChanged, this, &frmBrowser::caricamentoCambiato);

    timer_.setInterval(5);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (occupato_) {
            setWindowTitle(kTitoloOccupato);
        } else {
            timer_.stop();
            mostraTitolo();
        }
    });

    auto* indirizzo = new QVBoxLayout;
    indirizzo->setContentsMargins(6, 2, 6, 2);
    indirizzo->setSpacing(2);
    indirizzo->addWidget(lblAddress_);
    indirizzo->addWidget(cboAddress_);
    auto* principale = new QVBoxLayout(this);
    principale->setContentsMargins(0, 0, 0, 0);
    principale->setSpacing(2);
    principale->addWidget(tbToolBar_);
    principale->addLayout(indirizzo);
    principale->addWidget(brwWebBrowser_, 1);

    auto* guida = new QShortcut(QKeySequence::HelpContents, this);
    connect(guida, &QShortcut::activated, this, [this] {
        if (helpContext_ != 0)
            gfMostraGuida(helpContext_);
    });
    resize(900, 650);
    // The 900 x 650 set above remains as the size the window takes when it is no longer maximized.
    setWindowState(Qt::WindowMaximized);
}

void frmBrowser::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // A dialog can be shown more than once; the flag lets only the first show load the starting
    // address.
    if (aperto_)
        return;
    aperto_ = true;
    if (!startingAddress_.isEmpty()) {
        riscritturaElenco_ = true;
        cboAddress_->insertItem(0, startingAddress_);
        cboAddress_->setCurrentIndex(0);
        riscritturaElenco_ = false;
        naviga(QUrl::fromUserInput(startingAddress_));
    }
}

void frmBrowser::naviga(const QUrl& indirizzo)
{
    // Rejected before the timer and the flag are touched, since no load would follow to clear
    // occupato_. An unset home page ends here.
    if (!indirizzo.isValid() || indirizzo.isEmpty())
        return;
    timer_.start();
    // Raised before loadStarted arrives: a tick 5 ms later that found it false would stop the
    // timer and drop the busy caption too early.
    occupato_ = true;
    brwWebBrowser_->setUrl(indirizzo);
}

void frmBrowser::richiestaDallaCasella()
{
    if (riscritturaElenco_ || navigazioneRichiesta_)
        return;
    navigazioneRichiesta_ = true;
    // The zero delay lets the current key or mouse event finish, so the text read is the final
    // one. A second signal from the same key press finds navigazioneRichiesta_ set and returns,
    // giving one navigation instead of two.
    QTimer::singleShot(0, this, [this] {
        navigazioneRichiesta_ = false;
        const QString testo = cboAddress_->currentText().trimmed();
        if (!testo.isEmpty())
            naviga(QUrl::fromUserInput(testo));
    });
}

void frmBrowser::comando(const QString& chiave)
{
    // Started for any key. If the command begins no load and none is running, the next tick finds
    // occupato_ false, stops the timer and puts the title back.
    timer_.start();
    // The view reports its load a moment later: a command that navigates is busy from now.
    const auto avvia = [this] { occupato_ = true; };
    if (chiave == QLatin1String("Back")) {
        // With no earlier page, back() starts no load, so no loadFinished would come to lower the
        // flag and the busy caption would stay.
        if (brwWebBrowser_->history()->canGoBack())
            avvia();
        brwWebBrowser_->back();
    } else if (chiave == QLatin1String("Forward")) {
        if (brwWebBrowser_->history()->canGoForward())
            avvia();
        brwWebBrowser_->forward();
    } else if (chiave == QLatin1String("Refresh")) {
        if (!brwWebBrowser_->url().isEmpty())
            avvia();
        brwWebBrowser_->reload();
    } else if (chiave == QLatin1String("Home")) {
        naviga(paginaHome_);
    } else if (chiave == QLatin1String("Search")) {
        naviga(paginaRicerca_);
    } else if (chiave == QLatin1String("Stop")) {
        timer_.stop();
        brwWebBrowser_->stop();
        occupato_ = false;
        mostraTitolo();
    }
}

void frmBrowser::caricamentoCambiato(const QWebEngineLoadingInfo& info)
{
    // -3: the load was given up for another one or stopped; nothing failed.
    constexpr int kAbbandonato = -3;
    if (info.status() != QWebEngineLoadingInfo::LoadFailedStatus || info.isErrorPage() ||
        info.errorCode() == kAbbandonato)
        return;
    CausaErroreWeb causa = CausaErroreWeb::Altro;
    switch (info.errorDomain()) {
    case QWebEngineLoadingInfo::ConnectionErrorDomain: causa = CausaErroreWeb::Connessione; break;
    case QWebEngineLoadingInfo::DnsErrorDomain: causa = CausaErroreWeb::Nome; break;
    case QWebEngineLoadingInfo::CertificateErrorDomain: causa = CausaErroreWeb::Certificato; break;
    case QWebEngineLoadingInfo::HttpStatusCodeDomain: causa = CausaErroreWeb::RispostaHttp; break;
    default: break;
    }
    // The HTML is itself a new load, so the busy flag goes through its cycle again. For an HTTP
    // 404 the cause is RispostaHttp and the code passed is 404.
    brwWebBrowser_->setHtml(gfPaginaErroreWeb(info.url(), causa, info.errorCode()), info.url());
}

void frmBrowser::mostraTitolo()
{
    setWindowTitle(brwWebBrowser_->title());
}

void frmBrowser::navigazioneCompletata(const QUrl& indirizzo)
{
    if (!timer_.isActive())
        mostraTitolo();
    const QString testo = indirizzo.toString();
    if (testo.isEmpty())
        return;
    // "http://host" typed and "http://host/" reached are one address.
    const auto normale = [](const QUrl& u) { return u.adjusted(QUrl::StripTrailingSlash | QUrl::NormalizePathSegments); };
    const QUrl questo = normale(indirizzo);
    riscritturaElenco_ = true;
    // Runs from the end because removing an item shifts the later ones down. With A, B, C and B
    // reached again, B is removed and then inserted at 0, giving B, A, C.
    for (int i = cboAddress_->count() - 1; i >= 0; --i)
        if (normale(QUrl::fromUserInput(cboAddress_->itemText(i))) == questo)
            cboAddress_->removeItem(i);
    cboAddress_->insertItem(0, testo);
    cboAddress_->setCurrentIndex(0);
    riscritturaElenco_ = false;
}
