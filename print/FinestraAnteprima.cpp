/*
 * Shows a report in a dialog and writes it to files. The preview widget has no content of its own:
 * when it needs the pages it emits paintRequested, and documento_ draws them on the printer;
 * previewChanged then brings the page label up to date. The export buttons share one path:
 * chiediFile gets a file name, an esporta method calls the writer, and esitoScrittura turns a
 * failure into a message. CSV and XLSX need impostaTabella first, since it stores the table and
 * adds their buttons.
 */
#include "print/FinestraAnteprima.h"

#include "comune/Messaggi.h"
#include "comune/Presentatore.h"
#include "print/DocumentoReport.h"
#include "print/EsportazioneCsv.h"
#include "print/EsportazioneXlsx.h"
#include "help/ArgomentiGuida.h"
#include "ui/tables/GuidaFinestra.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

// The report is kept by reference and drawn again whenever the preview asks, so the caller's
// documento must outlive the window.
FinestraAnteprima::FinestraAnteprima(const DocumentoReport& documento, const QString& titolo, QWidget* parent)
    : QDialog(parent), documento_(documento)
{
    setWindowTitle(titolo);
    gfTastoGuida(this, ContestiGuida::kPersonalizzazioneStampa);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setSizeGripEnabled(true);

    // The preview draws at screen resolution; the pages keep the report's A4 layout.
    stampante_ = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
    stampante_->setPageLayout(documento_.layoutPagina());
    anteprima_ = new QPrintPreviewWidget(stampante_.get(), this);
    // Must be connected before the first updatePreview at the end of the constructor, or that pass
    // would find nobody to draw the pages.
    connect(anteprima_, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* stampante) { documento_.stampa(*stampante); });
    connect(anteprima_, &QPrintPreviewWidget::previewChanged, this, &FinestraAnteprima::aggiornaPagina);

    auto* barra = barra_ = new QToolBar(this);
    barra->setToolButtonStyle(Qt::ToolButtonIconOnly);
    const QStyle* s = style();
    barra->addAction(s->standardIcon(QStyle::SP_MediaSkipBackward), QStringLiteral("Prima"),
                     this, [this] { vaiAPagina(1); });
    // From page 1 this asks for page 0, which vaiAPagina brings back to 1, so the buttons can stay
    // enabled at both ends.
    barra->addAction(s->standardIcon(QStyle::SP_MediaSeekBackward), QStringLiteral("Precedente"),
                     this, [this] { vaiAPagina(paginaCorrente() - 1); });
    lblPagina_ = new QLabel(this);
    lblPagina_->setMinimumWidth(110);
    lblPagina_->setAlignment(Qt::AlignCenter);
    barra->addWidget(lblPagina_);
    barra->addAction(s->standardIcon(QStyle::SP_MediaSeekForward), QStringLiteral("Successiva"),
                     this, [this] { vaiAPagina(paginaCorrente() + 1); });
    barra->addAction(s->standardIcon(QStyle::SP_MediaSkipForward), QStringLiteral("Ultima"),
                     this, [this] { vaiAPagina(numeroPagine()); });
    barra->addSeparator();
    barra->addSeparator();
    // Text buttons where no standard picture says what they do.
    auto testo = [barra](QAction* a) {
        // The bar is icon-only, so the style is changed on the single button; widgetForAction
        // finds it only once the action is in the bar.
        if (auto* b = qobject_cast<QToolButton*>(barra->widgetForAction(a)))
            b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    };
    testo(barra->addAction(QStringLiteral("Zoom −"), this, [this] { anteprima_->zoomOut(); }));
    testo(barra->addAction(QStringLiteral("Zoom +"), this, [this] { anteprima_->zoomIn(); }));
    testo(barra->addAction(QStringLiteral("Adatta alla larghezza"), this, [this] { anteprima_->fitToWidth(); }));
    testo(barra->addAction(QStringLiteral("Pagina intera"), this, [this] { anteprima_->fitInView(); }));
    barra->addSeparator();
    auto* esporta = barra->addAction(s->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("Esporta PDF..."),
                                     this, &FinestraAnteprima::chiediFilePdf);
    if (auto* b = qobject_cast<QToolButton*>(barra->widgetForAction(esporta)))
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    barra->addSeparator();
    auto* chiudi = chiudi_ = barra->addAction(s->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Chiudi"), this,
                                              &QDialog::accept);
    if (auto* b = qobject_cast<QToolButton*>(barra->widgetForAction(chiudi)))
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(barra);
    layout->addWidget(anteprima_, 1);
    resize(900, 700);

    // Draws the pages at once: paintRequested and previewChanged run inside this call, so the page
    // layout and the label must be ready by now.
    anteprima_->updatePreview();
    anteprima_->fitToWidth();
}

