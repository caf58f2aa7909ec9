#include "Qel_TextBox.h"

#include "CampoTesto.h"
#include "CodiciTasto.h"
#include "LineEditBox.h"
#include "MappaTasti.h"
#include "TestoData.h"
#include "TestoNumerico.h"
#include "clsContrTastoDigit.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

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
        mostrato = m_soloMaiuscole ? valore.toUpper() : valore;
    } else {
        const QString numerico = valore.isEmpty() ? QStringLiteral("0") : valore;
        if (m_maschera == Numero) {
            const auto numero = TestoNumerico::leggiNumero(numerico);
            if (!numero)
                return false;
            mostrato = TestoNumerico::testoDecimale(*numero);
        } else {
            mostrato = m_validatore->FrmDigit(numerico);
        }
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
    const double valore = m_validatore->ValF(testo);
    return TestoNumerico::testoDecimale(m_maschera == Percentuale ? valore / 100 : valore);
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
    emit KeyPress(*carattere);
    int tastoPremuto = *carattere;
    if (!m_bloccato) {
        tastoPremuto = chiediAlValidatore(*carattere, clsContrTastoDigit::TastoPremuto);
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
    if (m_campo->text() != m_testoAlTastoGiu && m_cambiatoDaTasto)
        emit Change();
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

    if (m_selezioneInAttesa) {
        m_selezioneInAttesa = false;
    } else {
        const bool positivo = TestoNumerico::valoreIniziale(m_casella->text()) > 0;
        m_casella->setSelStart(positivo ? int(m_casella->text().size()) : 0);
    }
    chiediAlValidatore(m_validatore->TastoDigitato(), clsContrTastoDigit::FuocoPreso);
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
    }
    if (campoCheRiprendeIlFuoco != this)
        emit LostFocus();
}

void Qel_TextBox::riprendiFuoco()
{
    campoCheRiprendeIlFuoco = this;
    // Taking the focus inside its own focus-out would re-enter Qt's focus change.
    QTimer::singleShot(0, this, [this] {
        if (m_campo->isVisible() && m_campo->isEnabled())
            m_campo->setFocus(Qt::OtherFocusReason);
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
