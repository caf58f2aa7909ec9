#pragma once
// A report ready for output: the body laid out on A4 pages, with the page heading and the
// page foot drawn on every page. The same drawing serves the preview, the printer and PDF.
//
// The body is laid out at the application's default resolution and scaled to the device;
// table rows never split across pages and header rows marked <thead> are repeated on each
// page. A long table is drawn straight (TabellaDisegnata.h) or, when its cells hold more than
// plain text, laid out a page at a time (CorpoAPezzi.h), with the column widths of the
// whole table; either way time and memory grow with the rows, not faster.

#include <QFont>
#include <QImage>
#include <QMap>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QTextLength>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

class CorpoAPezzi;
class TabellaDisegnata;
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
    int numeroPagine() const { return static_cast<int>(pagine_.size()); }
    // The body's text, as a reader copies it.
    QString testoCorpo() const;
    // The text of the body on page `pagina` (from 0), one line a paragraph or cell.
    QString testoPagina(int pagina) const;

    // What laying the body out has taken so far: documents laid out, the most rows a table
    // of one of them held, and the long tables drawn straight.
    struct Misure {
        int documenti = 0;
        int righeMassime = 0;
        int tabelleDisegnate = 0;
    };
    Misure misure() const { return misure_; }

    // Gives the device this page layout and paints every page, `copie` times over.
    bool stampa(QPagedPaintDevice& dispositivo, int copie = 1) const;
    // Writes the pages to a PDF file, as every export (ScritturaEsportazione.h); false with
    // the Italian reason in `errore`.
    bool esportaPdf(const QString& percorso, const QString& titolo = QString(), QString* errore = nullptr) const;

private:
    // A run of the body, or the rows [da, a) of a long table.
    struct Elemento {
        int parte = 0;
        int da = 0;
        int a = 0;
    };
    // Body laid out as one document, on `pagine` pages; the first may start below the top
    // of its page (`scostamento`), under the rows of a table drawn straight.
    struct Pezzo {
        QVector<Elemento> elementi;
        int pagine = 0;
        double scostamento = 0;
        bool titoloAvanti = false;   // its last heading opens the next page, with the table below it
    };
    // What a page shows, top down: a page of a piece's document, or rows of a drawn table
    // from `y`.
    struct Strato {
        int pezzo = -1;
        int pagina = 0;
        int tabella = -1;
        int da = 0;
        int a = 0;
        double y = 0;
    };
    using Pagina = QVector<Strato>;

    std::unique_ptr<QTextDocument> documentoPagina(const ModelloPagina& modello, int pagina) const;
    std::unique_ptr<QTextDocument> documentoPezzo(const Pezzo& pezzo) const;
    void misuraColonne();
    void impagina();
    void aggiungiPezzo(const Pezzo& pezzo, std::unique_ptr<QTextDocument> documento);
    void chiudiTesto(QVector<Elemento>& elementi, double spazioDopo);
    void posaTabella(int parte);
    QTextDocument* documentoDi(int pezzo, std::unique_ptr<QTextDocument>& documento, int& pezzoDelDocumento) const;
    void disegnaPagina(QPainter& p, int pagina, std::unique_ptr<QTextDocument>& documento, int& pezzoDelDocumento) const;

    std::unique_ptr<CorpoAPezzi> parti_;
    QFont carattere_;
    Immagini immagini_;
    QVector<QString> intestazioni_;                 // per long table: header rows with the column widths
    QVector<QVector<QTextLength>> larghezze_;       // ...or the widths, set on the table when they cannot be
    std::vector<std::unique_ptr<TabellaDisegnata>> disegnate_;   // per long table, when drawn straight
    QVector<Pezzo> pezzi_;
    std::vector<std::unique_ptr<QTextDocument>> documenti_;   // per piece, while memory allows
    int pagineInMemoria_ = 0;
    mutable Misure misure_;
    QVector<Pagina> pagine_;
    double cursore_ = -1;   // where the body goes on, on the last page; below 0 on a new one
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
};
