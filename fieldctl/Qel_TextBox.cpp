#include "Qel_TextBox.h"

#include "CampoTesto.h"
#include "CodiciTasto.h"
#include "LineEditBox.h"
#include "MappaTasti.h"
#include "TestoData.h"
#include "TestoNumerico.h"
#include "clsContrTastoDigit.h"

#include <QApplication>

#include <cmath>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QToolTip>

using namespace QelTextBox;
namespace Tasto = QelTextBox::CodiciTasto;

namespace {

// The field that is taking the focus back after an invalid exit. The field the focus was
// passing to loses it again at once; checking that field then would only bounce the focus
// between the two, so its check is skipped.
QPointer<Qel_TextBox> campoCheRiprendeIlFuoco;

// A field whose rules would be bypassed by raw edits (pasting, dropping, composing).
bool conRegole(int maschera)
{
    return eNumerica(maschera) || eData(maschera)
           || (maschera >= Alfabetici && maschera <= CodiceFiscale);
}

// Focus changes that leave the field where it was inside its window.
bool soloFinestra(Qt::FocusReason motivo)
{
    return motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason;
}

// Entering a field from the keyboard: its content is selected, so typing replaces it.
bool daTastiera(Qt::FocusReason motivo)
{
    return motivo == Qt::TabFocusReason || motivo == Qt::BacktabFocusReason || motivo == Qt::ShortcutFocusReason;
}

// The keypad's decimal key is the decimal comma whatever the keyboard layout makes of it.
bool decimaleTastierino(const QKeyEvent &evento)
{
    return (evento.modifiers() & Qt::KeypadModifier)
           && (evento.key() == Qt::Key_Period || evento.key() == Qt::Key_Comma);
}

} // namespace

Qel_TextBox::Qel_TextBox(QWidget *parent)
    : QWidget(parent)
    , m_campo(new CampoTesto(this))
    , m_casella(std::make_unique<LineEditBox>(m_campo))
    , m_validatore(std::make_unique<clsContrTastoDigit>())
{
    m_campo->setObjectName(QStringLiteral("txtCampo"));
    auto *disposizione = new QHBoxLayout(this);
    disposizione->setContentsMargins(0, 0, 0, 0);
    disposizione->addWidget(m_campo);
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(m_campo);
    setAttribute(Qt::WA_InputMethodEnabled, false);

    m_casella->allBeep = [this] { beep(); };
    m_casella->allaRipresaFuoco = [this] { riprendiFuoco(); };
    connect(m_campo, &QLineEdit::textChanged, this, [this] {
        const QString valore = Testo();
        if (valore != m_ultimoValore) {
            m_ultimoValore = valore;
            emit valueChanged(valore);
        }
    });

    // With no mask yet only the raw value is kept.
    setTesto(QStringLiteral("0"));

    // The settings of a new field, each through its setter.
    setMascheraInput(Valuta);
    setMaxLunghezza(1);
    setMaxDecimale(0);
    setSoloMaiuscole(false);
    setTuttiObbligatori(false);
    setBloccato(false);
    setAbilitato(true);
    setTesto(QStringLiteral("0"));
}

Qel_TextBox::~Qel_TextBox()
{
    // The inner box goes first, while the field is whole: a focused box hears of losing the
    // focus as it dies, and must not reach rules that are already gone nor raise events to a
    // host that may be half destroyed.
    delete m_campo;
    m_campo = nullptr;
}

QLineEdit *Qel_TextBox::txtCampo() const
{
    return m_campo;
}

// ---- appearance and selection -----------------------------------------------------------

QColor Qel_TextBox::BackColor() const
{
    return m_campo->palette().color(QPalette::Base);
}

void Qel_TextBox::setBackColor(const QColor &colore)
{
    QPalette tavolozza = m_campo->palette();
    tavolozza.setColor(QPalette::Base, colore);
    m_campo->setPalette(tavolozza);
}

QColor Qel_TextBox::ForeColor() const
{
    return m_campo->palette().color(QPalette::Text);
}

void Qel_TextBox::setForeColor(const QColor &colore)
{
    QPalette tavolozza = m_campo->palette();
    tavolozza.setColor(QPalette::Text, colore);
    m_campo->setPalette(tavolozza);
}

QFont Qel_TextBox::Font() const
{
    return m_campo->font();
}

int Qel_TextBox::SelLength() const
{
    return m_casella->selLength();
}

void Qel_TextBox::setSelLength(int lunghezza)
{
    m_casella->setSelLength(lunghezza);
}

QString Qel_TextBox::SelText() const
{
    return m_casella->selText();
}

