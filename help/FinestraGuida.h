#pragma once
// The help viewer: the program's help pages in a window of their own, with the contents,
// back and forward. It stays open beside the window that asked for it.

#include <QDialog>

class QTextBrowser;

class FinestraGuida : public QDialog {
    Q_OBJECT
public:
    explicit FinestraGuida(QWidget* padre = nullptr);

    // Shows the page of a help topic number (the contents for an unknown number).
    void apri(int contesto);
    QTextBrowser* pagina() const { return pagina_; }

private:
    QTextBrowser* pagina_ = nullptr;
};

// Opens the help at a topic: the presenter of the program calls this for every help
// request (menu "Guida", F1, the Help buttons of the windows).
FinestraGuida* gfApriGuidaInLinea(int contesto);
