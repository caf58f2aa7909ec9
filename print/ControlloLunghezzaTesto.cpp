/*
 * Keeps a text field within a maximum length by filtering its key presses and cutting what gets in
 * by other ways. The filter refuses keys once the field is full; pasted text is cut by the line
 * edit's own limit or, in a multi-line field, by tagliaAlMassimo after each change. Each object
 * serves one field, is owned by it, and has just one of `riga_` and `area_` set.
 */
#include "print/ControlloLunghezzaTesto.h"

#include "comune/Messaggi.h"
#include "comune/Presentatore.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

ControlloLunghezzaTesto::ControlloLunghezzaTesto(QLineEdit* campo, int massimo, bool avvisa)
    : QObject(campo), riga_(campo), massimo_(massimo), avvisa_(avvisa)
{
    campo->setMaxLength(massimo);
    campo->installEventFilter(this);
}

ControlloLunghezzaTesto::ControlloLunghezzaTesto(QPlainTextEdit* campo, int massimo, bool avvisa)
    : QObject(campo), area_(campo), massimo_(massimo), avvisa_(avvisa)
{
    campo->installEventFilter(this);
    // This editor has no maximum length of its own, so the text is checked after every change.
    connect(campo, &QPlainTextEdit::textChanged, this, &ControlloLunghezzaTesto::tagliaAlMassimo);
}

QString ControlloLunghezzaTesto::testoAvviso(int massimo)
{
    return QStringLiteral("Attenzione è possibile inserire un testo per un massimo di %1 caratteri.").arg(massimo);
}

int ControlloLunghezzaTesto::lunghezza() const
{
    return riga_ ? static_cast<int>(riga_->text().size()) : static_cast<int>(area_->toPlainText().size());
}

void ControlloLunghezzaTesto::tagliaAlMassimo()
{
    const QString testo = area_->toPlainText();
    // This also ends the recursion: setPlainText below emits textChanged again, and the second
    // call finds the text within the limit.
    if (testo.size() <= massimo_)
        return;
    QTextCursor c = area_->textCursor();
    // Replacing the text resets the cursor, so its position is saved, held within the shortened
    // text: with a limit of 100, position 130 becomes 100.
    const int posizione = std::min(c.position(), massimo_);
    area_->setPlainText(testo.left(massimo_));
    c = area_->textCursor();
    c.setPosition(posizione);
    area_->setTextCursor(c);
}

bool ControlloLunghezzaTesto::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress)
        return QObject::eventFilter(oggetto, evento);
    const auto* tasto = static_cast<QKeyEvent*>(evento);
    // Return adds nothing to a single line and passes, but in a multi-line field it adds a line
    // break and counts. Ctrl combinations pass, so copy and paste still work in a full field.
    const bool aggiunge = !tasto->text().isEmpty() && tasto->key() != Qt::Key_Backspace
                          && tasto->key() != Qt::Key_Escape && tasto->key() != Qt::Key_Tab
                          && tasto->key() != Qt::Key_Backtab && tasto->key() != Qt::Key_Delete
                          && !(riga_ && (tasto->key() == Qt::Key_Return || tasto->key() == Qt::Key_Enter))
                          && !(tasto->modifiers() & Qt::ControlModifier);
    if (!aggiunge || lunghezza() < massimo_)
        return QObject::eventFilter(oggetto, evento);
    if (avvisa_)
        gPresentatore().mostraMessaggio(gfTestoRisorsa(1000), testoAvviso(massimo_), vbOKOnly);
    // A key over a selection replaces it and may still fit; anything else is refused.
    const bool selezione = riga_ ? riga_->hasSelectedText() : area_->textCursor().hasSelection();
    // True stops the key from reaching the field. Over a selection it goes through, and the cut to
    // the limit handles any excess.
    return !selezione;
}
