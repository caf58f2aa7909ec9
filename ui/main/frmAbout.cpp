/*
 * Builds the fixed-size information dialog and starts an external system monitor from it. The
 * candidate programs are kept in a list that serves two purposes: deciding whether the button is
 * visible, and finding what to start when it is pressed. The PATH is searched again at the press,
 * so a tool removed in the meantime leads to the message and not to a failed start without notice.
 */
#include "ui/main/frmAbout.h"

#include "comune/Presentatore.h"
#include "ui/main/Disegni.h"
#include "ui/main/Editore.h"

#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

// One pixel of flat colour. A grey line placed directly above a white one gives the engraved
// separator of the dialog.
QFrame* linea(const QString& colore, QWidget* genitore)
{
    auto* l = new QFrame(genitore);
    l->setFixedHeight(1);
    l->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(colore));
    return l;
}

}  // namespace

// Bare program names, resolved on the PATH later. The order matters: when several are installed,
// the first that starts is used.
QStringList frmAbout::strumentiPredefiniti()
{
    return {QStringLiteral("gnome-system-monitor"), QStringLiteral("plasma-systemmonitor"), QStringLiteral("ksysguard"),
            QStringLiteral("mate-system-monitor"),  QStringLiteral("xfce4-taskmanager"),    QStringLiteral("lxtask"),
            QStringLiteral("hardinfo")};
}

frmAbout::frmAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      strumenti_(strumentiPredefiniti())
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("Informazioni su Corvatto"));
    setModal(true);

    auto* picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setPixmap(gfIconaProgramma().pixmap(48, 48));
    picIcon->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    auto* lblTitle = new QLabel(QStringLiteral("Corvatto"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont ft = lblTitle->font();
    ft.setPointSize(16);
    ft.setBold(true);
    lblTitle->setFont(ft);

    auto* lblVersion = new QLabel(QStringLiteral("Versione ") + QStringLiteral(CORVATTO_VERSION), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    auto* lblDescription = new QLabel(QStringLiteral("Descrizione:\nCalcolo rivalutazione monetaria"), this);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));

    auto* lblDisclaimer = new QLabel(Editore::kNome + QLatin1Char('\n') + Editore::kAttivita, this);
    lblDisclaimer->setObjectName(QStringLiteral("lblDisclaimer"));
    QFont fd = lblDisclaimer->font();
    fd.setBold(true);
    lblDisclaimer->setFont(fd);

    cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setDefault(true);
    cmdOK_->setAutoDefault(true);
    cmdSysInfo_ = new QPushButton(QStringLiteral("&Informazioni del Sistema"), this);
    cmdSysInfo_->setObjectName(QStringLiteral("cmdSysInfo"));
    // Push buttons in a QDialog are auto-default, so with the focus here Enter would press this
    // one; turning that off leaves Enter to OK.
    cmdSysInfo_->setAutoDefault(false);
    connect(cmdOK_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdSysInfo_, &QPushButton::clicked, this, [this] { avviaInformazioniSistema(); });

    auto* griglia = new QGridLayout(this);
    griglia->setContentsMargins(14, 14, 14, 12);
    griglia->setHorizontalSpacing(14);
    griglia->addWidget(picIcon, 0, 0, 3, 1);
    griglia->addWidget(lblTitle, 0, 1, 1, 2);
    griglia->addWidget(lblVersion, 1, 1, 1, 2);
    griglia->addWidget(lblDescription, 2, 1, 1, 2);
    auto* separatori = new QVBoxLayout;
    // Without spacing the two lines touch and read as a single groove.
    separatori->setSpacing(0);
    separatori->addWidget(linea(QStringLiteral("#808080"), this));
    separatori->addWidget(linea(QStringLiteral("#ffffff"), this));
    griglia->addLayout(separatori, 3, 0, 1, 3);
    // The publisher's text spans rows 4 and 5, beside the two buttons stacked in column 2.
    griglia->addWidget(lblDisclaimer, 4, 0, 2, 2);
    griglia->addWidget(cmdOK_, 4, 2);
    griglia->addWidget(cmdSysInfo_, 5, 2);
    griglia->setRowMinimumHeight(3, 16);
    griglia->setColumnStretch(1, 1);

    cmdOK_->setFixedWidth(180);
    cmdSysInfo_->setFixedWidth(180);
    // Called once the button exists, because it sets the button's visibility from the default
    // list.
    impostaStrumenti(strumenti_);
    setFixedSize(520, 240);
    // Centred after the size is fixed, since rect() has to be the final rectangle.
    if (const QScreen* schermo = QGuiApplication::primaryScreen())
        move(schermo->availableGeometry().center() - rect().center());
}

void frmAbout::impostaStrumenti(const QStringList& nomi)
{
    strumenti_ = nomi;
    // A button that can only fail is not offered.
    cmdSysInfo_->setVisible(!strumentoTrovato().isEmpty());
}

// Returns the full path of the first listed program found, or an empty string when none is.
QString frmAbout::strumentoTrovato() const
{
    for (const QString& nome : strumenti_) {
        const QString programma = QStandardPaths::findExecutable(nome);
        if (!programma.isEmpty())
            return programma;
    }
    return {};
}

// Being found is not enough: if a program cannot be started, the loop tries the next one. The
// message appears only after the whole list has failed. The tool runs detached, so closing the
// program does not close it.
bool frmAbout::avviaInformazioniSistema()
{
    for (const QString& nome : strumenti_) {
        const QString programma = QStandardPaths::findExecutable(nome);
        if (!programma.isEmpty() && QProcess::startDetached(programma, {}))
            return true;
    }
    gPresentatore().mostraMessaggio(QStringLiteral("Corvatto"),
                                    QStringLiteral("Informazioni sul Sistema non può essere avviato ora"), vbOKOnly);
    return false;
}
