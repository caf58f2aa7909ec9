/*
 * Builds a modal window that shows how current the archive's rates are and starts the two online
 * updates. The constructor lays out the widgets, wires the buttons and calls aggiornaStato, which
 * reads the archive and rewrites the status labels. Each update button runs its update to the end
 * inside the click and hands the outcome to mostraEsito, which refreshes the labels and then
 * writes the report or the error. The window holds its own copy of the settings and builds each
 * request from it.
 */
#include "update/frmAggiornamentoIndici.h"

#include "comune/Helpers.h"
#include "comune/Messaggi.h"
#include "comune/Presentatore.h"
#include "help/ArgomentiGuida.h"
#include "ui/tables/ApriFinestreTabelle.h"
#include "ui/tables/GuidaFinestra.h"
#include "update/AggiornamentoBce.h"
#include "update/AggiornamentoIstat.h"
#include "update/AggiornamentoTassi.h"
#include "update/StatoDati.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmAggiornamentoIndici::frmAggiornamentoIndici(const Impostazioni& impostazioni, QWidget* parent)
    : QDialog(parent), impostazioni_(impostazioni)
{
    setWindowTitle(QStringLiteral("Aggiornamento indici ISTAT"));
    gfTastoGuida(this, ContestiGuida::kAggiornamentoIstat);
    setObjectName(QStringLiteral("frmAggiornamentoIndici"));
    // Given the window as parent, the layout is installed at once. The widgets are children of the
    // window too and are deleted with it, so nothing here needs a delete.
    auto* v = new QVBoxLayout(this);
    auto* griglia = new QGridLayout;
    lblIndici_ = new QLabel(this);
    lblIndici_->setObjectName(QStringLiteral("lblIndici"));
    cmdIstat_ = new QPushButton(QStringLiteral("Aggiorna &indici ISTAT"), this);
    cmdIstat_->setObjectName(QStringLiteral("cmdIstat"));
    lblBce_ = new QLabel(this);
    lblBce_->setObjectName(QStringLiteral("lblBce"));
    cmdBce_ = new QPushButton(QStringLiteral("Aggiorna tasso &BCE"), this);
    cmdBce_->setObjectName(QStringLiteral("cmdBce"));
    lblLegale_ = new QLabel(this);
    lblLegale_->setObjectName(QStringLiteral("lblLegale"));
    lblLegale_->setWordWrap(true);
    cmdTassi_ = new QPushButton(QStringLiteral("&Tassi di interesse..."), this);
    cmdTassi_->setObjectName(QStringLiteral("cmdTassi"));
    griglia->addWidget(lblIndici_, 0, 0);
    griglia->addWidget(cmdIstat_, 0, 1);
    griglia->addWidget(lblBce_, 1, 0);
    griglia->addWidget(cmdBce_, 1, 1);
    griglia->addWidget(lblLegale_, 2, 0);
    griglia->addWidget(cmdTassi_, 2, 1);
    griglia->setColumnStretch(0, 1);
    v->addLayout(griglia);

    auto* fonte = new QLabel(QStringLiteral("Fonti: %1 (indici FOI senza tabacchi, base %2) e %3 (tasso BCE).")
                                 .arg(impostazioni_.istatIndirizzo)
                                 .arg(impostazioni_.istatBase)
                                 .arg(impostazioni_.bceIndirizzo),
                             this);
    // The addresses come from the settings: as plain text, a character such as < or & in one is
    // shown and not read as markup.
    fonte->setTextFormat(Qt::PlainText);
    fonte->setWordWrap(true);
    v->addWidget(fonte);
    txtRapporto_ = new QPlainTextEdit(this);
    txtRapporto_->setObjectName(QStringLiteral("txtRapporto"));
    txtRapporto_->setReadOnly(true);
    txtRapporto_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    txtRapporto_->setPlaceholderText(QStringLiteral("Il resoconto dell'aggiornamento apparirà qui."));
    v->addWidget(txtRapporto_, 1);
    auto* basso = new QHBoxLayout;
    basso->addStretch(1);
    auto* cmdChiudi = new QPushButton(QStringLiteral("&Chiudi"), this);
    cmdChiudi->setObjectName(QStringLiteral("cmdChiudi"));
    basso->addWidget(cmdChiudi);
    v->addLayout(basso);
    resize(640, 420);

    connect(cmdChiudi, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdTassi_, &QPushButton::clicked, this, [this] {
        // The rates can change in there, so the labels are read again once the call returns.
        ApriTassiInteresse(this);
        aggiornaStato();
    });
    connect(cmdIstat_, &QPushButton::clicked, this, [this] {
        // esegui returns only with the outcome, so the wait cursor covers the whole update. It is
        // restored before mostraEsito, which may put up a message that would otherwise appear
        // under the wait cursor.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const EsitoAggiornamentoSerie esito = AggiornamentoIstat(RichiestaIstat::daImpostazioni(impostazioni_)).esegui();
        QApplication::restoreOverrideCursor();
        mostraEsito(esito, QStringLiteral("Indici ISTAT"));
    });
    connect(cmdBce_, &QPushButton::clicked, this, [this] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const EsitoAggiornamentoSerie esito = AggiornamentoBce(RichiestaBce::daImpostazioni(impostazioni_)).esegui();
        QApplication::restoreOverrideCursor();
        mostraEsito(esito, QStringLiteral("Tasso BCE"));
    });
    aggiornaStato();
}