void Qel_TextBox::setSelText(const QString &testo)
{
    m_campo->insert(testo);
}

int Qel_TextBox::SelStart() const
{
    return m_casella->selStart();
}

void Qel_TextBox::setSelStart(int posizione)
{
    m_casella->setSelStart(posizione);
}

// ---- mask and sizes ---------------------------------------------------------------------

void Qel_TextBox::setMascheraInput(Scelta maschera)
{
    m_maschera = maschera;
    if (maschera == Data) {
        setMaxLunghezza(10);
        setMaxDecimale(0);
    } else if (maschera == CodiceFiscale) {
        m_tuttiObbligatori = true;
        m_soloMaiuscole = true;
    } else if (maschera == DataMeseAnno) {
        setMaxLunghezza(7);
        setMaxDecimale(0);
    }
    SvuotaCampo();
    Refresh();
}

void Qel_TextBox::setMaxLunghezza(int lunghezza)
{
    int n = lunghezza;
    if (m_maschera == DataMeseAnno)
        n = 7;
    else if (m_maschera == Data)
        n = 10;
    if (n > 20 && m_maschera < Alfabetici)
        n = 20;
    if (m_maschera == CodiceFiscale)
        n = 16;
    m_maxLunghezza = std::clamp(n, 0, 255);
    Refresh();
    ApplicaMaschera();
}

void Qel_TextBox::setMaxDecimale(int decimali)
{
    if (m_maschera == Data || m_maschera > Percentuale)
        decimali = 0;
    m_maxDecimale = std::clamp(decimali, 0, 9);
    Refresh();
}

void Qel_TextBox::ApplicaMaschera()
{
    SvuotaCampo();
    if (m_maschera == Data) {
        m_campo->setAlignment(Qt::AlignLeft);
        m_casella->setMaxLength(10);
    } else if (eTestuale(m_maschera)) {
        m_casella->setText(QString());
        m_campo->setAlignment(Qt::AlignLeft);
        m_casella->setMaxLength(m_maxLunghezza);
        const bool codiceFiscale = m_maschera == CodiceFiscale;
        m_validatore->setSoloMaiuscole(codiceFiscale || m_soloMaiuscole);
        m_validatore->setObbligatori(codiceFiscale || m_tuttiObbligatori);
    } else if (m_maschera == DataMeseAnno) {
        m_campo->setAlignment(Qt::AlignLeft);
        m_casella->setMaxLength(7);
    } else {
        m_campo->setAlignment(Qt::AlignRight);
        if (m_maxLunghezza > 0) {
            // Room for the digits, the grouping points of a grouped display and the comma.
            const bool raggruppato = m_maschera == Valuta || m_maschera == Percentuale;
            const int cifreIntere = m_maxLunghezza - m_maxDecimale;
            const int punti = raggruppato && cifreIntere > 1 ? (cifreIntere - 1) / 3 : 0;
            const int virgola = m_maxDecimale >= 1 ? 1 : 0;
            m_lunghezzaVisibile = m_maxLunghezza + punti + virgola;
            m_casella->setMaxLength(m_lunghezzaVisibile);
        }
    }
    m_validatore->setDecimali(m_maxDecimale);
    m_validatore->setTipoCampo(m_maschera);
}

void Qel_TextBox::SvuotaCampo()
{
    if (m_maschera == Data)
        m_casella->setText(QStringLiteral("  /  /    "));
    else if (eTestuale(m_maschera))
        m_casella->setText(QString());
    else if (m_maschera == DataMeseAnno)
        m_casella->setText(QStringLiteral("  /    "));
    else
        m_casella->setText(QStringLiteral("0"));
}

// ---- switches -----------------------------------------------------------------------------

void Qel_TextBox::setSoloMaiuscole(bool attivo)
{
    m_soloMaiuscole = attivo;
    // A text field follows at once; a fiscal code is always in capitals.
    if (eTestuale(m_maschera) && m_maschera != CodiceFiscale && m_validatore->TipoCampo() == m_maschera)
        m_validatore->setSoloMaiuscole(attivo);
    Refresh();
}

void Qel_TextBox::setTuttiObbligatori(bool attivo)
{
    m_tuttiObbligatori = attivo;
    if (eTestuale(m_maschera) && m_maschera != CodiceFiscale && m_validatore->TipoCampo() == m_maschera)
        m_validatore->setObbligatori(attivo);
    Refresh();
}

void Qel_TextBox::setBloccato(bool attivo)
{
    m_bloccato = attivo;
    Refresh();
    ApplicaStato();
}

