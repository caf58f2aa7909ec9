#include "print/DocumentoReport.h"

#include "print/ChiusuraImpaginata.h"
#include "print/ScritturaEsportazione.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>
#include <algorithm>

namespace {
constexpr double kDistanzaPunti = 7.5;   // between heading, body and foot

// Documents without a paint device lay out at the application's default resolution, and
// many times faster than on a device of their own. That resolution is the pixel size of a
// 72-point font; the page is measured in the same pixels, so pages break the same way
// whatever the screen.
double dpiImpaginazione()
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(72);
    const int dpi = QFontInfo(f).pixelSize();
    return dpi > 0 ? dpi : 96.0;
}

double altezza(const QTextDocument* d)
{
    return d ? d->size().height() : 0.0;
}

bool contieneImmagine(const QTextBlock& blocco)
{
    for (auto it = blocco.begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().isImageFormat())
            return true;
    return false;
}

// A picture (a chart) is taller than a line: when it moves to the next page, the heading
// just above it goes along instead of staying alone at the foot of the page before.
void tieniTitoliConLeImmagini(QTextDocument& d)
{
    const double pagina = d.pageSize().height();
    if (pagina <= 0)
        return;
    QAbstractTextDocumentLayout* layout = d.documentLayout();
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
        const QTextBlock titolo = b.previous();
        if (!titolo.isValid() || !contieneImmagine(b) || contieneImmagine(titolo))
            continue;
        const int paginaTitolo = static_cast<int>(layout->blockBoundingRect(titolo).top() / pagina);
        const int paginaImmagine = static_cast<int>(layout->blockBoundingRect(b).bottom() / pagina);
        if (paginaTitolo == paginaImmagine)
            continue;
        QTextBlockFormat formato = titolo.blockFormat();
        formato.setPageBreakPolicy(formato.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(titolo).setBlockFormat(formato);
    }
}
// A short table (a summary, its total, the signature lines) is read whole: when it would
// straddle two pages it starts on the next, with the heading just above it, so that a
// total ("Totale dovuto") never opens a page alone. Long tables break as they must, and so
// does one taller than a quarter of a page (a method's text), not to leave half a page blank.
constexpr int kRigheProspettoBreve = 12;

