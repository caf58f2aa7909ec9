/*
 * Runs the modal start-up window from two independent timers. The constructor builds the labels,
 * prepares the status texts and connects the timers, but starts neither; the first show event
 * centres the window and starts both. One timer cycles the small picture, the other calls
 * passoStato, which shows the text at index passo_, does the work tied to that step and then moves
 * the index on. The upgrade flag in the process state is read at construction, to choose a text,
 * and again at the third step, to decide on the upgrade, so it has to be set before the window is
 * built.
 */
#include "ui/main/FormSplash.h"

#include "app/Avvio.h"
#include "comune/Messaggi.h"
#include "comune/Presentatore.h"
#include "comune/StatoProcesso.h"
#include "archive/StrutturaArchivio.h"
#include "ui/main/Disegni.h"
#include "ui/main/Editore.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The parent given here owns the label, so callers never delete it. Text is centred horizontally;
// a caller wanting another alignment sets it afterwards, as the status line does.
QLabel* etichetta(const QString& testo, int punti, bool grassetto, QWidget* genitore)
{
    auto* l = new QLabel(testo, genitore);
    QFont f = l->font();
    f.setPointSize(punti);
    f.setBold(grassetto);
    l->setFont(f);
    l->setAlignment(Qt::AlignHCenter);
    return l;
}

}  // namespace

FormSplash::FormSplash(const QString& indirizzoWeb, int periodoImmagineMs, int periodoStatoMs, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FormSplash"));
    setModal(true);
    setCursor(Qt::WaitCursor);
    setFixedSize(600, 330);
    setAutoFillBackground(true);
    // The class name as selector keeps the border on the window; a bare declaration would be
    // inherited by the child widgets too.
    setStyleSheet(QStringLiteral("FormSplash { border: 1px solid #202020; }"));

    auto* striscia = new QLabel(this);
    striscia->setPixmap(gfStrisciaSplash(QSize(150, 330)));
    striscia->setFixedSize(150, 330);

    auto* pannello = new QFrame(this);
    pannello->setObjectName(QStringLiteral("pannelloBianco"));
    // Selected by object name, because QLabel derives from QFrame: a QFrame selector would draw
    // the border around each label in the panel as well.
    pannello->setStyleSheet(QStringLiteral("#pannelloBianco { background: white; border: 1px solid #9a9a9a; }"));
    auto* v = new QVBoxLayout(pannello);
    v->setSpacing(2);
    v->addWidget(etichetta(Editore::kNome, 11, true, pannello));
    v->addWidget(etichetta(Editore::kAttivita, 9, false, pannello));
    v->addSpacing(10);
    auto* titolo = etichetta(QStringLiteral("Calcolo Rivalutazione Monetaria"), 15, true, pannello);
    titolo->setStyleSheet(QStringLiteral("color: #1f4e8c;"));
    v->addWidget(titolo);
    auto* lblAnno = etichetta(QStringLiteral(CORVATTO_ANNO_BUILD), 10, true, pannello);
    lblAnno->setObjectName(QStringLiteral("lblAnno"));
    v->addWidget(lblAnno);
    v->addSpacing(6);
    auto* lblVersione = etichetta(QStringLiteral("Versione ") + QStringLiteral(CORVATTO_VERSION), 9, false, pannello);
    lblVersione->setObjectName(QStringLiteral("lblVersione"));
    v->addWidget(lblVersione);
    v->addStretch(1);
    auto* riga = new QHBoxLayout;
    picAnimazione_ = new QLabel(pannello);
    picAnimazione_->setFixedSize(40, 40);
    picAnimazione_->setPixmap(gfFotogrammaSplash(1));
    lblStato_ = etichetta(QStringLiteral("Attendere ..."), 10, true, pannello);
    lblStato_->setObjectName(QStringLiteral("lblStato"));
    // Left aligned, so that the line keeps its starting point while texts of different length
    // replace one another.
    lblStato_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    riga->addWidget(picAnimazione_);
    riga->addSpacing(8);
    riga->addWidget(lblStato_, 1);
    v->addLayout(riga);

    auto* sito = new QLabel(QStringLiteral("Visitate il nostro sito: ") + indirizzoWeb +
                                QStringLiteral("\nper scaricare l'ultimo aggiornamento al prodotto"),
                            this);
    sito->setAlignment(Qt::AlignHCenter);
    QFont fs = sito->font();
    fs.setPointSize(8);
    sito->setFont(fs);

    auto* destra = new QVBoxLayout;
    destra->setContentsMargins(10, 10, 10, 8);
    destra->addWidget(pannello, 1);
    destra->addWidget(sito);
    auto* tutto = new QHBoxLayout(this);
    tutto->setContentsMargins(1, 1, 1, 1);
    tutto->setSpacing(0);
    tutto->addWidget(striscia);
    tutto->addLayout(destra, 1);

    // Position in the array is the step number: passoStato reads entry passo_, so the order here
    // is the order on screen.
    testi_ = {QStringLiteral("Caricamento dati ..."), QStringLiteral("Dati Caricati"),
              QStringLiteral("Controllo archivio ..."),
              gStato().gbModificaStruttura ? QStringLiteral("Modifica archivio ...") : QStringLiteral("Controllo OK"),
              QStringLiteral("Pronto")};
    lblStato_->setText(testi_[0]);

    timerImmagine_.setInterval(periodoImmagineMs);
    timerStato_.setInterval(periodoStatoMs);
    connect(&timerImmagine_, &QTimer::timeout, this, &FormSplash::passoImmagine);
    // The catch stays inside the slot because Qt does not support exceptions leaving one through
    // the event loop. The timers stop first, so no further tick repeats the failed step.
    connect(&timerStato_, &QTimer::timeout, this, [this] {
        // A failing step only shortens the splash: start-up goes on.
        try {
            passoStato();
        } catch (...) {
            fermaTimer();
            close();
        }
    });
}

