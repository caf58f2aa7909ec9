// Running a calculation from the main window: the input checks in their fixed order, the
// filling of the request, the run and the placing of each result in its field.

#include "ui/main/frmMain.h"
#include "app/Avvio.h"

#include "comune/Helpers.h"
#include "comune/Messaggi.h"
#include "comune/Presentatore.h"
#include "comune/StatoProcesso.h"
#include "engine/BusinessRoulesManager.h"
#include "engine/ControlliIngresso.h"
#include "fieldctl/Qel_TextBox.h"
#include "ui/main/TabellaDettaglio.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>

#include <optional>

namespace {

// The wait cursor for the length of a run, whatever way the run ends.
class CursoreAttesa {
public:
    // The cursor is pushed here and popped in the destructor, so an early return or an exception
    // still gives the user the normal pointer back. Qt keeps override cursors on a stack, which is
    // why each push needs exactly one pop, and why copying is deleted: a copy would pop a second
    // time.
    CursoreAttesa() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursoreAttesa() { QApplication::restoreOverrideCursor(); }
    CursoreAttesa(const CursoreAttesa&) = delete;
    CursoreAttesa& operator=(const CursoreAttesa&) = delete;
};

// Plain decimal text with "," as the fields expect it: shortest form, no grouping.
QString testoDecimale(double valore)
{
    // Ten fixed decimals rule out exponent notation and guarantee a point in any finite number.
    // The zeros can then be cut without touching the integer part: 0.055 becomes "0.0550000000",
    // then "0.055", then "0,055".
    QString t = QString::number(valore, 'f', 10);
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        // A whole number has lost all its decimals by now and still ends in the point: 100 has
        // gone from "100.0000000000" to "100.", and this leaves "100".
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    // A tiny negative such as -0.00000000001 prints as "-0.0000000000" and is trimmed to "-0"; the
    // sign would mean nothing to the reader.
    if (t == QLatin1String("-0"))
        t = QStringLiteral("0");
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

// The code stored with the selected entry, not its position. With nothing selected the data is an
// invalid QVariant and the result is 0.
int codice(const QComboBox* lista)
{
    return lista->currentData().toInt();
}

// For the length of a run the user did not ask for: nothing is shown, every question is
// answered No, and the run learns whether anything wanted the user.
class PresentatoreMuto : public Presentatore {
public:
    // The presenter in use is remembered before this object takes its place, and the destructor
    // puts it back. The object must therefore end before the run returns to the user, and two of
    // them must end in reverse order.
    PresentatoreMuto() : precedente_(gPresentatore()) { gfInstallaPresentatore(this); }
    ~PresentatoreMuto() override { gfInstallaPresentatore(&precedente_); }
    PresentatoreMuto(const PresentatoreMuto&) = delete;
    PresentatoreMuto& operator=(const PresentatoreMuto&) = delete;

    int mostraMessaggio(const QString&, const QString&, int stile) override
    {
        // Remembered even for a plain notice with a single button, so eseguiCalcolo can discard a
        // run whose message the user has not seen.
        interpellato_ = true;
        return (stile == vbYesNoQuestion || stile == vbYesNoCancelQuestion) ? vbNo : vbOK;
    }
    bool interpellato() const { return interpellato_; }

private:
    Presentatore& precedente_;
    bool interpellato_ = false;
};

}  // namespace

// Text that cannot be read as a number counts as 0, so callers cannot tell an empty or malformed
// field from a typed zero.
double frmMain::valoreCampo(const Qel_TextBox* campo) const
{
    double valore = 0;
    if (!gfLeggiNumero(campo->Testo(), valore))
        return 0;
    return valore;
}

void frmMain::scriviValore(Qel_TextBox* campo, double valore)
{
    campo->setTesto(testoDecimale(valore));
}

// Starts a quiet run as soon as both dates can be read. The capital is not tested here because
// controlliInput ends a quiet run on a zero capital.
void frmMain::quietoSuCapitale()
{
    if (gfNormalizzaData(cntDecorrenza_->Testo()).isValid() && gfNormalizzaData(cntScadenza_->Testo()).isValid())
        eseguiCalcolo(true);
}

// The final capital matters to the inverse calculation alone, so in the other modes this does
// nothing. It also waits for a positive starting capital.
void frmMain::quietoSuCapitaleFinale()
{
    if (modo_ == kSchedaCalcoloInverso && gfNormalizzaData(cntDecorrenza_->Testo()).isValid() &&
        gfNormalizzaData(cntScadenza_->Testo()).isValid() && valoreCampo(cntCapitale_) > 0)
        eseguiCalcolo(true);
}

void frmMain::eseguiCalcolo(bool silenzioso)
{
    // Moving the focus to the field to correct makes the capital field lose it: that must
    // not start a second run while this one is showing its message.
    if (calcoloInCorso_)
        return;
    calcoloInCorso_ = true;
    gfRileggiArchivioCondiviso();
    const CursoreAttesa attesa;
    // Declared after the cursor and so destroyed before it: on leaving, the earlier presenter
    // returns first, then the pointer. It stays empty in a run the user asked for, whose messages
    // are shown normally.
    std::optional<PresentatoreMuto> muto;
    if (silenzioso)
        muto.emplace();
    bool fatto = false;
    if (controlliInput(silenzioso)) {
        riempiRichiesta();
        const EsitoElabora esito = motore_->Elabora();
        // Stored before mostraRisultati, which reads this flag to decide whether to show the label
        // about the missing greater damage.
        gStato().gbIndiceNonPresente = motore_->Risultato().dannoIncalcolabile();
        // A quiet run that met a question was answered No on the user's behalf, so its figures are
        // dropped even if the engine reports success. The status bar then asks for an explicit
        // run.
        fatto = esito && !(muto && muto->interpellato());
        if (fatto) {
            mostraRisultati();
            risultatiValidi_ = true;
            // Must follow mostraRisultati, which sets the month names, the index notes and the
            // label text that the snapshot copies.
            fotografaOpzioni();
        } else {
            pulisciRisultati(false);
        }
    }
    if (muto && muto->interpellato())
        mostraStato(QStringLiteral("Premere Calcola per eseguire il calcolo"));
    else if (fatto)
        mostraStato({});
    calcoloInCorso_ = false;
}

bool frmMain::controlliInput(bool silenzioso)
{
    const double capitale = valoreCampo(cntCapitale_);
    // An empty or unreadable capital also reads as 0. A quiet run stops here, before the checks
    // and before the stored dates change.
    if (capitale == 0 && silenzioso)
        return false;

    IngressoCalcolo ingresso;
    ingresso.scheda = modo_;
    ingresso.decorrenza = cntDecorrenza_->Testo();
    ingresso.scadenza = cntScadenza_->Testo();
    ingresso.capitale = gfEsattoDaDouble(capitale);
    ingresso.montante = gfEsattoDaDouble(valoreCampo(cntCapitaleFinale_));
    ingresso.conInteressi = codice(cmbRivalutazioneInteresse_) != kInteresseNonCalcolato;
    ingresso.tassoImpostoScelto = cmbRivalutazioneInteresse_->currentIndex() > 0 && optRivalutazioneInteresse_[1]->isChecked();
    ingresso.tassoImposto = gfEsattoDaDouble(valoreCampo(cntTassoImposto_));
    const EsitoControlli esito = gfControlliIngresso(ingresso);

    // The outcome is stored even when the checks fail. An unreadable date leaves month and year at
    // 0, and riempiRichiesta later takes the dates and the devaluation flag from these members, so
    // it must run after this method.
    dataDecorrenza_ = esito.decorrenza;
    dataScadenza_ = esito.scadenza;
    meseDecorrenza_ = static_cast<uint8_t>(dataDecorrenza_.isValid() ? dataDecorrenza_.month() : 0);
    annoDecorrenza_ = static_cast<int16_t>(dataDecorrenza_.isValid() ? dataDecorrenza_.year() : 0);
    meseScadenza_ = static_cast<uint8_t>(dataScadenza_.isValid() ? dataScadenza_.month() : 0);
    annoScadenza_ = static_cast<int16_t>(dataScadenza_.isValid() ? dataScadenza_.year() : 0);
    devalutazione_ = esito.devalutazione;
    if (esito.valido)
        return true;

    // The start date field is the fallback for any outcome the switch does not name.
    QWidget* campo = cntDecorrenza_;
    switch (esito.campo) {
    case CampoIngresso::Scadenza: campo = cntScadenza_; break;
    case CampoIngresso::Capitale: campo = cntCapitale_; break;
    case CampoIngresso::CapitaleFinale: campo = cntCapitaleFinale_; break;
    case CampoIngresso::Interessi: campo = cmbRivalutazioneInteresse_; break;
    case CampoIngresso::TassoImposto: campo = cntTassoImposto_; break;
    default: break;
    }
    // A quiet run leaves the focus where the user is typing.
    if (!silenzioso)
        campo->setFocus(Qt::OtherFocusReason);
    return false;
}

void frmMain::riempiRichiesta()
{
    // The engine is created at first need and then kept, so every setting below has to be written
    // again on each run or the value of the previous one would remain.
    if (!motore_)
        motore_ = std::make_unique<BusinessRoulesManager>();
    BusinessRoulesManager& m = *motore_;
    const StatoProcesso& stato = gStato();

    m.setEffetuaDevalutazione(devalutazione_);
    m.setCapitale(valoreCampo(cntCapitale_));
    m.setDecorrenza(dataDecorrenza_);
    m.setScadenza(dataScadenza_);
    m.setApplicaRivalutazioneParziale(chkCalcoloRivalutazioneParziale_->isChecked());
    static const QRegularExpression nonCifre(QStringLiteral("[^0-9]"));
    // Keeps just the digits of the list entry, so "75 %" gives 75. Text without digits gives 0.
    m.setPercentualeRivalutazioneParziale(cmbCalcoloRivalutazioneParziale_->currentText().remove(nonCifre).toInt());
    m.setScheda(modo_);
    m.setIndiceRivalutazione(codice(cmbIndiceRivalutazione_));
    m.setRivalutazioneInteresse(codice(cmbRivalutazioneInteresse_));
    m.setDuraraGiorniAnno(codice(cmbDurataAnno_));
    m.setAnatocismo(codice(cmbAnatocismo_));
    m.setTipoMaggiorDanno(codice(cmbMaggiorDanno_));
    // isEnabledTo looks at the box's own state relative to its parent: a parent that is itself
    // disabled does not make the choice void. The tick counts only together with the
    // default-interest flag, and then the hidden rate replaces the selected one.
    const bool dopo2012 = chkTransazionePost2012_->isChecked() &&
                          chkTransazionePost2012_->isEnabledTo(chkTransazionePost2012_->parentWidget()) &&
                          stato.gbTassoMoratori;
    m.setID_TassoInteresse(dopo2012 ? static_cast<int32_t>(stato.glIdTassoNascosto) : idTassoSelezionato_);
    m.setCapitaleFinale(valoreCampo(cntCapitaleFinale_));
    m.setValoreTassoFisso(tassoFissoScelto());
    // Cleared first and set at the end only if its conditions hold; otherwise a rate imposed in an
    // earlier run would stay in the reused engine.
    m.setValoreTassoImposto(0);
    m.setDecimali(stato.giDecimali);
    m.setTipoTasso(stato.gbTassoFisso, stato.gbTassoMoratori);
    // False in quiet runs too: their silence comes from the installed PresentatoreMuto, which also
    // records that a message was raised.
    m.setSilenzioso(false);
    // The percentage field holds a fraction: 5,5 typed reads 0,055.
    const double tassoImposto = gfArrotonda(valoreCampo(cntTassoImposto_) * 100.0, 8);
    if (modo_ == kSchedaRivalutazione && tassoImposto > 0 && cmbRivalutazioneInteresse_->currentIndex() > 0 &&
        optRivalutazioneInteresse_[1]->isChecked())
        m.setValoreTassoImposto(tassoImposto);
}

void frmMain::mostraRisultati()
{
    const BusinessRoulesManager& m = *motore_;
    const StatoProcesso& stato = gStato();
    // The result fields are shared between modes and change meaning with them: slot 0 holds the
    // revaluation in the first mode and the interest in the next two. Their order here must match
    // the labels of each mode.
    switch (modo_) {
    case kSchedaRivalutazione: {
        scriviValore(cntRisultato_[2], m.CapitaleRivalutato());
        scriviValore(cntRisultato_[1], m.Interesse());
        scriviValore(cntRisultato_[0], m.Rivalutazione());
        scriviValore(cntRisultato_[3], m.IndiceMeseDecorrenza());
        // A substituted index is named by its own month, not by the month it stands in for.
        const auto nomeMese = [](const QDate& sostituto, int mese, int anno) {
            return gfMeseEAnno(sostituto.isValid() ? sostituto : QDate(anno, mese, 1));
        };
        tagIndiceDecorrenza_ = nomeMese(m.MeseSostitutoMinimo(), meseDecorrenza_, annoDecorrenza_);
        tagIndiceScadenza_ = nomeMese(m.MeseSostitutoMassimo(), meseScadenza_, annoScadenza_);
        scriviValore(cntRisultato_[4], m.IndiceMeseScadenza());
        scriviValore(cntRisultato_[5], m.CoefficienteDiRaccordo());
        scriviValore(cntRisultato_[6], m.CoefficienteDiRivalutazione());
        QString note;
        // The label is written before the marker is added to the stored month name. Reversing the
        // two steps would print "(*)" after "Indice di" instead of in front of it.
        if (m.MessaggioIndiceMinimo().isEmpty()) {
            lblRisultato_[3]->setText(QStringLiteral("Indice di ") + tagIndiceDecorrenza_);
            notaIndiceMinimo_.clear();
        } else {
            lblRisultato_[3]->setText(QStringLiteral("(*) Indice di ") + tagIndiceDecorrenza_);
            tagIndiceDecorrenza_ = QStringLiteral("(*) ") + tagIndiceDecorrenza_;
            notaIndiceMinimo_ = QStringLiteral("(*) ") + m.MessaggioIndiceMinimo();
            note = notaIndiceMinimo_;
        }
        if (m.MessaggioIndiceMassimo().isEmpty()) {
            lblRisultato_[4]->setText(QStringLiteral("Indice di ") + tagIndiceScadenza_);
            notaIndiceMassimo_.clear();
        } else {
            lblRisultato_[4]->setText(QStringLiteral("(**) Indice di ") + tagIndiceScadenza_);
            tagIndiceScadenza_ = QStringLiteral("(**) ") + tagIndiceScadenza_;
            notaIndiceMassimo_ = QStringLiteral("(**) ") + m.MessaggioIndiceMassimo();
            // The line break goes in only when the first note exists, so a lone second note does
            // not start with an empty line.
            if (!note.isEmpty())
                note += QLatin1Char('\n');
            note += notaIndiceMassimo_;
        }
        lblNote_->setText(note);
        frameDettaglio_->setVisible(true);
        break;
    }
    case kSchedaInteresseLegale:
    case kSchedaInteresseConvenzionale:
        scriviValore(cntRisultato_[0], m.Interesse());
        scriviValore(cntRisultato_[1], m.MaggiorDanno());
        scriviValore(cntRisultato_[2], m.CapitaleRivalutato());
        if (stato.gbIndiceNonPresente) {
            // The label names what is missing: an index month, or a year of the bonds' yields.
            const QString& manca = m.Risultato().maggiorDannoIncalcolabile;
            // When the engine does not name what is missing, the default wording of the print data
            // is used, so screen and print agree.
            lblNonMaggiorDanno_->setText(manca.isEmpty() ? DatiStampaCalcolo{}.dicitura : QStringLiteral("* ") + manca);
            lblNonMaggiorDanno_->setVisible(true);
        }
        break;
    default:
        // The engine gives the inverse rate as a fraction and the field shows a percentage: 0.05
        // appears as 5.
        scriviValore(cntRisultato_[7], m.TassoInteresseInverso() * 100.0);
        break;
    }
    mostraAvvertimenti(m.Risultato().avvisi);
    tblDettaglio_->mostra(m.rstInteresse(), stato.giDecimali, m.DuraraGiorniAnno());
}
