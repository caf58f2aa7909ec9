#include "print/DocumentoReport.h"

#include "print/ChiusuraImpaginata.h"
#include "print/CimaDelTesto.h"
#include "print/CorpoAPezzi.h"
#include "print/ScritturaEsportazione.h"
#include "print/TabellaDisegnata.h"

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

// Pages kept laid out from their measure to their drawing (a quarter of a megabyte each):
// a report of a hundred pages is laid out once, a longer one twice from there on.
constexpr int kPagineInMemoria = 100;

// Rows of a long table laid out to find where its first page ends: enough for most pages,
// more while they do not reach it.
constexpr int kRigheDiProva = 48;

// `pezzi` are the pieces of long tables, which break as their whole would.
void tieniInteriIPiccoliProspetti(QTextDocument& d, const QList<QTextTable*>& pezzi)
{
    const double pagina = d.pageSize().height();
    if (pagina <= 0)
        return;
    QAbstractTextDocumentLayout* layout = d.documentLayout();
    const QList<QTextFrame*> cornici = d.rootFrame()->childFrames();
    for (QTextFrame* cornice : cornici) {
        auto* tabella = qobject_cast<QTextTable*>(cornice);
        if (!tabella || tabella->rows() > kRigheProspettoBreve || pezzi.contains(tabella))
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
// Where a table that follows a document would start: below its last text, picture or table
// (rich text sets a table right under a paragraph, without the paragraph's bottom margin).
double fondoContenuto(const QTextDocument& d)
{
    QAbstractTextDocumentLayout* layout = d.documentLayout();
    for (QTextBlock b = d.lastBlock(); b.isValid(); b = b.previous()) {
        if (QTextFrame* cornice = QTextCursor(b).currentFrame(); cornice && cornice != d.rootFrame()) {
            while (cornice->parentFrame() && cornice->parentFrame() != d.rootFrame())
                cornice = cornice->parentFrame();
            return layout->frameBoundingRect(cornice).bottom();
        }
        if (!b.text().isEmpty())
            return layout->blockBoundingRect(b).bottom();
    }
    return 0;
}

// The document's closing heading: its last text, when that is a line or two of its own.
QTextBlock titoloFinale(const QTextDocument& d)
{
    for (QTextBlock b = d.lastBlock(); b.isValid(); b = b.previous()) {
        if (b.text().trimmed().isEmpty())
            continue;
        if (QTextCursor(b).currentFrame() != d.rootFrame() || !b.layout() || b.layout()->lineCount() > 2)
            return QTextBlock();
        return b;
    }
    return QTextBlock();
}

}  // namespace

DocumentoReport::DocumentoReport(const QString& htmlCorpo, const QFont& carattere, const QPageLayout& layout,
                                 const QString& stile, ModelloPagina testata, ModelloPagina piede,
                                 const Immagini& immagini)
    : parti_(std::make_unique<CorpoAPezzi>(htmlCorpo, kRigheProspettoBreve)), immagini_(immagini), layout_(layout),
      stile_(stile), testata_(std::move(testata)), piede_(std::move(piede))
{
    // Without shaping Latin text has no ligatures: "Coefficiente" stays searchable in the PDF.
    carattere_ = carattere;
    carattere_.setStyleStrategy(QFont::PreferNoShaping);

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

    misuraColonne();
    impagina();
}

DocumentoReport::~DocumentoReport() = default;

std::unique_ptr<QTextDocument> DocumentoReport::documentoPagina(const ModelloPagina& modello, int pagina) const
{
    if (!modello)
        return nullptr;
    const QString html = modello(pagina, std::max(numeroPagine(), 1));
    if (html.trimmed().isEmpty())
        return nullptr;
    auto d = std::make_unique<QTextDocument>();
    d->setDefaultFont(carattere_);
    d->setDefaultStyleSheet(stile_);
    d->setUseDesignMetrics(true);
    d->setHtml(html);
    d->setDocumentMargin(0);
    d->setTextWidth(area_.width());
    return d;
}

// Every piece of a long table takes the column widths the whole table would have. They
// depend on each column's widest content only: a table of the rows that hold it, laid out
// once, gives them, read on a last row of empty cells.
void DocumentoReport::misuraColonne()
{
    for (int t = 0; t < parti_->numeroTabelle(); ++t) {
        disegnate_.push_back(nullptr);
        QTextDocument d;
        d.setDefaultFont(carattere_);
        d.setUseDesignMetrics(true);
        d.setDefaultStyleSheet(stile_);
        d.setDocumentMargin(0);
        d.setTextWidth(area_.width());
        d.documentLayout();
        QList<int> righeCampione;
        QTextCursor(&d).insertHtml(parti_->htmlCampione(t, &righeCampione));
        const QString intestazione = parti_->testo(parti_->tabella(t).intestazione).toString();
        QVector<double> larghezze;
        const QList<QTextFrame*> cornici = d.rootFrame()->childFrames();
        auto* tabella = cornici.size() == 1 ? qobject_cast<QTextTable*>(cornici.first()) : nullptr;
        if (tabella && tabella->columns() == parti_->tabella(t).colonne && tabella->columns() > 1) {
            const QTextTableFormat formato = tabella->format();
            const int riga = tabella->rows() - 1;
            QVector<QRectF> celle;
            for (int c = 0; c < tabella->columns(); ++c) {
                const QTextTableCell cella = tabella->cellAt(riga, c);
                celle.append(d.documentLayout()->blockBoundingRect(cella.firstCursorPosition().block()));
            }
            // A column reaches from its cell's padding to the next; the last, its cell's width.
            const double bordi = 2 * formato.border() + formato.cellSpacing();
            for (int c = 0; c + 1 < celle.size(); ++c)
                larghezze.append(celle.at(c + 1).left() - celle.at(c).left() - bordi);
            larghezze.append(celle.last().width() + 2 * formato.cellPadding());
        }
        if (larghezze.isEmpty() || *std::min_element(larghezze.cbegin(), larghezze.cend()) <= 0) {
            // Not measured: each page lays its rows out as rich text would.
            intestazioni_.append(intestazione);
            larghezze_.append(QVector<QTextLength>());
            continue;
        }
        disegnate_.back() = TabellaDisegnata::crea(*parti_, t, d, righeCampione);
        if (disegnate_.back())
            ++misure_.tabelleDisegnate;
        const QString conLarghezze = parti_->intestazioneConLarghezze(t, larghezze);
        intestazioni_.append(conLarghezze.isEmpty() ? intestazione : conLarghezze);
        QVector<QTextLength> vincoli;
        if (conLarghezze.isEmpty()) {
            for (const double l : std::as_const(larghezze))
                vincoli.append(QTextLength(QTextLength::FixedLength, l));
        }
        larghezze_.append(vincoli);
    }
}

std::unique_ptr<QTextDocument> DocumentoReport::documentoPezzo(const Pezzo& pezzo) const
{
    const QVector<Elemento>& elementi = pezzo.elementi;
    auto d = std::make_unique<QTextDocument>();
    // Nobody edits a report: no undo history to keep of its filling.
    d->setUndoRedoEnabled(false);
    d->setDefaultFont(carattere_);
    d->setUseDesignMetrics(true);
    d->setDefaultStyleSheet(stile_);
    for (auto it = immagini_.cbegin(); it != immagini_.cend(); ++it)
        d->addResource(QTextDocument::ImageResource, QUrl(it.key()), QVariant(it.value()));
    d->setDocumentMargin(0);
    d->setPageSize(QSizeF(area_.width(), altezzaCorpo_));

    // Which of the document's tables are pieces of long tables, in order.
    QVector<int> pezziDiTabella;   // long table of each table of the document, -1 for the others
    QString html;
    ++misure_.documenti;
    for (const Elemento& e : elementi) {
        const CorpoAPezzi::Parte& parte = parti_->parti().at(e.parte);
        if (parte.tabella < 0) {
            html += parti_->testo(parte.testo);
            pezziDiTabella.append(QVector<int>(parte.tabelle, -1));
        } else {
            html += parti_->htmlRighe(parte.tabella, intestazioni_.at(parte.tabella), e.da, e.a);
            pezziDiTabella.append(parte.tabella);
        }
    }
    // Laid out empty first, the document then takes its content as one change and lays
    // every table out once; a document filled before its first layout lays long tables
    // out twice (the lazy layout restarts before them).
    d->pageCount();
    QTextCursor(d.get()).insertHtml(html);

    QList<QTextTable*> pezzi;
    const QList<QTextFrame*> cornici = d->rootFrame()->childFrames();
    QList<QTextTable*> tabelle;
    for (QTextFrame* cornice : cornici) {
        if (auto* t = qobject_cast<QTextTable*>(cornice)) {
            tabelle.append(t);
            misure_.righeMassime = std::max(misure_.righeMassime, t->rows());
        }
    }
    if (tabelle.size() == pezziDiTabella.size()) {
        for (int i = 0; i < tabelle.size(); ++i) {
            const int lunga = pezziDiTabella.at(i);
            if (lunga < 0)
                continue;
            pezzi.append(tabelle.at(i));
            if (!larghezze_.at(lunga).isEmpty() && tabelle.at(i)->columns() == larghezze_.at(lunga).size()) {
                QTextTableFormat formato = tabelle.at(i)->format();
                formato.setColumnWidthConstraints(larghezze_.at(lunga));
                tabelle.at(i)->setFormat(formato);
            }
        }
    }
    if (pezzo.scostamento > 0) {
        // An empty line as tall as what lies above on the page (a margin would not do: the
        // first block of a page loses its own).
        QTextCursor primo(d.get());
        primo.insertBlock();
        primo.movePosition(QTextCursor::Start);
        QTextBlockFormat spazio;
        spazio.setLineHeight(pezzo.scostamento, QTextBlockFormat::FixedHeight);
        primo.setBlockFormat(spazio);
    }
    if (pezzo.titoloAvanti) {
        if (const QTextBlock titolo = titoloFinale(*d); titolo.isValid()) {
            QTextBlockFormat formato = titolo.blockFormat();
            formato.setPageBreakPolicy(formato.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
            QTextCursor(titolo).setBlockFormat(formato);
        }
    }
    if (!immagini_.isEmpty())
        tieniTitoliConLeImmagini(*d);
    tieniInteriIPiccoliProspetti(*d, pezzi);
    // The closing block ends the last part; the same document, when laid out again to be
    // drawn, must break its pages as it did when measured.
    if (!elementi.isEmpty() && elementi.last().parte == parti_->parti().size() - 1)
        gfTieniChiusuraConLeUltimeRighe(*d);
    return d;
}

void DocumentoReport::aggiungiPezzo(const Pezzo& pezzo, std::unique_ptr<QTextDocument> documento)
{
    // The first pages stay laid out, for a short report all of them; the others are laid
    // out again when drawn, so that memory does not grow with the pages.
    if (pagineInMemoria_ + pezzo.pagine <= kPagineInMemoria) {
        pagineInMemoria_ += pezzo.pagine;
        documenti_.push_back(std::move(documento));
    } else {
        documenti_.push_back(nullptr);
    }
    pezzi_.append(pezzo);
    const int indice = static_cast<int>(pezzi_.size() - 1);
    for (int p = 0; p < pezzo.pagine; ++p) {
        Strato strato;
        strato.pezzo = indice;
        strato.pagina = p;
        if (p == 0 && cursore_ >= 0 && !pagine_.isEmpty())
            pagine_.last().append(strato);
        else
            pagine_.append(Pagina{strato});
    }
    cursore_ = -1;
}

// The runs waiting for a page, as one piece from where the body goes on. When what follows
// needs `spazioDopo` below them and does not find it, a heading that ends them goes along
// to the next page.
void DocumentoReport::chiudiTesto(QVector<Elemento>& elementi, double spazioDopo)
{
    if (elementi.isEmpty() && !pagine_.isEmpty())
        return;
    Pezzo pezzo;
    pezzo.elementi = elementi;
    pezzo.scostamento = std::max(cursore_, 0.0);
    auto d = documentoPezzo(pezzo);
    auto ultimaPagina = [&](double fondo) { return std::max(static_cast<int>((fondo - 0.01) / altezzaCorpo_), 0); };
    // Runs of blanks only (between two tables) take no room.
    double fondo = std::max(fondoContenuto(*d), pezzo.scostamento);
    if (spazioDopo > 0) {
        // The page what follows starts on, and the page the closing heading's text is on.
        const int ultima = ultimaPagina(fondo);
        const int paginaDopo = fondo - ultima * altezzaCorpo_ + spazioDopo > altezzaCorpo_ ? ultima + 1 : ultima;
        if (const QTextBlock titolo = titoloFinale(*d); titolo.isValid()) {
            const double cima = gfCimaDelTesto(titolo, d->documentLayout());
            const int paginaTitolo = static_cast<int>(cima / altezzaCorpo_);
            if (paginaTitolo != paginaDopo && cima - paginaTitolo * altezzaCorpo_ > 1) {
                pezzo.titoloAvanti = true;
                d = documentoPezzo(pezzo);
                fondo = std::max(fondoContenuto(*d), pezzo.scostamento);
            }
        }
    }
    pezzo.pagine = ultimaPagina(fondo) + 1;
    aggiungiPezzo(pezzo, std::move(d));
    cursore_ = fondo - (pezzo.pagine - 1) * altezzaCorpo_;
    elementi.clear();
}

// A drawn table's rows on as many pages as they need, from where the body goes on, the
// header rows on top of each.
void DocumentoReport::posaTabella(int parte)
{
    const int indice = parti_->parti().at(parte).tabella;
    const TabellaDisegnata& t = *disegnate_.at(indice);
    constexpr double kTolleranza = 0.01;
    bool nuova = cursore_ < 0 || pagine_.isEmpty();
    double y = nuova ? 0 : cursore_ + t.margineSopra();
    const int n = t.righe();
    int r = 0;
    while (r < n) {
        double altezza = t.altezzaIntestazione();
        int a = r;
        while (a < n && y + altezza + t.altezzaRiga(a) <= altezzaCorpo_ + kTolleranza)
            altezza += t.altezzaRiga(a++);
        if (a == r) {
            if (!nuova) {
                nuova = true;
                y = 0;
                continue;
            }
            altezza += t.altezzaRiga(a++);   // taller than a page: alone on one
        }
        Strato strato;
        strato.tabella = indice;
        strato.da = r;
        strato.a = a;
        strato.y = y;
        if (nuova)
            pagine_.append(Pagina{strato});
        else
            pagine_.last().append(strato);
        y += altezza;
        r = a;
        nuova = true;
        if (r < n)
            y = 0;
    }
    y += t.margineSotto();
    cursore_ = pagine_.isEmpty() || y >= altezzaCorpo_ - kTolleranza ? -1 : y;
}

// Runs go into the document of the page they start on. A long table's rows are laid out
// with what comes before them, a page's worth beyond where that page ends; the rows of
// that page close the document, and the next document starts with the following row, its
// header rows repeated above it, as a continuation page shows them.
void DocumentoReport::impagina()
{
    QVector<Elemento> inSospeso;
    const QVector<CorpoAPezzi::Parte>& parti = parti_->parti();
    for (int iParte = 0; iParte < parti.size(); ++iParte) {
        const CorpoAPezzi::Parte& parte = parti.at(iParte);
        if (parte.tabella < 0) {
            inSospeso.append(Elemento{iParte, 0, 0});
            continue;
        }
        if (const TabellaDisegnata* t = disegnate_.at(parte.tabella).get()) {
            // The heading above goes along when not even the first row fits below it.
            chiudiTesto(inSospeso, t->margineSopra() + t->altezzaIntestazione() + t->altezzaRiga(0));
            posaTabella(iParte);
            continue;
        }
        const int n = static_cast<int>(parti_->tabella(parte.tabella).righe.size());
        int i = 0;
        int prova = kRigheDiProva;
        while (i < n) {
            const int j = std::min(n, i + prova);
            Pezzo pezzo;
            pezzo.elementi = inSospeso;
            pezzo.elementi.append(Elemento{iParte, i, j});
            pezzo.scostamento = std::max(cursore_, 0.0);
            QVector<Elemento>& elementi = pezzo.elementi;
            auto d = documentoPezzo(pezzo);
            const QList<QTextFrame*> cornici = d->rootFrame()->childFrames();
            auto* tabella = cornici.isEmpty() ? nullptr : qobject_cast<QTextTable*>(cornici.last());
            const int intestazione = tabella ? tabella->format().headerRowCount() : 0;
            if (!tabella || tabella->rows() != intestazione + (j - i)) {
                // Rows rich text reads otherwise than they were cut: the rest of the table whole.
                inSospeso.append(Elemento{iParte, i, n});
                break;
            }
            QAbstractTextDocumentLayout* layout = d->documentLayout();
            const double altezzaPagina = d->pageSize().height();
            auto cimaDi = [&](int riga) {
                const QTextTableCell cella = tabella->cellAt(intestazione + riga - i, 0);
                return layout->blockBoundingRect(cella.firstCursorPosition().block()).top();
            };
            auto paginaDi = [&](int riga) { return static_cast<int>(cimaDi(riga) / altezzaPagina); };
            const int prima = paginaDi(i);
            if (paginaDi(j - 1) == prima) {
                if (j == n) {
                    inSospeso = elementi;
                    break;
                }
                prova += std::max(prova / 2, 4);
                continue;
            }
            // The first row on a later page.
            int da = i + 1, a = j - 1;
            while (da < a) {
                const int m = da + (a - da) / 2;
                if (paginaDi(m) > prima)
                    a = m;
                else
                    da = m + 1;
            }
            int taglio = da;
            int pagine = prima + 1;
            // Rich text lets the lines of a cell run on to the next page: a row that would
            // straddle the break goes whole to the next page instead.
            auto fondoDi = [&](int riga) {
                double fondo = 0;
                for (int c = 0; c < tabella->columns(); ++c) {
                    const QTextTableCell cella = tabella->cellAt(intestazione + riga - i, c);
                    fondo = std::max(fondo, layout->blockBoundingRect(cella.lastCursorPosition().block()).bottom());
                }
                return static_cast<int>((fondo - 1) / altezzaPagina);
            };
            const bool aCavallo = fondoDi(taglio - 1) > prima;
            if (aCavallo) {
                if (taglio - 1 > i)
                    --taglio;
                else if (!inSospeso.isEmpty())
                    taglio = i;                      // what comes before fills the page
                else
                    pagine = fondoDi(taglio - 1) + 1;   // a row taller than a page runs on
            }
            // The next page holds about a page's height of rows as tall as these: a few more
            // reach its end.
            const double media = taglio - 1 > i ? (cimaDi(taglio - 1) - cimaDi(i)) / (taglio - 1 - i) : 0;
            prova = (media > 0 ? static_cast<int>(altezzaPagina / media) : std::max(taglio - i, 1)) + 4;
            if (taglio > i) {
                elementi.last().a = taglio;
            } else {
                elementi.removeLast();
            }
            // The rows laid out past the cut lie beyond the pages drawn from this document,
            // unless one of them began on its last page. (The document may go with it.)
            pezzo.pagine = pagine;
            aggiungiPezzo(pezzo, aCavallo ? nullptr : std::move(d));
            inSospeso.clear();
            i = taglio;
        }
    }
    if (!inSospeso.isEmpty() || pagine_.isEmpty())
        chiudiTesto(inSospeso, 0);
}

QString DocumentoReport::testoCorpo() const
{
    QTextDocument d;
    d.setDefaultStyleSheet(stile_);
    d.setHtml(parti_->html());
    return d.toPlainText();
}

QString DocumentoReport::testoPagina(int pagina) const
{
    if (pagina < 0 || pagina >= numeroPagine())
        return QString();
    QStringList righe;
    std::unique_ptr<QTextDocument> documento;
    int pezzoDelDocumento = -1;
    for (const Strato& s : pagine_.at(pagina)) {
        if (s.tabella >= 0) {
            righe += disegnate_.at(s.tabella)->testo(s.da, s.a);
            continue;
        }
        const QTextDocument* d = documentoDi(s.pezzo, documento, pezzoDelDocumento);
        for (QTextBlock b = d->begin(); b.isValid(); b = b.next()) {
            if (b.text().trimmed().isEmpty())
                continue;
            if (static_cast<int>(gfCimaDelTesto(b, d->documentLayout()) / altezzaCorpo_) == s.pagina)
                righe.append(b.text());
        }
    }
    return righe.join(u'\n');
}

// The piece's document: kept from its measure, or laid out again into `documento`, which
// holds one at a time, since pages come in order.
QTextDocument* DocumentoReport::documentoDi(int pezzo, std::unique_ptr<QTextDocument>& documento,
                                            int& pezzoDelDocumento) const
{
    if (QTextDocument* d = documenti_.at(pezzo).get())
        return d;
    if (!documento || pezzoDelDocumento != pezzo) {
        documento.reset();
        documento = documentoPezzo(pezzi_.at(pezzo));
        pezzoDelDocumento = pezzo;
    }
    return documento.get();
}

void DocumentoReport::disegnaPagina(QPainter& p, int pagina, std::unique_ptr<QTextDocument>& documento,
                                    int& pezzoDelDocumento) const
{
    const auto testata = documentoPagina(testata_, pagina + 1);
    if (testata)
        testata->drawContents(&p, QRectF(QPointF(0, 0), QSizeF(area_.width(), altezzaTestata_)));

    const double yCorpo = altezzaTestata_ > 0 ? altezzaTestata_ + distanza_ : 0;
    for (const Strato& s : pagine_.at(pagina)) {
        p.save();
        if (s.tabella >= 0) {
            // Clipped to the body, as rich text draws a page: a fill ends where the page's does.
            p.translate(0, yCorpo);
            p.setClipRect(QRectF(0, 0, area_.width(), altezzaCorpo_), Qt::IntersectClip);
            disegnate_.at(s.tabella)->disegna(p, s.y, s.da, s.a);
        } else {
            QTextDocument* corpo = documentoDi(s.pezzo, documento, pezzoDelDocumento);
            p.translate(0, yCorpo - s.pagina * altezzaCorpo_);
            corpo->drawContents(&p, QRectF(0, s.pagina * altezzaCorpo_, area_.width(), altezzaCorpo_));
        }
        p.restore();
    }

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
    std::unique_ptr<QTextDocument> documento;
    int pezzoDelDocumento = -1;
    for (int c = 0; c < std::max(copie, 1); ++c) {
        for (int i = 0; i < numeroPagine(); ++i) {
            if (!prima && !dispositivo.newPage()) {
                p.end();
                return false;
            }
            prima = false;
            p.save();
            p.scale(scalaX, scalaY);
            disegnaPagina(p, i, documento, pezzoDelDocumento);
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