QString FormSplash::testoStato() const
{
    return lblStato_->text();
}

// Only the first show places the window and starts the timers; avviato_ makes later shows leave
// position and progress as they are.
void FormSplash::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    if (avviato_)
        return;
    avviato_ = true;
    // Half the window is subtracted from the centre of the usable area: with 1920 x 1040 free at
    // the origin, (959, 519) minus (299, 164) gives a top left corner at (660, 355).
    if (const QScreen* schermo = QGuiApplication::primaryScreen())
        move(schermo->availableGeometry().center() - rect().center());
    timerImmagine_.start();
    timerStato_.start();
}

void FormSplash::passoImmagine()
{
    // The counter runs 0, 1, 2 while pictures are numbered from 1. The constructor shows picture 1
    // with the counter at 0, so ticks show 2, 3, 1, 2 and so on.
    if (++contatoreImmagine_ > 2)
        contatoreImmagine_ = 0;
    const QPixmap fotogramma = gfFotogrammaSplash(contatoreImmagine_ + 1);
    // A missing picture ends the animation and leaves the last good one in place; the status steps
    // go on.
    if (fotogramma.isNull()) {
        timerImmagine_.stop();
        return;
    }
    picAnimazione_->setPixmap(fotogramma);
}

void FormSplash::passoStato()
{
    // Steps 0 to 4 each show a text; with passo_ at 5 the dialog is accepted. The test comes first
    // because 5 is already past the end of testi_.
    if (passo_ >= 5) {
        fermaTimer();
        accept();
        return;
    }
    lblStato_->setText(testi_[static_cast<size_t>(passo_)]);
    // The upgrade blocks the window: let the text reach the screen first.
    lblStato_->repaint();
    // Emitted before the upgrade begins, so a listener hears of the third step while its work is
    // still to be done.
    emit statoMostrato(testi_[static_cast<size_t>(passo_)]);
    if (passo_ == 2 && gStato().gbModificaStruttura) {
        if (!AggiornaStrutturaArchivio()) {
            gfAvvisoStrutturaNonAggiornata();
            gPresentatore().terminaProcesso(1);
        }
        testi_[2] = QStringLiteral("Controllo OK");
    }
    // Reached only when the step did not throw: after an exception passo_ still names the step
    // that failed.
    ++passo_;
}

void FormSplash::fermaTimer()
{
    timerImmagine_.stop();
    timerStato_.stop();
}
