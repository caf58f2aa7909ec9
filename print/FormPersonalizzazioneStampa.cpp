/*
 * Asks for the description of one print and the holder's data for its footer. The constructor
 * builds the fields and fills them from the record read by intestatario_; conferma copies the
 * trimmed fields into members, saves the holder and only then clears annullata_. The getters read
 * those members and not the controls, so what is typed counts only after a successful conferma.
 * Empty or unwanted texts leave the getters as a single blank.
 */
#include "print/FormPersonalizzazioneStampa.h"

#include "comune/Messaggi.h"
#include "comune/Presentatore.h"
#include "fieldctl/Qel_TextBox.h"
#include "print/ControlloLunghezzaTesto.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kArgomentoGuida = 1100;

QPlainTextEdit* areaTesto(QWidget* genitore, int righe)
{
    auto* t = new QPlainTextEdit(genitore);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves to the next field instead of typing a tab character, so the form can be filled
    // from the keyboard.
    t->setTabChangesFocus(true);
    const int altezzaRiga = t->fontMetrics().lineSpacing();
    // Room for the wanted rows, the frame above and below, and 8 spare pixels: with a line spacing
    // of 15 and a frame of 1, two rows give 30 + 2 + 8 = 40.
    t->setFixedHeight(altezzaRiga * righe + 2 * t->frameWidth() + 8);
    return t;
}
}  // namespace

