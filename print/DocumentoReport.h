#pragma once
// A report ready for output: the body laid out on A4 pages, with the page heading and the
// page foot drawn on every page. The same drawing serves the preview, the printer and PDF.
//
// The body is laid out once, at the application's default resolution, and scaled to the
// device; table rows
// never split across pages and header rows marked <thead> are repeated on each page.

#include <QFont>
#include <QImage>
#include <QMap>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <functional>
#include <memory>

class QPagedPaintDevice;
class QPainter;
class QTextDocument;

class DocumentoReport {
public:
    // HTML of the heading or foot of one page (pages counted from 1).
    using ModelloPagina = std::function<QString(int pagina, int pagine)>;

    // Images the body's HTML names in <img src="nome">, such as a chart drawn beforehand.
    using Immagini = QMap<QString, QImage>;

    // The body is HTML styled by `stile` (CSS), on `carattere` unless the CSS says otherwise.
    DocumentoReport(const QString& htmlCorpo, const QFont& carattere, const QPageLayout& layout, const QString& stile,
                    ModelloPagina testata, ModelloPagina piede, const Immagini& immagini = {});
    ~DocumentoReport();
    DocumentoReport(const DocumentoReport&) = delete;
    DocumentoReport& operator=(const DocumentoReport&) = delete;

    const QPageLayout& layoutPagina() const { return layout_; }
    int numeroPagine() const { return pagine_; }
    const QTextDocument& corpo() const { return *corpo_; }

    // Gives the device this page layout and paints every page, `copie` times over.
    bool stampa(QPagedPaintDevice& dispositivo, int copie = 1) const;
    // Writes the pages to a PDF file, as every export (ScritturaEsportazione.h); false with
    // the Italian reason in `errore`.
    bool esportaPdf(const QString& percorso, const QString& titolo = QString(), QString* errore = nullptr) const;

private:
    std::unique_ptr<QTextDocument> documentoPagina(const ModelloPagina& modello, int pagina) const;
    void disegnaPagina(QPainter& p, int pagina) const;

    std::unique_ptr<QTextDocument> corpo_;
    QPageLayout layout_;
    QString stile_;
    ModelloPagina testata_;
    ModelloPagina piede_;
    double dpi_ = 96;       // layout units per inch
    double distanza_ = 10;  // between heading, body and foot, in layout units
    QSizeF area_;           // printable area, in layout units
    double altezzaTestata_ = 0;
    double altezzaPiede_ = 0;
    double altezzaCorpo_ = 0;
    int pagine_ = 0;
};
