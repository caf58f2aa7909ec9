/*
 * Shows an update as a list of steps and runs it when the user confirms. conferma passes the
 * window itself to aggiornamento_.esegui; mostraAvanzamento, segnaErrore and aggiornamentoRiuscito
 * set the display for a step, a failure and the successful end. occupato_ is true for the whole
 * run and blocks closing, a second start and clicks on the captions. cursoreAttesa_ records
 * whether the wait cursor set at the start still has to be removed.
 */
#include "update/frmAggiornamentoInternet.h"

#include "update/IndicatoreAttivita.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The index is the row number that mostraAvanzamento takes, so the order here must follow the
// order of the steps.
const char* const kEtichette[frmAggiornamentoInternet::kRighe] = {
    "Collegamento",          "Lettura Indice Istat",         "Lettura Indice di Raccordo", "Lettura Tasso Interesse",
    "Scrittura Indice Istat", "Scrittura Indice di Raccordo", "Scrittura Tasso Interesse",
};

const QColor kBluCorrente(0, 0, 192);
const QColor kRossoErrore(192, 0, 0);

// Grid columns: the picture of the current row, the done picture, the caption, OK / in corso.
enum { ColonnaInCorso, ColonnaFatto, ColonnaEtichetta, ColonnaEsito };

void stile(QLabel* l, bool grassetto, int punti, const QColor& colore)
{
    QFont f = l->font();
    f.setBold(grassetto);
    f.setPointSize(punti);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colore);
    l->setPalette(p);
}

QLabel* immagine(QWidget* padre, QStyle::StandardPixmap quale, const QString& nome)
{
    auto* l = new QLabel(padre);
    l->setObjectName(nome);
    l->setPixmap(padre->style()->standardIcon(quale).pixmap(16, 16));
    l->setFixedSize(16, 16);
    return l;
}

}  // namespace