FormPersonalizzazioneStampa::FormPersonalizzazioneStampa(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Personalizzazione stampa"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setAutoFillBackground(true);
    QPalette bianco = palette();
    bianco.setColor(QPalette::Window, Qt::white);
    setPalette(bianco);

    auto* lblNote = new QLabel(QStringLiteral("Descrizione breve:"), this);
    txtNote_ = areaTesto(this, 3);
    // As long as the print table's column: the report prints the description whole, wrapped.
    new ControlloLunghezzaTesto(txtNote_, 255, false);

    auto* banner = new QLabel(QStringLiteral("Dati a pie di Pagina"), this);
    banner->setAlignment(Qt::AlignCenter);
    // A label does not fill its background by default; without this the yellow of the palette
    // below would not show.
    banner->setAutoFillBackground(true);
    QPalette giallo = banner->palette();
    giallo.setColor(QPalette::Window, QColor(0xff, 0xff, 0xc0));
    banner->setPalette(giallo);
    banner->setMargin(3);
    QFont grassetto = banner->font();
    grassetto.setBold(true);
    banner->setFont(grassetto);

    auto* lblNominativo = new QLabel(QStringLiteral("Nominativo:"), this);
    txtNominativo_ = areaTesto(this, 2);
    new ControlloLunghezzaTesto(txtNominativo_, 80, true);
    auto* lblIndirizzo = new QLabel(QStringLiteral("Indirizzo:"), this);
    txtIndirizzo_ = areaTesto(this, 2);
    new ControlloLunghezzaTesto(txtIndirizzo_, 80, true);
    auto* lblCap = new QLabel(QStringLiteral("Cap:"), this);
    txtCap_ = new Qel_TextBox(this);
    txtCap_->setMascheraInput(QelTextBox::NumeroConZeri);
    txtCap_->setMaxLunghezza(5);
    txtCap_->setFixedWidth(80);
    auto* lblLocalita = new QLabel(QStringLiteral("Località:"), this);
    txtLocalita_ = new QLineEdit(this);
    new ControlloLunghezzaTesto(txtLocalita_, 50, true);
    auto* lblProvincia = new QLabel(QStringLiteral("Provincia:"), this);
    txtProvincia_ = new QLineEdit(this);
    txtProvincia_->setMaxLength(2);
    txtProvincia_->setFixedWidth(40);
    auto* lblTelefono = new QLabel(QStringLiteral("Telefono:"), this);
    txtTelefono_ = areaTesto(this, 2);
    new ControlloLunghezzaTesto(txtTelefono_, 80, true);
    auto* lblFax = new QLabel(QStringLiteral("Fax:"), this);
    txtFax_ = areaTesto(this, 2);
    new ControlloLunghezzaTesto(txtFax_, 80, true);

    chkNonVisualizzare_ = new QCheckBox(QStringLiteral("Non visualizzare i dati a pie di pagina"), this);
    chkBloccoFirma_ = new QCheckBox(QStringLiteral("Stampa luogo, data e firma in chiusura"), this);
    chkBloccoFirma_->setChecked(true);
    cmdConferma_ = new QPushButton(QStringLiteral("&Conferma"), this);
    cmdAnnulla_ = new QPushButton(QStringLiteral("&Annulla"), this);
    // Enter belongs to the fields (new lines), not to a default button.
    cmdConferma_->setAutoDefault(false);
    cmdAnnulla_->setAutoDefault(false);

    // What abilitaDatiPiede switches on and off. txtCap_ is left out because it is switched
    // through its own setAbilitato. A new footer field must be added here, or it stays enabled
    // when the footer is not wanted.
    datiPiede_ = {lblNominativo, txtNominativo_, lblIndirizzo, txtIndirizzo_, lblCap, lblLocalita,
                  txtLocalita_, lblProvincia, txtProvincia_, lblTelefono, txtTelefono_, lblFax, txtFax_};

    auto* griglia = new QGridLayout;
    griglia->setColumnMinimumWidth(1, 360);
    // The last widget of each row advances r. The text areas span columns 1 to 3, because the
    // Località row also holds the province in columns 2 and 3.
    int r = 0;
    griglia->addWidget(lblNominativo, r, 0, Qt::AlignTop);
    griglia->addWidget(txtNominativo_, r++, 1, 1, 3);
    griglia->addWidget(lblIndirizzo, r, 0, Qt::AlignTop);
    griglia->addWidget(txtIndirizzo_, r++, 1, 1, 3);
    griglia->addWidget(lblCap, r, 0);
    // The stretch keeps the narrow field at the left of its cell; placed directly in the grid it
    // would be centred.
    auto* cap = new QHBoxLayout;
    cap->addWidget(txtCap_);
    cap->addStretch();
    griglia->addLayout(cap, r++, 1);
    griglia->addWidget(lblLocalita, r, 0);
    griglia->addWidget(txtLocalita_, r, 1);
    griglia->addWidget(lblProvincia, r, 2);
    griglia->addWidget(txtProvincia_, r++, 3);
    griglia->addWidget(lblTelefono, r, 0, Qt::AlignTop);
    griglia->addWidget(txtTelefono_, r++, 1, 1, 3);
    griglia->addWidget(lblFax, r, 0, Qt::AlignTop);
    griglia->addWidget(txtFax_, r++, 1, 1, 3);

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(cmdConferma_);
    pulsanti->addWidget(cmdAnnulla_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblNote);
    layout->addWidget(txtNote_);
    layout->addSpacing(6);
    layout->addWidget(banner);
    layout->addLayout(griglia);
    layout->addWidget(chkNonVisualizzare_);
    layout->addWidget(chkBloccoFirma_);
    layout->addSpacing(6);
    layout->addLayout(pulsanti);
    // Ties the window to the size its contents ask for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(chkNonVisualizzare_, &QCheckBox::toggled, this, &FormPersonalizzazioneStampa::abilitaDatiPiede);
    connect(cmdConferma_, &QPushButton::clicked, this, &FormPersonalizzazioneStampa::conferma);
    connect(cmdAnnulla_, &QPushButton::clicked, this, &FormPersonalizzazioneStampa::annulla);

    // When no record is read the fields simply stay empty. The description is not part of the
    // record and starts empty for each new window.
    if (intestatario_.LetturaRecord()) {
        txtNominativo_->setPlainText(intestatario_.Nominativo());
        txtIndirizzo_->setPlainText(intestatario_.Indirizzo());
        txtCap_->setTesto(intestatario_.Cap());
        txtLocalita_->setText(intestatario_.Localita());
        txtProvincia_->setText(intestatario_.Provincia());
        txtTelefono_->setPlainText(intestatario_.Telefono());
        txtFax_->setPlainText(intestatario_.Fax());
    }
    // Cancelled until conferma succeeds, so closing the window by its title bar or with Escape
    // also counts as a cancellation, though annulla never runs.
    annullata_ = true;
}

