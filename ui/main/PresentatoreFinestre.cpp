/*
 * Turns a message style into a modal QMessageBox and turns the button pressed back into the vb
 * code that callers compare with. Help requests go straight to the help viewer with their topic
 * number.
 */
#include "ui/main/PresentatoreFinestre.h"

#include "help/FinestraGuida.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

int PresentatoreFinestre::mostraMessaggio(const QString& titolo, const QString& testo, int stile)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(titolo);
    // Messages can quote what a server sent: shown as written, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(testo);
    QMessageBox::StandardButtons pulsanti = QMessageBox::Ok;
    QMessageBox::Icon icona = QMessageBox::NoIcon;
    // Styles are matched as whole values, not as separate bits, so a style without a case here
    // gets a plain OK box with no icon.
    switch (stile) {
    case vbCritical:
        icona = QMessageBox::Critical;
        break;
    case vbYesNoCancelQuestion:
        pulsanti = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        icona = QMessageBox::Question;
        break;
    case vbYesNoQuestion:
        pulsanti = QMessageBox::Yes | QMessageBox::No;
        icona = QMessageBox::Question;
        break;
    case vbExclamation:
        icona = QMessageBox::Warning;
        break;
    case vbInformation:
        icona = QMessageBox::Information;
        break;
    default:
        break;
    }
    box.setIcon(icona);
    box.setStandardButtons(pulsanti);
    // Both styles that offer Yes offer No too, so the No button is there to be renamed. Cancel
    // belongs to one of them, hence the null check below.
    if (pulsanti & QMessageBox::Yes) {
        box.setDefaultButton(QMessageBox::Yes);
        box.button(QMessageBox::Yes)->setText(QStringLiteral("&Sì"));
        box.button(QMessageBox::No)->setText(QStringLiteral("&No"));
        if (auto* annulla = box.button(QMessageBox::Cancel))
            annulla->setText(QStringLiteral("Annulla"));
    }
    switch (box.exec()) {
    case QMessageBox::Yes:
        return vbYes;
    case QMessageBox::No:
        return vbNo;
    case QMessageBox::Cancel:
        return vbCancel;
    default:
        return vbOK;
    }
}

void PresentatoreFinestre::mostraGuida(int contesto)
{
    gfApriGuidaInLinea(contesto);
}
