#pragma once
// The preview of a report: its pages with zoom, page navigation and export to PDF; for a
// calculation also its detail to CSV and XLSX.

#include "print/TabellaEsportazione.h"

#include <QDialog>
#include <memory>

class DocumentoReport;
class QLabel;
class QPrinter;
class QPrintPreviewWidget;
class QAction;
class QToolBar;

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
    // The table behind the report: adds "Esporta CSV..." and "Esporta XLSX...".
    void impostaTabella(const TabellaEsportazione& tabella);
    // Write the table; false, after a message, when it cannot be written.
    bool esportaCsv(const QString& percorso);
    bool esportaXlsx(const QString& percorso);
    QPrintPreviewWidget* anteprima() const { return anteprima_; }

private:
    void chiediFilePdf();
    // The file name the user picks for `estensione`, with the report's title as proposal.
    QString chiediFile(const QString& titolo, const QString& estensione, const QString& filtro);
    bool esitoScrittura(bool scritto, const QString& errore);
    void aggiornaPagina();

    const DocumentoReport& documento_;
    std::unique_ptr<QPrinter> stampante_;
    QPrintPreviewWidget* anteprima_;
    QLabel* lblPagina_;
    QToolBar* barra_;
    QAction* chiudi_;
    TabellaEsportazione tabella_;
};