void Qel_TextBox::setAbilitato(bool attivo)
{
    m_abilitato = attivo;
    Refresh();
    ApplicaStato();
}

void Qel_TextBox::ApplicaStato()
{
    m_campo->setEnabled(m_abilitato);
    m_campo->setReadOnly(m_bloccato);
}

void Qel_TextBox::Refresh()
{
    m_campo->update();
}

// ---- value --------------------------------------------------------------------------------

bool Qel_TextBox::setTesto(const QString &valore)
{
    m_validatore->setDecimali(m_maxDecimale);
    if (m_maschera == 0)
        return true;

    QString mostrato;
    if (m_maschera == Data || m_maschera == DataMeseAnno) {
        const auto data = TestoData::leggiData(valore);
        // Only an empty text may leave the field empty: a wrong date is not kept.
        static const QRegularExpression vuota(QStringLiteral("^[0 ]*/[0 ]*(/[0 ]*)?$"));
        if (!data && !valore.trimmed().isEmpty() && !vuota.match(valore).hasMatch())
            return false;
        if (m_maschera == Data)
            mostrato = data ? data->toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("  /  /    ");
        else
            mostrato = data ? data->toString(QStringLiteral("MM/yyyy")) : QStringLiteral("  /    ");
    } else if (m_maschera == Percentuale) {
        const auto numero = TestoNumerico::leggiNumero(valore);
        if (!numero)
            return false;
        mostrato = m_validatore->FrmDigit(TestoNumerico::testoDecimale(*numero * 100));
    } else if (eTestuale(m_maschera)) {
        mostrato = m_soloMaiuscole || m_maschera == CodiceFiscale ? valore.toUpper() : valore;
        if (m_maxLunghezza > 0 && mostrato.size() > m_maxLunghezza)
            return false;
        for (const QChar c : mostrato)
            if (!m_validatore->CarattereAmmesso(c.unicode()))
                return false;
        if (m_maschera == CodiceFiscale && !m_validatore->ValidaCodiceFiscale(mostrato))
            return false;
    } else {
        const QString numerico = valore.trimmed().isEmpty() ? QStringLiteral("0") : valore.trimmed();
        const auto cifre = TestoNumerico::leggiCifre(numerico);
        if (!cifre)
            return false;
        if (m_maschera == Numero)
            mostrato = TestoNumerico::testoEsatto(*cifre);
        else
            mostrato = m_validatore->FrmDigit(numerico);
    }
    m_casella->setText(mostrato);
    adattaSpazioSegno();
    Refresh();
    return true;
}

QString Qel_TextBox::Testo() const
{
    const QString testo = m_casella->text();
    if (m_maschera == 0)
        return QString();
    if (eData(m_maschera) || eTestuale(m_maschera))
        return testo;
    // From the digits themselves: a double would change an amount of 16 digits or more.
    const auto cifre = TestoNumerico::cifreMostrate(testo);
    if (!cifre)
        return QStringLiteral("0");
    return TestoNumerico::testoEsatto(*cifre, m_maschera == Percentuale ? 2 : 0);
}

double Qel_TextBox::valore() const
{
    if (!eNumerica(m_maschera))
        return 0;
    return TestoNumerico::leggiNumero(Testo()).value_or(0);
}

bool Qel_TextBox::setValore(double numero)
{
    if (!eNumerica(m_maschera) || !std::isfinite(numero))
        return false;
    return setTesto(TestoNumerico::testoDecimale(numero));
}

QDate Qel_TextBox::data() const
{
    if (!eData(m_maschera))
        return {};
    return TestoData::leggiData(m_casella->text()).value_or(QDate());
}

bool Qel_TextBox::setData(const QDate &giorno)
{
    if (!eData(m_maschera))
        return false;
    if (!giorno.isValid())
        return setTesto(QString());
    return setTesto(giorno.toString(m_maschera == Data ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("MM/yyyy")));
}

bool Qel_TextBox::isEmpty() const
{
    const QString testo = m_casella->text();
    if (eNumerica(m_maschera)) {
        const auto cifre = TestoNumerico::cifreMostrate(testo);
        return !cifre || TestoNumerico::testoEsatto(*cifre) == QStringLiteral("0");
    }
    if (eData(m_maschera))
        return !testo.contains(QRegularExpression(QStringLiteral("\\d")));
    return testo.isEmpty();
}

