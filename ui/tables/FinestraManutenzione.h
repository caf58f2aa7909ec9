#pragma once
// What the maintenance windows share: modal, fixed size, help topic on F1, no closing by
// Esc, and no closing at all while a record is being edited (message 1050). F5 reads the
// window's data again, to show what other desks saved since it opened.

#include <QDialog>
#include <cstdint>

class FinestraManutenzione : public QDialog {
    Q_OBJECT
public:
    // Every way of closing (Esci, the close box) ends here.
    void done(int risultato) override;

protected:
    FinestraManutenzione(int32_t guida, QWidget* parent);
    // True while a record is being edited in the window.
    virtual bool inModifica() const { return false; }
    // F5 outside editing: every list of the window reads its rows again, keeping its
    // current record when it is still there.
    virtual void ricarica();

    void keyPressEvent(QKeyEvent* evento) override;

private:
    // False, after message 1050, while editing.
    bool puoChiudere() const;
};