FormPersonalizzazioneStampa::~FormPersonalizzazioneStampa() = default;

QString FormPersonalizzazioneStampa::GetNote() const
{
    // The condition of the ?: is the whole "cancelled or empty". Unlike datoPiede it ignores
    // visualizza_: the description is printed even without the footer data.
    return annullata_ || note_.isEmpty() ? QStringLiteral(" ") : note_;
}

QString FormPersonalizzazioneStampa::datoPiede(const QString& valore) const
{
    return annullata_ || !visualizza_ || valore.isEmpty() ? QStringLiteral(" ") : valore;
}

// Disabling leaves the texts in place, so clearing the box again brings them back unchanged.
void FormPersonalizzazioneStampa::abilitaDatiPiede()
{
    const bool abilitati = !chkNonVisualizzare_->isChecked();
    for (QWidget* w : std::as_const(datiPiede_))
        w->setEnabled(abilitati);
    txtCap_->setAbilitato(abilitati);
}

void FormPersonalizzazioneStampa::conferma()
{
    // These members are set even if the save below fails. Neither VisualizzaDatiPieDiPagina nor
    // StampaBloccoFirma looks at annullata_, so callers must check OperazioneAnnullata before
    // trusting them.
    visualizza_ = !chkNonVisualizzare_->isChecked();
    bloccoFirma_ = chkBloccoFirma_->isChecked();
    note_ = txtNote_->toPlainText().trimmed();
    nominativo_ = txtNominativo_->toPlainText().trimmed();
    indirizzo_ = txtIndirizzo_->toPlainText().trimmed();
    cap_ = txtCap_->Testo().trimmed();
    localita_ = txtLocalita_->text().trimmed();
    provincia_ = txtProvincia_->text().trimmed();
    telefono_ = txtTelefono_->toPlainText().trimmed();
    fax_ = txtFax_->toPlainText().trimmed();

    // The holder is saved only when the footer is wanted; with the box ticked the stored record
    // keeps its earlier data, whatever the fields contain.
    if (visualizza_) {
        intestatario_.setNominativo(nominativo_);
        intestatario_.setIndirizzo(indirizzo_);
        intestatario_.setCap(cap_);
        intestatario_.setLocalita(localita_);
        intestatario_.setProvincia(provincia_);
        intestatario_.setTelefono(telefono_);
        intestatario_.setFax(fax_);
        // On failure the window stays open and annullata_ is not cleared. The user can try again,
        // or tick the box to confirm without saving.
        if (!intestatario_.SalvaDB()) {
            gPresentatore().mostraMessaggio(gfTestoRisorsa(1000),
                                            QStringLiteral("Errore durante  il salvataggi odei dati dell'Intestatario."),
                                            vbOKOnly);
            return;
        }
    }
    annullata_ = false;
    accept();
}

void FormPersonalizzazioneStampa::annulla()
{
    const int risposta =
        gPresentatore().mostraMessaggio(gfTestoRisorsa(1000), gfTestoRisorsa(1011), vbYesNoQuestion);
    // Only an explicit No returns to the form; any other answer cancels.
    if (risposta == vbNo)
        return;
    annullata_ = true;
    reject();
}

void FormPersonalizzazioneStampa::keyPressEvent(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_F1) {
        gPresentatore().mostraGuida(kArgomentoGuida);
        return;
    }
    // The other keys keep the QDialog behaviour, where Escape rejects at once without the question
    // asked by annulla.
    QDialog::keyPressEvent(evento);
}
