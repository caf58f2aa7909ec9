/*
 * Compares upper-cased beginnings from the top of the list and takes the first match, so the order
 * of the entries decides between several.
 */
#include "ui/main/AutoCompletaCombo.h"

#include <QComboBox>
#include <QLineEdit>

bool gfAutoCompletaCombo(QComboBox* combo)
{
    if (!combo)
        return false;
    const QString digitato = combo->currentText();
    if (digitato.trimmed().isEmpty())
        return false;
    const QString cercato = digitato.toUpper();
    for (int i = 0; i < combo->count(); ++i) {
        const QString voce = combo->itemText(i);
        if (voce.left(digitato.size()).toUpper() != cercato)
            continue;
        combo->setCurrentIndex(i);
        if (QLineEdit* riga = combo->lineEdit()) {
            riga->setText(voce);
            // With "ro" typed and "Roma" found, the selection starts at 2 and covers 2 characters.
            riga->setSelection(static_cast<int>(digitato.size()), static_cast<int>(voce.size() - digitato.size()));
        }
        return true;
    }
    return false;
}
