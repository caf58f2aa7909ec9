/*
 * Shows the help pages in a text browser and keeps at most one such window for requests made
 * through gfApriGuidaInLinea. That function picks the owner window, reuses or rebuilds the help
 * window, then has apri load the page. From there the browser's own signals drive the title and
 * the back and forward buttons.
 */
#include "help/FinestraGuida.h"

#include "help/ArgomentiGuida.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

FinestraGuida::FinestraGuida(QWidget* padre) : QDialog(padre, Qt::Window)
{
    setObjectName(QStringLiteral("FinestraGuida"));
    setWindowTitle(QStringLiteral("Guida di Corvatto"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    pagina_ = new QTextBrowser(this);
    pagina_->setObjectName(QStringLiteral("pagina"));
    pagina_->setSearchPaths({gfCartellaGuida()});
    // Links to the publisher's site open in the system browser, not inside the help.
    pagina_->setOpenExternalLinks(true);

    auto* sommario = new QPushButton(QStringLiteral("&Sommario"), this);
    auto* indietro = new QPushButton(QStringLiteral("&Indietro"), this);
    auto* avanti = new QPushButton(QStringLiteral("&Avanti"), this);
    auto* chiudi = new QPushButton(QStringLiteral("&Chiudi"), this);
    // No history exists yet, so both start disabled; from here on only the browser's availability
    // signals switch them.
    indietro->setEnabled(false);
    avanti->setEnabled(false);
    connect(sommario, &QPushButton::clicked, this, [this] { apri(ContestiGuida::kIndice); });
    connect(indietro, &QPushButton::clicked, pagina_, &QTextBrowser::backward);
    connect(avanti, &QPushButton::clicked, pagina_, &QTextBrowser::forward);
    connect(pagina_, &QTextBrowser::backwardAvailable, indietro, &QPushButton::setEnabled);
    connect(pagina_, &QTextBrowser::forwardAvailable, avanti, &QPushButton::setEnabled);
    connect(chiudi, &QPushButton::clicked, this, &QDialog::close);
    // The title follows every page change, including links clicked inside the page. A page without
    // a title leaves the fixed text alone.
    connect(pagina_, &QTextBrowser::sourceChanged, this, [this] {
        const QString titolo = pagina_->documentTitle();
        setWindowTitle(titolo.isEmpty() ? QStringLiteral("Guida di Corvatto") : QStringLiteral("Guida di Corvatto - ") + titolo);
    });

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(sommario);
    pulsanti->addWidget(indietro);
    pulsanti->addWidget(avanti);
    pulsanti->addStretch();
    pulsanti->addWidget(chiudi);
    auto* principale = new QVBoxLayout(this);
    principale->addLayout(pulsanti);
    principale->addWidget(pagina_, 1);
    resize(760, 640);
}

void FinestraGuida::apri(int contesto)
{
    pagina_->setSource(QUrl::fromLocalFile(QDir(gfCartellaGuida()).filePath(gfFileGuida(contesto))));
}

FinestraGuida* gfApriGuidaInLinea(int contesto)
{
    // A window opened over a modal one must belong to it, or the modal window would block it.
    QWidget* padre = QApplication::activeModalWidget();
    if (!padre)
        padre = QApplication::activeWindow();
    // When help is asked for from the help window itself, its owner is taken instead. Otherwise
    // the owner test below would fail, and the window would be deleted and then used as the parent
    // of its successor.
    if (auto* aperta = qobject_cast<FinestraGuida*>(padre))
        padre = aperta->parentWidget();
    // The pointer turns null by itself when the window is closed, since it deletes itself then, or
    // when its owner is destroyed. The next request then builds a new one.
    static QPointer<FinestraGuida> finestra;
    // A window that belongs to another owner is rebuilt rather than moved, so its browsing history
    // is lost.
    if (!finestra || finestra->parentWidget() != padre) {
        delete finestra;
        finestra = new FinestraGuida(padre);
        finestra->setAttribute(Qt::WA_DeleteOnClose);
    }
    finestra->apri(contesto);
    finestra->show();
    finestra->raise();
    finestra->activateWindow();
    return finestra;
}