bool Qel_TextBox::isValid() const
{
    const QString testo = m_casella->text();
    if (eNumerica(m_maschera))
        return TestoNumerico::cifreMostrate(testo).has_value() || isEmpty();
    if (eData(m_maschera))
        return m_validatore->ValidaData(testo);
    if (m_maschera == CodiceFiscale && !m_validatore->ValidaCodiceFiscale(testo))
        return false;
    const bool obbligatori = m_maschera == CodiceFiscale || m_tuttiObbligatori;
    return !(obbligatori && !testo.isEmpty() && testo.size() != m_casella->maxLength());
}

// ---- keys ---------------------------------------------------------------------------------

bool Qel_TextBox::regoleAttive() const
{
    return conRegole(m_maschera);
}

// One event through the rules. A rule that cannot work on the text resets the field; on key
// down the step is then taken once more on the empty field.
int Qel_TextBox::chiediAlValidatore(int tasto, int evento)
{
    const int tentativi = evento == clsContrTastoDigit::TastoGiu ? 2 : 1;
    for (int i = 0; i < tentativi; ++i) {
        m_validatore->setTastoDigitato(tasto);
        m_validatore->setTipoEvento(evento);
        if (m_validatore->ControlloCampi())
            return m_validatore->TastoDigitato();
        SvuotaCampo();
    }
    return 0;
}

void Qel_TextBox::tastoPremuto(QKeyEvent *evento)
{
    gestisciTasto(evento);
    adattaSpazioSegno();
}

// A number has room for a minus sign exactly while it shows one: a sign that goes away by
// any key (not only "-") gives its place back, so the integer part never gains a digit.
void Qel_TextBox::adattaSpazioSegno()
{
    if (!eNumerica(m_maschera) || m_lunghezzaVisibile <= 0)
        return;
    const bool negativo = m_casella->text().startsWith(u'-');
    m_casella->setMaxLength(m_lunghezzaVisibile + (negativo ? 1 : 0));
}

void Qel_TextBox::gestisciTasto(QKeyEvent *evento)
{
    const int codiceTasto = MappaTasti::codiceVirtuale(*evento);
    const int shift = MappaTasti::statoShift(*evento);

    // Key down.
    m_cambiatoDaTasto = false;
    emit KeyDown(codiceTasto, shift);
    if (codiceTasto == Tasto::Invio) {
        evento->accept();
        m_campo->campoSuccessivo();
        return;
    }
    int tastoGiu = codiceTasto;
    if (!m_bloccato) {
        m_testoAlTastoGiu = m_casella->text();
        tastoGiu = chiediAlValidatore(codiceTasto, clsContrTastoDigit::TastoGiu);
        if (codiceTasto == Tasto::Canc)
            m_cambiatoDaTasto = true;
    }

    // Copying and selecting all leave the text alone: no character to check.
    const auto carattere = MappaTasti::codiceCarattere(*evento);
    if (!carattere || evento->matches(QKeySequence::Copy) || evento->matches(QKeySequence::SelectAll)) {
        if (tastoGiu == 0)
            evento->accept();
        else
            passaAllaCasella(evento);
        return;
    }

    // Key press.
    m_cambiatoDaTasto = false;
    const int digitato = eNumerica(m_maschera) && decimaleTastierino(*evento) ? int(Tasto::CarVirgola) : *carattere;
    emit KeyPress(digitato);
    int tastoPremuto = digitato;
    if (!m_bloccato) {
        tastoPremuto = chiediAlValidatore(digitato, clsContrTastoDigit::TastoPremuto);
        m_cambiatoDaTasto = true;
    }
    if (tastoPremuto == 0) {
        evento->accept();
    } else if (tastoPremuto == *carattere) {
        passaAllaCasella(evento);
    } else {
        const char32_t sostituito = char32_t(tastoPremuto);
        QKeyEvent sostituto(QEvent::KeyPress, evento->key(), evento->modifiers(),
                            QString::fromUcs4(&sostituito, 1));
        passaAllaCasella(&sostituto);
        evento->setAccepted(sostituto.isAccepted());
    }
}

void Qel_TextBox::passaAllaCasella(QKeyEvent *evento)
{
    // Clipboard and history edits would put text in the box that no rule has seen.
    if (regoleAttive() && !m_bloccato
        && (evento->matches(QKeySequence::Paste) || evento->matches(QKeySequence::Cut)
            || evento->matches(QKeySequence::Undo) || evento->matches(QKeySequence::Redo))) {
        evento->accept();
        beep();
        return;
    }
    m_campo->applicaTasto(evento);
}