frmAggiornamentoInternet::frmAggiornamentoInternet(const QUrl& indirizzo, int timeoutMs, QWidget* padre)
    : QDialog(padre), aggiornamento_(indirizzo, timeoutMs)
{
    setWindowTitle(QStringLiteral("Aggiornamento Automatico da Internet"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setAutoFillBackground(true);
    QPalette sfondo = palette();
    sfondo.setColor(QPalette::Window, Qt::white);
    setPalette(sfondo);

    griglia_ = new QGridLayout;
    griglia_->setHorizontalSpacing(10);
    griglia_->setVerticalSpacing(8);
    griglia_->setColumnMinimumWidth(ColonnaInCorso, 16);
    griglia_->setColumnMinimumWidth(ColonnaEsito, 60);
    griglia_->setColumnStretch(ColonnaEtichetta, 1);
    for (int i = 0; i < kRighe; ++i) {
        imgFatto_[i] = immagine(this, QStyle::SP_DialogApplyButton, QStringLiteral("imgFatto%1").arg(i));
        lblStato_[i] = new QLabel(QString::fromUtf8(kEtichette[i]), this);
        lblStato_[i]->setObjectName(QStringLiteral("lblStato%1").arg(i));
        lblStato_[i]->setAlignment(Qt::AlignCenter);
        lblStato_[i]->setMinimumWidth(220);
        lblStato_[i]->installEventFilter(this);
        lblOK_[i] = new QLabel(QStringLiteral("OK"), this);
        lblOK_[i]->setObjectName(QStringLiteral("lblOK%1").arg(i));
        stile(lblOK_[i], true, 8, Qt::black);
        griglia_->addWidget(imgFatto_[i], i, ColonnaFatto);
        griglia_->addWidget(lblStato_[i], i, ColonnaEtichetta);
        griglia_->addWidget(lblOK_[i], i, ColonnaEsito);
    }
    // Not placed in the grid yet: spostaInCorso puts these pictures and the text beside the
    // current step.
    imgInCorso_ = new IndicatoreAttivita(this);
    imgInCorso_->setObjectName(QStringLiteral("imgInCorso"));
    lblInCorso_ = new QLabel(QStringLiteral("in corso"), this);
    lblInCorso_->setObjectName(QStringLiteral("lblInCorso"));
    stile(lblInCorso_, true, 8, Qt::black);
    imgErrore_ = immagine(this, QStyle::SP_MessageBoxCritical, QStringLiteral("imgErrore"));
    imgInCorso_->hide();
    lblInCorso_->hide();
    imgErrore_->hide();

    cmdConferma_ = new QPushButton(QStringLiteral("&Conferma"), this);
    cmdConferma_->setObjectName(QStringLiteral("cmdConferma"));
    cmdAnnulla_ = new QPushButton(QStringLiteral("&Annulla"), this);
    cmdAnnulla_->setObjectName(QStringLiteral("cmdAnnulla"));
    cmdConferma_->setDefault(true);
    connect(cmdConferma_, &QPushButton::clicked, this, &frmAggiornamentoInternet::conferma);
    connect(cmdAnnulla_, &QPushButton::clicked, this, &QDialog::close);

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(cmdConferma_);
    pulsanti->addWidget(cmdAnnulla_);
    pulsanti->addStretch();
    auto* principale = new QVBoxLayout(this);
    principale->setContentsMargins(24, 20, 24, 16);
    principale->addLayout(griglia_);
    principale->addSpacing(16);
    principale->addLayout(pulsanti);
    principale->setSizeConstraint(QLayout::SetFixedSize);

    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Row -1 stands before the first step: no row is done or current.
    mostraAvanzamento(-1);
    QApplication::restoreOverrideCursor();
}

void frmAggiornamentoInternet::mostraAvanzamento(int riga)
{
    rigaCorrente_ = static_cast<int16_t>(riga);
    // With riga 2, rows 0 and 1 turn bold with the tick and OK, row 2 is blue at 10 points and the
    // later rows are plain. With riga equal to kRighe every row is done.
    for (int i = 0; i < kRighe; ++i) {
        const bool fatta = i < riga;
        imgFatto_[i]->setVisible(fatta);
        lblOK_[i]->setVisible(fatta);
        if (i == riga)
            stile(lblStato_[i], true, 10, kBluCorrente);
        else
            stile(lblStato_[i], fatta, 8, Qt::black);
    }
    if (riga >= 0 && riga < kRighe)
        spostaInCorso(riga);
    else if (riga >= kRighe) {
        imgInCorso_->hide();
        lblInCorso_->hide();
    }
    ridisegna();
}

void frmAggiornamentoInternet::spostaInCorso(int riga)
{
    // The activity and error pictures share one cell and move together, so segnaErrore only has to
    // swap which one is visible. Each leaves its old cell first; on the first call there is none
    // to leave and removeWidget changes nothing.
    for (QWidget* w : {static_cast<QWidget*>(imgInCorso_), static_cast<QWidget*>(imgErrore_)}) {
        griglia_->removeWidget(w);
        griglia_->addWidget(w, riga, ColonnaInCorso);
    }
    griglia_->removeWidget(lblInCorso_);
    griglia_->addWidget(lblInCorso_, riga, ColonnaEsito);
}

void frmAggiornamentoInternet::segnaErrore()
{
    lblInCorso_->setText(QStringLiteral("Errore"));
    stile(lblInCorso_, true, 8, kRossoErrore);
    lblInCorso_->show();
    // With -1 or kRighe there is no current caption to colour, and the index would fall outside
    // the array.
    if (rigaCorrente_ >= 0 && rigaCorrente_ < kRighe) {
        QPalette p = lblStato_[rigaCorrente_]->palette();
        p.setColor(QPalette::WindowText, kRossoErrore);
        lblStato_[rigaCorrente_]->setPalette(p);
    }
    imgInCorso_->hide();
    imgErrore_->show();
    ripristinaCursore();
    ridisegna();
}

void frmAggiornamentoInternet::aggiornamentoRiuscito()
{
    cmdAnnulla_->setText(QStringLiteral("Esci"));
    ripristinaCursore();
}

void frmAggiornamentoInternet::conferma()
{
    if (occupato_ || !cmdConferma_->isEnabled())
        return;
    occupato_ = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    cursoreAttesa_ = true;
    // Nothing below turns the button back on, so the end of the run does not allow another start.
    cmdConferma_->setEnabled(false);
    imgInCorso_->show();
    lblInCorso_->show();
    aggiornamento_.esegui(*this);
    // Does nothing if segnaErrore or aggiornamentoRiuscito has already restored the cursor.
    // occupato_ falls only after esegui has returned, so the window cannot be closed while the
    // update is still using it.
    ripristinaCursore();
    occupato_ = false;
}

void frmAggiornamentoInternet::ripristinaCursore()
{
    // Override cursors form a stack: the flag matches one restore to the one cursor set in
    // conferma, so a second call does not pop a cursor set by other code.
    if (cursoreAttesa_) {
        QApplication::restoreOverrideCursor();
        cursoreAttesa_ = false;
    }
}

// The update runs without returning to the event loop: show each step as it happens.
void frmAggiornamentoInternet::ridisegna()
{
    if (!isVisible())
        return;
    // Labels just shown or enlarged need their new places before painting. repaint then draws at
    // once, where update would wait for the event loop.
    layout()->activate();
    repaint();
}

bool frmAggiornamentoInternet::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() == QEvent::MouseButtonPress && !occupato_) {
        for (int i = 0; i < kRighe; ++i)
            if (oggetto == lblStato_[i]) {
                // A click only moves the display to that row and starts nothing; returning true
                // stops the press from going on to the label.
                mostraAvanzamento(i);
                return true;
            }
    }
    return QDialog::eventFilter(oggetto, evento);
}

// While the update runs the window cannot go away under it.
void frmAggiornamentoInternet::closeEvent(QCloseEvent* evento)
{
    if (occupato_)
        evento->ignore();
    else
        QDialog::closeEvent(evento);
}

void frmAggiornamentoInternet::reject()
{
    // Esc reaches reject without a close event, so the test made in closeEvent is needed here as
    // well.
    if (!occupato_)
        QDialog::reject();
}