void frmAggiornamentoIndici::aggiornaStato()
{
    StatoDati stato;
    QString errore;
    if (!StatoDati::leggi(stato, errore)) {
        lblIndici_->setText(errore);
        return;
    }
    const QDate oggi = QDate::currentDate();
    lblIndici_->setText(gfTestoStatoIndici(stato));
    // Set on each successful reading, since an update may have ended the delay: a null style sheet
    // removes the red left by an earlier call.
    lblIndici_->setStyleSheet(stato.indiciVecchi(oggi) ? QStringLiteral("color: #c00000; font-weight: bold;") : QString());
    QString bce = QStringLiteral("Tasso BCE: tipologia \"%1\" non presente in archivio").arg(impostazioni_.bceTipoTasso);
    // The text set above stays if no entry has exactly the configured description. A type that is
    // found but has no valid date has no periods yet, which is told apart from a missing type.
    for (const StatoDati::UltimoTasso& t : stato.tassi)
        if (t.descrizione == impostazioni_.bceTipoTasso)
            bce = t.decorrenza.isValid() ? QStringLiteral("Tasso BCE: %1 dal %2").arg(gfFormattaNumero(t.tasso, 2), gfFormattaData(t.decorrenza))
                                         : QStringLiteral("Tasso BCE: nessun periodo in archivio");
    lblBce_->setText(bce);
    // A valid date means that the legal rate of the current year is missing, and is the start of
    // the last one stored: with 01/01/2023 in 2024, the label names that date and asks for the
    // rate of 2024.
    const QDate legale = stato.tassoLegaleScaduto(oggi);
    lblLegale_->setText(legale.isValid()
                            ? QStringLiteral("L'ultimo tasso legale in archivio decorre dal %1: manca quello del %2, fissato "
                                             "per decreto. Inserirlo nella tabella dei tassi.")
                                  .arg(gfFormattaData(legale))
                                  .arg(oggi.year())
                            : QStringLiteral("Tasso legale e tassi di mora: fissati per decreto, si inseriscono nella tabella "
                                             "dei tassi."));
    lblLegale_->setStyleSheet(legale.isValid() ? QStringLiteral("color: #c00000; font-weight: bold;") : QString());
}

void frmAggiornamentoIndici::mostraEsito(const EsitoAggiornamentoSerie& esito, const QString& cosa)
{
    // Done first, and on failure too, so that the labels are read afresh from the archive before
    // the outcome is told.
    aggiornaStato();
    if (esito.riuscito) {
        txtRapporto_->setPlainText(esito.rapporto(cosa, 2));
        return;
    }
    txtRapporto_->setPlainText(QStringLiteral("%1: aggiornamento non riuscito, l'archivio è rimasto com'era.\n%2: %3")
                                   .arg(cosa)
                                   .arg(esito.errore.numero)
                                   .arg(esito.errore.testo));
    gPresentatore().mostraMessaggio(gfTestoRisorsa(1000), gfTestoErroreAggiornamento(esito.errore.numero, esito.errore.testo),
                                    vbCritical);
}

void ApriAggiornamentoIndici(QWidget* padre, const Impostazioni& impostazioni)
{
    // exec blocks until the window closes, so a local object is enough and is destroyed on return.
    frmAggiornamentoIndici finestra(impostazioni, padre);
    finestra.exec();
}
