/*
 * Gives edit forms their two buttons and treats the fields by walking the child widgets, so a
 * derived form need not list them. A click on Conferma passes through the virtual controllaCampi
 * before the signal goes out, while Annulla is forwarded unchecked. An event filter on the fields
 * records typing in a flag that stays set until setCampiModificati clears it.
 */
#include "ui/tables/FormModifica.h"

#include <QAbstractButton>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

FormModifica::FormModifica(QWidget* parent) : QWidget(parent)
{
    cmdConferma_ = new QPushButton(QStringLiteral("&Conferma"), this);
    cmdConferma_->setObjectName(QStringLiteral("cmdConferma"));
    cmdAnnulla_ = new QPushButton(QStringLiteral("&Annulla"), this);
    cmdAnnulla_->setObjectName(QStringLiteral("cmdAnnulla"));
    // Push buttons in a dialog are auto-default, so without this Enter in a field could press one
    // of them.
    cmdConferma_->setAutoDefault(false);
    cmdAnnulla_->setAutoDefault(false);
    setFocusPolicy(Qt::StrongFocus);
    connect(cmdConferma_, &QPushButton::clicked, this, [this] {
        if (controllaCampi())
            emit Conferma();
    });
    connect(cmdAnnulla_, &QPushButton::clicked, this, &FormModifica::Annulla);
}

void FormModifica::AbilitaControllo(bool valore)
{
    setEnabled(valore);
    for (QWidget* figlio : findChildren<QWidget*>()) {
        // Formatted fields are locked rather than disabled, so they stay readable.
        if (figlio->metaObject()->indexOfProperty("Bloccato") >= 0) {
            figlio->setProperty("Bloccato", !valore);
            continue;
        }
        // QLabel derives from QFrame, so it is tested first. The exact class test in the next
        // branch then picks plain frames only and leaves frame subclasses, such as item views,
        // out.
        if (qobject_cast<QLabel*>(figlio) || qobject_cast<QAbstractButton*>(figlio))
            figlio->setEnabled(valore);
        else if (QFrame* f = qobject_cast<QFrame*>(figlio); f && f->metaObject() == &QFrame::staticMetaObject)
            f->setEnabled(valore);
    }
}

void FormModifica::setHelp_Context(int32_t contesto)
{
    // Direct children only: a composite child marked with Tag "X" hands the topic on to its own
    // fields through its setHelp_Context, called by name.
    for (QWidget* figlio : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<QLabel*>(figlio))
            continue;
        figlio->setProperty("HelpContextID", contesto);
        if (figlio->property("Tag").toString() == QLatin1String("X"))
            QMetaObject::invokeMethod(figlio, "setHelp_Context", Q_ARG(int32_t, contesto));
    }
    setProperty("HelpContextID", contesto);
}

void FormModifica::osservaTasti()
{
    // Covers only the widgets that exist now; a field added later would not set the modified flag.
    for (QWidget* figlio : findChildren<QWidget*>())
        figlio->installEventFilter(this);
}

bool FormModifica::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(evento);
        const QString testo = k->text();
        // A typed "7" is printable and counts. Backspace gives a control character, so it is
        // recognised by its key, as Delete is below. Tab and the arrows do not count.
        const bool carattere = !testo.isEmpty() && (testo.at(0).isPrint() || k->key() == Qt::Key_Backspace);
        if (carattere || k->key() == Qt::Key_Delete)
            campiModificati_ = true;
    }
    return QWidget::eventFilter(oggetto, evento);
}

void FormModifica::focusInEvent(QFocusEvent* evento)
{
    QWidget::focusInEvent(evento);
    // With no first field the focus stays on the form itself.
    if (QWidget* campo = primoCampo())
        campo->setFocus();
}
