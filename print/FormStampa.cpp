#include "print/FormStampa.h"

#include "comune/Messaggi.h"
#include "comune/Presentatore.h"
#include "print/CursoreAttesa.h"
#include "print/ImpostaStampante.h"
#include "print/MotoreReportFinestre.h"
#include "print/ctrlStampa.h"
#include "help/ArgomentiGuida.h"
#include "ui/tables/GuidaFinestra.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QVBoxLayout>

FormStampa::FormStampa(QWidget* parent, std::unique_ptr<MotoreReport> motore)
    : QDialog(parent), motore_(motore ? std::move(motore) : std::make_unique<MotoreReportFinestre>(this))
{
    setWindowTitle(QStringLiteral("Stampa"));
    gfTastoGuida(this, ContestiGuida::kPersonalizzazioneStampa);
    stampante_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // The printer chosen with "Imposta Stampante" in the main window, if any.
    gfApplicaStampanteImpostata(*stampante_);
    motore_->setStampante(stampante_.get());

    pannello_ = new ctrlStampa(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pannello_);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    dialogoImpostaStampante = [](QPrinter& stampante, QWidget* genitore) {
        QPrintDialog dialogo(&stampante, genitore);
        return dialogo.exec() == QDialog::Accepted;
    };

    connect(pannello_, &ctrlStampa::ImpostaStampante, this, &FormStampa::impostaStampante);
    connect(pannello_, &ctrlStampa::AnnullaStampa, this, &QDialog::reject);
    connect(pannello_, &ctrlStampa::ConfermaStampa, this, &FormStampa::confermaStampa);
    mostraStampante();
}

FormStampa::~FormStampa() = default;

void FormStampa::NomeReport(const QStringList& nomi)
{
    for (int i = 0; i < nomi.size(); ++i)
        if (!nomi.at(i).trimmed().isEmpty())
            stampa_.ImpostaNomeReport(nomi.at(i), i);
}

void FormStampa::mostraStampante()
{
    QString nome = stampante_->printerName();
    if (nome.isEmpty() && stampante_->outputFormat() == QPrinter::NativeFormat)
        nome = QPrinterInfo::defaultPrinterName();
    pannello_->setNomeStampante(nome.isEmpty() ? QStringLiteral("Nessuna stampante installata") : nome);
}

void FormStampa::impostaStampante()
{
    if (dialogoImpostaStampante)
        dialogoImpostaStampante(*stampante_, this);
    mostraStampante();
}

void FormStampa::confermaStampa()
{
    CursoreAttesa attesa;
    stampa_.setReport(motore_.get());
    stampa_.setNumeroCopie(pannello_->NumeroCopie());
    stampa_.setStampaSu(pannello_->StampaSu());
    stampa_.setNumeroReportFormula(numeroReportFormula_);
    stampa_.setCaption(windowTitle());
    // Every print of this window gets the formulas, the detail print too (its totals' label,
    // method, chart and closing block come from them): a preview followed by a print on paper
    // must show the same report. The driver drops its copy after the report they are for.
    stampa_.setFormuleReport(formule_);
    if (stampaDettaglio_) {
        if (stampa_.PreviewReportOCX())
            stampa_.Stampa();
        return;
    }
    if (!stampa_.PreparaStampa())
        gPresentatore().mostraMessaggio(gfTestoRisorsa(1000), QStringLiteral("Nessun report da stampare."), vbCritical);
}