// Defined here because the header only forward-declares QPrinter, and unique_ptr needs the
// complete type to delete it.
FinestraAnteprima::~FinestraAnteprima() = default;

int FinestraAnteprima::numeroPagine() const
{
    return anteprima_->pageCount();
}

int FinestraAnteprima::paginaCorrente() const
{
    return anteprima_->currentPage();
}

void FinestraAnteprima::vaiAPagina(int pagina)
{
    // With no pages the inner max lifts the upper limit to 1, since std::clamp is undefined when
    // that limit is below the lower one. In a report of 5 pages, a request for 6 stays on 5.
    anteprima_->setCurrentPage(std::clamp(pagina, 1, std::max(numeroPagine(), 1)));
    aggiornaPagina();
}

double FinestraAnteprima::zoom() const
{
    return anteprima_->zoomFactor();
}

void FinestraAnteprima::aggiornaPagina()
{
    lblPagina_->setText(QStringLiteral("Pagina %1 di %2").arg(paginaCorrente()).arg(numeroPagine()));
}

bool FinestraAnteprima::esportaPdf(const QString& percorso)
{
    QString errore;
    // esitoScrittura takes errore by reference, so it reads what the writer has just put there. By
    // value, the copy might be made before the writer runs, as the evaluation order of arguments
    // is not fixed.
    return esitoScrittura(documento_.esportaPdf(percorso, windowTitle(), &errore), errore);
}

QString FinestraAnteprima::chiediFile(const QString& titolo, const QString& estensione, const QString& filtro)
{
    QString nome = windowTitle().trimmed();
    // Characters that Windows refuses in file names become underscores: the title "Prova 1/2" is
    // proposed as "Prova 1_2".
    nome.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral("_"));
    if (nome.isEmpty())
        nome = QStringLiteral("Stampa");
    const QString cartella = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString percorso =
        QFileDialog::getSaveFileName(this, titolo, QDir(cartella).filePath(nome + estensione), filtro);
    // An empty path means the user cancelled, and the callers then write nothing. Otherwise a
    // missing extension is added: "prova" becomes "prova.pdf", "prova.PDF" stays as it is,
    // "prova.txt" becomes "prova.txt.pdf".
    if (percorso.isEmpty() || percorso.endsWith(estensione, Qt::CaseInsensitive))
        return percorso;
    return percorso + estensione;
}

void FinestraAnteprima::chiediFilePdf()
{
    const QString percorso = chiediFile(QStringLiteral("Esporta in PDF"), QStringLiteral(".pdf"),
                                        QStringLiteral("Documenti PDF (*.pdf)"));
    if (!percorso.isEmpty())
        esportaPdf(percorso);
}

// Call it at most once per window, as each call adds another pair of buttons. Their handlers read
// tabella_ when clicked, not the caller's object.
void FinestraAnteprima::impostaTabella(const TabellaEsportazione& tabella)
{
    tabella_ = tabella;
    auto* csv = new QAction(QStringLiteral("Esporta CSV..."), this);
    connect(csv, &QAction::triggered, this, [this] {
        const QString percorso = chiediFile(QStringLiteral("Esporta in CSV"), QStringLiteral(".csv"),
                                            QStringLiteral("Testo separato da punto e virgola (*.csv)"));
        if (!percorso.isEmpty())
            esportaCsv(percorso);
    });
    auto* xlsx = new QAction(QStringLiteral("Esporta XLSX..."), this);
    connect(xlsx, &QAction::triggered, this, [this] {
        const QString percorso = chiediFile(QStringLiteral("Esporta in XLSX"), QStringLiteral(".xlsx"),
                                            QStringLiteral("Cartelle di lavoro (*.xlsx)"));
        if (!percorso.isEmpty())
            esportaXlsx(percorso);
    });
    // Each insertion lands right before chiudi_, so the bar ends with CSV, XLSX, a separator and
    // Chiudi.
    barra_->insertAction(chiudi_, csv);
    barra_->insertAction(chiudi_, xlsx);
    barra_->insertSeparator(chiudi_);
    for (QAction* a : {csv, xlsx})
        if (auto* b = qobject_cast<QToolButton*>(barra_->widgetForAction(a)))
            b->setToolButtonStyle(Qt::ToolButtonTextOnly);
}

bool FinestraAnteprima::esitoScrittura(bool scritto, const QString& errore)
{
    if (!scritto)
        gPresentatore().mostraMessaggio(gfTestoRisorsa(1000), errore, vbCritical);
    return scritto;
}

bool FinestraAnteprima::esportaCsv(const QString& percorso)
{
    QString errore;
    return esitoScrittura(gfScriviCsv(tabella_, percorso, &errore), errore);
}

bool FinestraAnteprima::esportaXlsx(const QString& percorso)
{
    QString errore;
    return esitoScrittura(gfScriviXlsx(tabella_, percorso, &errore), errore);
}
