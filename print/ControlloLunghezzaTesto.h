#pragma once
// The length limit of a text field (single or multi-line). When the field is full, a key
// that would add a character (anything but Backspace) optionally shows "Attenzione è
// possibile inserire un testo per un massimo di N caratteri."; text that is pasted or
// typed over a selection is cut to the limit in any case.

#include <QObject>

class QLineEdit;
class QPlainTextEdit;

class ControlloLunghezzaTesto : public QObject {
    Q_OBJECT
public:
    ControlloLunghezzaTesto(QLineEdit* campo, int massimo, bool avvisa);
    ControlloLunghezzaTesto(QPlainTextEdit* campo, int massimo, bool avvisa);

    static QString testoAvviso(int massimo);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    int lunghezza() const;
    void tagliaAlMassimo();

    QLineEdit* riga_ = nullptr;
    QPlainTextEdit* area_ = nullptr;
    int massimo_;
    bool avvisa_;
};