void tieniInteriIPiccoliProspetti(QTextDocument& d)
{
    const double pagina = d.pageSize().height();
    if (pagina <= 0)
        return;
    QAbstractTextDocumentLayout* layout = d.documentLayout();
    const QList<QTextFrame*> cornici = d.rootFrame()->childFrames();
    for (QTextFrame* cornice : cornici) {
        auto* tabella = qobject_cast<QTextTable*>(cornice);
        if (!tabella || tabella->rows() > kRigheProspettoBreve)
            continue;
        const QRectF area = layout->frameBoundingRect(tabella);
        if (area.height() > pagina / 4
            || static_cast<int>(area.top() / pagina) == static_cast<int>((area.bottom() - 1) / pagina))
            continue;
        // The heading above, past the empty block a table is preceded by.
        QTextBlock titolo = d.findBlock(tabella->firstPosition() - 1);
        for (int passi = 0; passi < 2 && titolo.isValid() && titolo.text().trimmed().isEmpty(); ++passi)
            titolo = titolo.previous();
        const bool conTitolo = titolo.isValid() && !titolo.text().trimmed().isEmpty() && !QTextCursor(titolo).currentTable()
            && static_cast<int>(layout->blockBoundingRect(titolo).top() / pagina) == static_cast<int>(area.top() / pagina);
        if (conTitolo) {
            QTextBlockFormat formato = titolo.blockFormat();
            formato.setPageBreakPolicy(formato.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
            QTextCursor(titolo).setBlockFormat(formato);
        } else {
            QTextTableFormat formato = tabella->format();
            formato.setPageBreakPolicy(formato.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
            tabella->setFormat(formato);
        }
    }
}
}  // namespace

DocumentoReport::DocumentoReport(const QString& htmlCorpo, const QFont& carattere, const QPageLayout& layout,
                                 const QString& stile, ModelloPagina testata, ModelloPagina piede,
                                 const Immagini& immagini)
    : corpo_(std::make_unique<QTextDocument>()), layout_(layout), stile_(stile), testata_(std::move(testata)),
      piede_(std::move(piede))
{
    // Without shaping Latin text has no ligatures: "Coefficiente" stays searchable in the PDF.
    QFont senzaLegature = carattere;
    senzaLegature.setStyleStrategy(QFont::PreferNoShaping);
    corpo_->setDefaultFont(senzaLegature);
    corpo_->setUseDesignMetrics(true);
    corpo_->setDefaultStyleSheet(stile_);
    for (auto it = immagini.cbegin(); it != immagini.cend(); ++it)
        corpo_->addResource(QTextDocument::ImageResource, QUrl(it.key()), QVariant(it.value()));

    dpi_ = dpiImpaginazione();
    distanza_ = kDistanzaPunti * dpi_ / 72.0;
    const QRectF areaPunti = layout_.paintRect(QPageLayout::Point);
    area_ = areaPunti.size() * (dpi_ / 72.0);

    // Heading and foot keep their height from page to page; the first page measures them,
    // and the second the heading that only continuation pages print.
    altezzaTestata_ = std::max(altezza(documentoPagina(testata_, 1).get()), altezza(documentoPagina(testata_, 2).get()));
    altezzaPiede_ = altezza(documentoPagina(piede_, 1).get());
    altezzaCorpo_ = area_.height() - altezzaTestata_ - altezzaPiede_ - (altezzaTestata_ > 0 ? distanza_ : 0)
                    - (altezzaPiede_ > 0 ? distanza_ : 0);
    // A heading and foot that leave less than a third of the page would make pages unreadable.
    altezzaCorpo_ = std::max(altezzaCorpo_, area_.height() / 3);

    corpo_->setDocumentMargin(0);
    corpo_->setPageSize(QSizeF(area_.width(), altezzaCorpo_));
    // Laid out empty first, the body then takes its content as one change and lays every
    // table out once; a document filled before its first layout lays long tables out
    // twice (the lazy layout restarts before them).
    corpo_->pageCount();
    QTextCursor(corpo_.get()).insertHtml(htmlCorpo);
    if (!immagini.isEmpty())
        tieniTitoliConLeImmagini(*corpo_);
    tieniInteriIPiccoliProspetti(*corpo_);
    gfTieniChiusuraConLeUltimeRighe(*corpo_);
    pagine_ = corpo_->pageCount();
}

DocumentoReport::~DocumentoReport() = default;

std::unique_ptr<QTextDocument> DocumentoReport::documentoPagina(const ModelloPagina& modello, int pagina) const
{
    if (!modello)
        return nullptr;
    const QString html = modello(pagina, std::max(pagine_, 1));
    if (html.trimmed().isEmpty())
        return nullptr;
    auto d = std::make_unique<QTextDocument>();
    d->setDefaultFont(corpo_->defaultFont());
    d->setDefaultStyleSheet(stile_);
    d->setUseDesignMetrics(corpo_->useDesignMetrics());
    d->setHtml(html);
    d->setDocumentMargin(0);
    d->setTextWidth(area_.width());
    return d;
}

void DocumentoReport::disegnaPagina(QPainter& p, int pagina) const
{
    const auto testata = documentoPagina(testata_, pagina + 1);
    if (testata)
        testata->drawContents(&p, QRectF(QPointF(0, 0), QSizeF(area_.width(), altezzaTestata_)));

    const double yCorpo = altezzaTestata_ > 0 ? altezzaTestata_ + distanza_ : 0;
    p.save();
    p.translate(0, yCorpo - pagina * altezzaCorpo_);
    corpo_->drawContents(&p, QRectF(0, pagina * altezzaCorpo_, area_.width(), altezzaCorpo_));
    p.restore();

    const auto piede = documentoPagina(piede_, pagina + 1);
    if (piede) {
        p.save();
        p.translate(0, area_.height() - altezzaPiede_);
        piede->drawContents(&p, QRectF(QPointF(0, 0), QSizeF(area_.width(), altezzaPiede_)));
        p.restore();
    }
}

bool DocumentoReport::stampa(QPagedPaintDevice& dispositivo, int copie) const
{
    // A printer whose unprintable border is wider than the report's margins keeps its own:
    // the page is then drawn a little smaller, never cut.
    dispositivo.setPageLayout(layout_);
    QPainter p;
    if (!p.begin(&dispositivo))
        return false;
    // Shaded cells side by side must not show seams: fills stay aligned, text stays smooth.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    // A chart's thin lines would blur in JPEG: pictures go into a PDF uncompressed by loss.
    p.setRenderHint(QPainter::LosslessImageRendering, true);
    double scalaX = dispositivo.logicalDpiX() / dpi_;
    double scalaY = dispositivo.logicalDpiY() / dpi_;
    const double adatta = std::min({1.0, dispositivo.width() / (area_.width() * scalaX),
                                    dispositivo.height() / (area_.height() * scalaY)});
    scalaX *= adatta;
    scalaY *= adatta;
    bool prima = true;
    for (int c = 0; c < std::max(copie, 1); ++c) {
        for (int i = 0; i < pagine_; ++i) {
            if (!prima && !dispositivo.newPage()) {
                p.end();
                return false;
            }
            prima = false;
            p.save();
            p.scale(scalaX, scalaY);
            disegnaPagina(p, i);
            p.restore();
        }
    }
    return p.end();
}

bool DocumentoReport::esportaPdf(const QString& percorso, const QString& titolo, QString* errore) const
{
    return gfScriviEsportazione(
        percorso,
        [&](QFile& file, QString&) {
            QPdfWriter pdf(&file);
            pdf.setResolution(300);
            pdf.setCreator(QStringLiteral("Corvatto"));
            if (!titolo.isEmpty())
                pdf.setTitle(titolo);
            return stampa(pdf, 1);
        },
        errore);
}