void Qel_TextBox::tastoRilasciato(QKeyEvent *evento)
{
    const int codiceTasto = MappaTasti::codiceVirtuale(*evento);
    // One Change per key that changed the text: the release of a key whose press went to a
    // shortcut (F9 runs the calculation) would otherwise report the last digit again and
    // make the host throw away what the shortcut just did.
    if (m_campo->text() != m_testoAlTastoGiu && m_cambiatoDaTasto) {
        m_cambiatoDaTasto = false;
        emit Change();
    }
    emit KeyUp(codiceTasto, MappaTasti::statoShift(*evento));
}

// ---- focus --------------------------------------------------------------------------------

void Qel_TextBox::SetFocusSeleziona()
{
    // A field that already has the focus gets no focus event to consume the flag.
    m_selezioneInAttesa = !m_campo->hasFocus();
    m_casella->setSelStart(0);
    m_casella->setSelLength(int(m_casella->text().size()));
    m_campo->setFocus(Qt::OtherFocusReason);
}

void Qel_TextBox::fuocoPreso(Qt::FocusReason motivo)
{
    // Coming back to the window (or closing a popup) is not entering the field again.
    if (soloFinestra(motivo) && m_haIlFuoco)
        return;
    m_haIlFuoco = true;
    // A key released here after Enter in the previous field must not count as typing.
    m_cambiatoDaTasto = false;
    m_testoAlTastoGiu = m_casella->text();

    // A number or a date entered by a click is selected too: typing after a click must give
    // the value typed, not digits mixed into the old one.
    const bool colMouse = motivo == Qt::MouseFocusReason && (eNumerica(m_maschera) || eData(m_maschera));
    const bool selezionaTutto = m_selezioneInAttesa || ((daTastiera(motivo) || colMouse) && !m_bloccato);
    if (m_selezioneInAttesa) {
        m_selezioneInAttesa = false;
    } else if (!selezionaTutto) {
        // A text goes on where it ends; a number or a date by its leading number.
        const bool allaFine = eTestuale(m_maschera) || TestoNumerico::valoreIniziale(m_casella->text()) > 0;
        m_casella->setSelStart(allaFine ? int(m_casella->text().size()) : 0);
    }
    chiediAlValidatore(m_validatore->TastoDigitato(), clsContrTastoDigit::FuocoPreso);
    // After the rules, which may have rewritten an empty text and dropped the selection.
    if (selezionaTutto && m_casella->selLength() != m_casella->text().size()) {
        m_casella->setSelStart(0);
        m_casella->setSelLength(int(m_casella->text().size()));
    }
    emit GotFocus();
}

void Qel_TextBox::fuocoPerso(Qt::FocusReason motivo)
{
    if (soloFinestra(motivo))
        return;
    m_haIlFuoco = false;
    const bool altroCampoRiprende = campoCheRiprendeIlFuoco && campoCheRiprendeIlFuoco != this;
    if (!altroCampoRiprende && m_casella->maxLength() != 0) {
        m_validatore->setTipoEvento(clsContrTastoDigit::FuocoPerso);
        if (!m_validatore->ControlloCampi())
            SvuotaCampo();
        m_motivoRifiuto = m_validatore->MotivoRifiuto();
        if (!m_motivoRifiuto.isEmpty())
            emit Rifiuto(m_motivoRifiuto);
    }
    if (campoCheRiprendeIlFuoco != this) {
        emit LostFocus();
        // Not for a field the focus only passed through while another took it back.
        if (!altroCampoRiprende)
            emit editingFinished();
    }
}

void Qel_TextBox::riprendiFuoco()
{
    campoCheRiprendeIlFuoco = this;
    // Taking the focus inside its own focus-out would re-enter Qt's focus change.
    QTimer::singleShot(0, this, [this] {
        if (m_campo->isVisible() && m_campo->isEnabled()) {
            // A wrong date comes back selected: typing replaces it, an arrow key goes to the
            // digit to correct. A text goes on where it ends.
            if (eData(m_maschera))
                SetFocusSeleziona();
            else
                m_campo->setFocus(Qt::OtherFocusReason);
            // After the focus change, which would hide it at once.
            if (!m_motivoRifiuto.isEmpty())
                QToolTip::showText(m_campo->mapToGlobal(QPoint(0, m_campo->height())), m_motivoRifiuto, m_campo);
        }
        if (campoCheRiprendeIlFuoco == this)
            campoCheRiprendeIlFuoco = nullptr;
    });
}

void Qel_TextBox::beep()
{
    QApplication::beep();
    emit Beep();
}

void Qel_TextBox::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    if (!m_mostrato) {
        m_mostrato = true;
        m_validatore->setTxtTextBox(m_casella.get());
        ApplicaStato();
    }
}
