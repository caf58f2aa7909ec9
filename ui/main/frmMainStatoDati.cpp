// How current the archive's indices are, in the status bar: read again whenever the main
// window is active again, since every window that changes indices is modal over it.
#include "ui/main/frmMain.h"

#include "update/StatoDati.h"

#include <QEvent>
#include <QLabel>

void frmMain::aggiornaStatoIndici()
{
    if (!pnlIndici_)
        return;
    StatoDati stato;
    QString errore;
    if (!StatoDati::leggi(stato, errore)) {
        pnlIndici_->setText(QStringLiteral("Indici ISTAT: archivio non leggibile"));
        pnlIndici_->setToolTip(errore);
        pnlIndici_->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
        return;
    }
    pnlIndici_->setText(gfTestoStatoIndici(stato));
    if (stato.indiciVecchi(QDate::currentDate())) {
        pnlIndici_->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
        pnlIndici_->setToolTip(QStringLiteral("L'ultimo indice ISTAT dell'archivio è di più di %1 mesi fa: le rivalutazioni "
                                              "oltre quel mese useranno l'ultimo indice disponibile. Aggiornare da "
                                              "Utilità > Aggiornamento indici ISTAT.")
                                   .arg(StatoDati::kMesiDiRitardoAmmessi));
    } else {
        pnlIndici_->setStyleSheet(QString());
        pnlIndici_->setToolTip(QStringLiteral("Ultimo mese degli indici ISTAT in archivio"));
    }
}

void frmMain::changeEvent(QEvent* evento)
{
    if (evento->type() == QEvent::ActivationChange && isActiveWindow())
        aggiornaStatoIndici();
    QMainWindow::changeEvent(evento);
}
