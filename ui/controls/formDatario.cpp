/*
 * Wraps ctrlDatario in a modal window of fixed size and hands back one date. The result lives in
 * data_ and annullata_: the Conferma handler sets both before it accepts, while cancelling goes
 * through reject, which clears the date. scegliData runs the whole sequence on a local window.
 */
#include "ui/controls/formDatario.h"

#include "comune/Helpers.h"
#include "ui/controls/ctrlDatario.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

formDatario::formDatario(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("formDatario"));
    setWindowTitle(QStringLiteral("Calendario"));
    setModal(true);
    ctrlDatario_ = new ctrlDatario(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(ctrlDatario_);
    setFixedSize(320, 260);
    connect(ctrlDatario_, &ctrlDatario::Conferma, this, [this](const QDate& data) {
        data_ = data;
        // The flag starts true, so a window that ends without a confirmation counts as cancelled.
        annullata_ = false;
        accept();
    });
    connect(ctrlDatario_, &ctrlDatario::Annulla, this, &formDatario::reject);
    // Centring uses rect(), so the size must already be fixed at this point.
    if (const QScreen* schermo = QGuiApplication::primaryScreen())
        move(schermo->availableGeometry().center() - rect().center());
}

void formDatario::LetData(const QDate& data)
{
    ctrlDatario_->LetData(data);
}

void formDatario::Refresh_View()
{
    ctrlDatario_->Refresh();
}

void formDatario::reject()
{
    // Annulla, Escape and the close box all end here.
    data_ = QDate();
    QDialog::reject();
}

QDate formDatario::scegliData(const QString& testoCampo, QWidget* parent)
{
    formDatario finestra(parent);
    finestra.LetData(gfNormalizzaData(testoCampo));
    finestra.Refresh_View();
    finestra.exec();
    if (finestra.OperazioneAnnullata())
        return {};
    return finestra.GetData();
}
