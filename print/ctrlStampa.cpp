/*
 * Builds the print panel and keeps the user's choices for the window that hosts it. The
 * destination is stored as soon as a radio button changes, whereas the number of copies is read
 * from its box only when the print button is pressed. The panel prints nothing itself: it emits
 * signals, and the host then asks for StampaSu and NumeroCopie.
 */
#include "print/ctrlStampa.h"

#include "comune/Helpers.h"
#include "print/CursoreAttesa.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

ctrlStampa::ctrlStampa(QWidget* parent) : QWidget(parent)
{
    lblStampante_ = new QLabel(QStringLiteral("Stampante Selezionata"), this);
    lblStampante_->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblStampante_->setAutoFillBackground(true);
    lblStampante_->setBackgroundRole(QPalette::ToolTipBase);
    lblStampante_->setForegroundRole(QPalette::ToolTipText);
    lblStampante_->setMargin(4);
    lblStampante_->setMinimumWidth(260);
    cmdImposta_ = new QPushButton(QStringLiteral("&Imposta"), this);

    auto* fraIndirizzamento = new QGroupBox(QStringLiteral("Indirizzamento su:"), this);
    optVideo_ = new QRadioButton(QStringLiteral("Video"), fraIndirizzamento);
    optStampante_ = new QRadioButton(QStringLiteral("Stampante"), fraIndirizzamento);
    // Set before the signals are connected, so sceltaDestinazione does not run during
    // construction. The initial state agrees without it: stampaSu_ starts at 0 and the copies box
    // is disabled below.
    optVideo_->setChecked(true);
    auto* opzioni = new QVBoxLayout(fraIndirizzamento);
    opzioni->addWidget(optVideo_);
    opzioni->addWidget(optStampante_);

    auto* lblCopie = new QLabel(QStringLiteral("Numero di copie:"), this);
    txtCopie_ = new QLineEdit(QStringLiteral("1"), this);
    txtCopie_->setAlignment(Qt::AlignRight);
    txtCopie_->setMaxLength(2);
    txtCopie_->setFixedWidth(40);
    txtCopie_->setEnabled(false);
    lblCopie->setBuddy(txtCopie_);

    cmdStampa_ = new QPushButton(QStringLiteral("&Stampa"), this);
    cmdAnnulla_ = new QPushButton(QStringLiteral("&Annulla"), this);
    cmdStampa_->setDefault(true);

    auto* griglia = new QGridLayout(this);
    griglia->addWidget(lblStampante_, 0, 0, 1, 3);
    griglia->addWidget(cmdImposta_, 0, 3);
    // The group spans rows 1 and 2, so that the print and cancel buttons stand one above the other
    // beside it.
    griglia->addWidget(fraIndirizzamento, 1, 0, 2, 1);
    auto* copie = new QHBoxLayout;
    copie->addWidget(lblCopie);
    copie->addWidget(txtCopie_);
    copie->addStretch();
    griglia->addLayout(copie, 1, 1, 1, 2, Qt::AlignTop);
    griglia->addWidget(cmdStampa_, 1, 3);
    griglia->addWidget(cmdAnnulla_, 2, 3, Qt::AlignTop);
    griglia->setColumnStretch(1, 1);

    // A change of choice toggles both buttons, one off and one on; only the one switched on sets
    // the destination.
    connect(optVideo_, &QRadioButton::toggled, this, [this](bool scelto) {
        if (scelto)
            sceltaDestinazione(0);
    });
    connect(optStampante_, &QRadioButton::toggled, this, [this](bool scelto) {
        if (scelto)
            sceltaDestinazione(1);
    });
    connect(cmdStampa_, &QPushButton::clicked, this, &ctrlStampa::stampa);
    connect(cmdAnnulla_, &QPushButton::clicked, this, &ctrlStampa::AnnullaStampa);
    connect(cmdImposta_, &QPushButton::clicked, this, &ctrlStampa::ImpostaStampante);
}

int16_t ctrlStampa::NumeroCopie()
{
    // An unusable entry such as "abc" or "-3" is stored by stampa as 0 or -3 and becomes 1 only
    // here, so read the number through this method.
    if (numeroCopie_ <= 0)
        numeroCopie_ = 1;
    return numeroCopie_;
}

void ctrlStampa::setNomeStampante(const QString& nome)
{
    lblStampante_->setText(nome);
}

int16_t ctrlStampa::numeroIniziale(const QString& testo)
{
    // Blanks are skipped, then the number that opens the text is read (with "." before the
    // decimals); anything after it is ignored.
    static const QRegularExpression numero(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)"));
    // Every space is removed, also between digits, so "1 2" reads as 12. "3 copie" gives 3, and
    // "1,5" gives 1 because the comma ends the number.
    const auto m = numero.match(QString(testo).remove(QLatin1Char(' ')));
    if (!m.hasMatch())
        return 0;
    const double v = gfArrotonda(m.captured(0).toDouble(), 0);
    // Limited before the cast, because converting a double outside the range of int16_t is
    // undefined: "99999" gives 32767.
    return static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0));
}

void ctrlStampa::sceltaDestinazione(int16_t indice)
{
    stampaSu_ = indice;
    // Copies can be edited only for the printer, but the box keeps its text when the choice goes
    // back to the screen.
    txtCopie_->setEnabled(indice == 1);
}

void ctrlStampa::stampa()
{
    CursoreAttesa attesa;
    // Stored before the signal, so that a directly connected slot already finds the new number.
    // The text in the box replaces a value given earlier through setNumeroCopie.
    numeroCopie_ = numeroIniziale(txtCopie_->text());
    emit ConfermaStampa();
}
