#pragma once
// The preview of a report: its pages with zoom, page navigation and export to PDF.

#include <QDialog>
#include <memory>

class DocumentoReport;
class QLabel;
class QPrinter;
class QPrintPreviewWidget;

class FinestraAnteprima : public QDialog {
    Q_OBJECT
public:
    FinestraAnteprima(const DocumentoReport& documento, const QString& titolo, QWidget* parent = nullptr);
    ~FinestraAnteprima() override;

    int numeroPagine() const;
    int paginaCorrente() const;
    void vaiAPagina(int pagina);
    double zoom() const;
    // Writes the pages to a PDF file; false, after a message, when it cannot be written.
    bool esportaPdf(const QString& percorso);
    QPrintPreviewWidget* anteprima() const { return anteprima_; }

private:
    void chiediFilePdf();
    void aggiornaPagina();

    const DocumentoReport& documento_;
    std::unique_ptr<QPrinter> stampante_;
    QPrintPreviewWidget* anteprima_;
    QLabel* lblPagina_;
};
