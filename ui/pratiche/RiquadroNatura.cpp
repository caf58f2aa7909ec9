/*
 * Builds a group box in which the chosen nature decides which of two panels shows, and carries
 * those fields between the widgets and a Pratica. mostra fills the widgets from the record with
 * the box's own signals blocked, and leggi does the reverse, keeping only what belongs to the
 * chosen nature. Edits to the stored fields are announced through modificata. The run of monthly
 * credits takes another path: mostra and leggi do not touch its fields, and the button expands
 * them into movements that leave through aggiungiCrediti.
 */
#include "ui/pratiche/RiquadroNatura.h"

#include "comune/Helpers.h"
#include "comune/Messaggi.h"
#include "comune/Presentatore.h"
#include "engine/CreditiPeriodici.h"
#include "fieldctl/Qel_TextBox.h"
#include "ui/pratiche/CampiPratica.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

// The mask accepts digits only and keeps the slash in the text, which is what mese relies on to
// split month from year. It does not limit the month to 1-12; mese turns such a value into an
// invalid date.
QLineEdit* campoMese(QWidget* genitore, const QString& nome)
{
    auto* c = new QLineEdit(genitore);
    c->setObjectName(nome);
    c->setInputMask(QStringLiteral("99/9999"));
    c->setFixedWidth(80);
    return c;
}

// Gives the first day of the typed month: "03/2024" becomes 1 March 2024. An empty masked field
// still reads "/", so both parts convert to 0 and QDate(0, 0, 1) is invalid, as is a month 13.
// Callers get an invalid date, with no error shown here.
QDate mese(const QLineEdit* campo)
{
    const QStringList parti = campo->text().split(QLatin1Char('/'));
    return parti.size() == 2 ? QDate(parti[1].toInt(), parti[0].toInt(), 1) : QDate();
}

}  // namespace

RiquadroNatura::RiquadroNatura(QWidget* genitore) : QGroupBox(QStringLiteral("Natura"), genitore)
{
    setObjectName(QStringLiteral("grpNatura"));
    auto* colonna = new QVBoxLayout(this);
    auto* riga = new QHBoxLayout;
    riga->addWidget(new QLabel(QStringLiteral("Natura"), this));
    cmbNatura_ = new QComboBox(this);
    cmbNatura_->setObjectName(QStringLiteral("cmbNatura"));
    // Each entry carries its enum value as item data. natura and mostra look entries up by that
    // value, so the order of this list can change without touching them.
    for (NaturaPratica n : {NaturaPratica::Denaro, NaturaPratica::Lavoro, NaturaPratica::Valore})
        cmbNatura_->addItem(gfTestoNatura(n), static_cast<int>(n));
    riga->addWidget(cmbNatura_);
    riga->addStretch();
    colonna->addLayout(riga);

    // Labour credits: the option of public employees and the run of monthly credits.
    lavoro_ = new QWidget(this);
    lavoro_->setObjectName(QStringLiteral("pnlLavoro"));
    auto* l = new QGridLayout(lavoro_);
    l->setContentsMargins(0, 0, 0, 0);
    chkPubblico_ = new QCheckBox(QStringLiteral("Dipendente pubblico (crediti dopo il 31/12/1994: il maggiore tra rivalutazione "
                                                "e interessi)"),
                                 lavoro_);
    chkPubblico_->setObjectName(QStringLiteral("chkDipendentePubblico"));
    l->addWidget(chkPubblico_, 0, 0, 1, 8);
    txtDalMese_ = campoMese(lavoro_, QStringLiteral("txtDalMese"));
    txtAlMese_ = campoMese(lavoro_, QStringLiteral("txtAlMese"));
    txtImportoPeriodico_ = gfCampoImportoPratica(lavoro_, QStringLiteral("txtImportoPeriodico"));
    spnGiorno_ = new QSpinBox(lavoro_);
    spnGiorno_->setObjectName(QStringLiteral("spnGiornoScadenza"));
    spnGiorno_->setRange(1, 31);
    spnGiorno_->setValue(27);
    chkTredicesima_ = new QCheckBox(QStringLiteral("Tredicesima a dicembre"), lavoro_);
    chkTredicesima_->setObjectName(QStringLiteral("chkTredicesima"));
    txtDescrizionePeriodica_ = new QLineEdit(lavoro_);
    txtDescrizionePeriodica_->setObjectName(QStringLiteral("txtDescrizionePeriodica"));
    txtDescrizionePeriodica_->setPlaceholderText(QStringLiteral("Retribuzione"));
    txtDescrizionePeriodica_->setMaxLength(100);
    auto* cmdAggiungi = new QPushButton(QStringLiteral("Aggiungi crediti"), lavoro_);
    cmdAggiungi->setObjectName(QStringLiteral("cmdAggiungiPeriodici"));
    // Inside a dialog an auto-default button can be pressed by Enter; with this off, Enter in a
    // field does not add credits by accident.
    cmdAggiungi->setAutoDefault(false);
    l->addWidget(new QLabel(QStringLiteral("Crediti periodici: dal mese"), lavoro_), 1, 0);
    l->addWidget(txtDalMese_, 1, 1);
    l->addWidget(new QLabel(QStringLiteral("al mese"), lavoro_), 1, 2);
    l->addWidget(txtAlMese_, 1, 3);
    l->addWidget(new QLabel(QStringLiteral("giorno di scadenza"), lavoro_), 1, 4);
    l->addWidget(spnGiorno_, 1, 5);
    l->addWidget(chkTredicesima_, 1, 6);
    l->addWidget(new QLabel(QStringLiteral("importo"), lavoro_), 2, 0);
    l->addWidget(txtImportoPeriodico_, 2, 1, 1, 3);
    l->addWidget(new QLabel(QStringLiteral("descrizione"), lavoro_), 2, 4);
    l->addWidget(txtDescrizionePeriodica_, 2, 5, 1, 2);
    l->addWidget(cmdAggiungi, 2, 7);
    l->setColumnStretch(8, 1);
    colonna->addWidget(lavoro_);
    // The signal goes out only for a run that was expanded; on failure creditiPeriodici has
    // already shown the reason and the list is dropped.
    connect(cmdAggiungi, &QPushButton::clicked, this, [this] {
        QVector<MovimentoPratica> crediti;
        if (creditiPeriodici(crediti))
            emit aggiungiCrediti(crediti);
    });

    // A debt of value: the damage and its dates, the interest, the judgment.
    valore_ = new QWidget(this);
    valore_->setObjectName(QStringLiteral("pnlValore"));
    auto* v = new QGridLayout(valore_);
    v->setContentsMargins(0, 0, 0, 0);
    txtDanno_ = gfCampoImportoPratica(valore_, QStringLiteral("txtDanno"));
    txtValoriAl_ = gfCampoDataPratica(valore_, QStringLiteral("txtValoriAl"));
    txtDataFatto_ = gfCampoDataPratica(valore_, QStringLiteral("txtDataFatto"));
    cmbInteressi_ = new QComboBox(valore_);
    cmbInteressi_->setObjectName(QStringLiteral("cmbInteressiValore"));
    // Position matters here, unlike in the nature list: mostra and leggi take index 1 as monthly
    // and any other as annual.
    cmbInteressi_->addItem(QStringLiteral("Annuali (capitale rivalutato anno per anno)"));
    cmbInteressi_->addItem(QStringLiteral("Mensili (capitale rivalutato mese per mese)"));
    txtSentenza_ = gfCampoDataPratica(valore_, QStringLiteral("txtSentenza"));
    v->addWidget(new QLabel(QStringLiteral("Danno"), valore_), 0, 0);
    v->addWidget(txtDanno_, 0, 1);
    v->addWidget(new QLabel(QStringLiteral("Valori al"), valore_), 0, 2);
    v->addWidget(txtValoriAl_, 0, 3);
    v->addWidget(new QLabel(QStringLiteral("Data del fatto"), valore_), 0, 4);
    v->addWidget(txtDataFatto_, 0, 5);
    v->addWidget(new QLabel(QStringLiteral("Interessi"), valore_), 1, 0);
    v->addWidget(cmbInteressi_, 1, 1, 1, 3);
    v->addWidget(new QLabel(QStringLiteral("Sentenza al"), valore_), 1, 4);
    v->addWidget(txtSentenza_, 1, 5);
    v->setColumnStretch(6, 1);
    colonna->addWidget(valore_);

    // Connected only now because aggiornaVisibilita uses both panels, which did not exist while
    // the list was being filled. The panels are switched before modificata is emitted, so
    // listeners find the box already in its new state.
    connect(cmbNatura_, &QComboBox::currentIndexChanged, this, [this] {
        aggiornaVisibilita();
        emit modificata();
    });
    connect(chkPubblico_, &QCheckBox::toggled, this, &RiquadroNatura::modificata);
    connect(cmbInteressi_, &QComboBox::currentIndexChanged, this, &RiquadroNatura::modificata);
    // The fields of the monthly run are left out on purpose of this signal: they are input for the
    // button and leggi does not store them.
    for (Qel_TextBox* campo : {txtDanno_, txtValoriAl_, txtDataFatto_, txtSentenza_})
        connect(campo, &Qel_TextBox::valueChanged, this, &RiquadroNatura::modificata);
    // Adding the first entry selected it before the handler was connected, so the starting
    // visibility has to be set by hand.
    aggiornaVisibilita();
}

NaturaPratica RiquadroNatura::natura() const
{
    return static_cast<NaturaPratica>(cmbNatura_->currentData().toInt());
}

// For Denaro both panels are hidden. Hiding does not clear them, so what was typed comes back when
// the nature is chosen again.
void RiquadroNatura::aggiornaVisibilita()
{
    lavoro_->setVisible(natura() == NaturaPratica::Lavoro);
    valore_->setVisible(natura() == NaturaPratica::Valore);
}

void RiquadroNatura::mostra(const Pratica& p)
{
    // Blocks the signals of this box, not those of its children: the list's handler still runs and
    // switches the panels, but modificata goes nowhere, so loading a record does not count as an
    // edit.
    const QSignalBlocker blocco(this);
    cmbNatura_->setCurrentIndex(cmbNatura_->findData(static_cast<int>(p.natura)));
    chkPubblico_->setChecked(p.dipendentePubblico);
    // A damage of zero or less shows as an empty field rather than as "0"; leggi stores 0 for text
    // it cannot read.
    txtDanno_->setTesto(sgn(p.danno.importo) > 0 ? gfFormattaEsatto(p.danno.importo, 2, false) : QString());
    txtValoriAl_->setTesto(p.danno.valoriAl.isValid() ? gfFormattaData(p.danno.valoriAl) : QString());
    txtDataFatto_->setTesto(p.danno.dataFatto.isValid() ? gfFormattaData(p.danno.dataFatto) : QString());
    cmbInteressi_->setCurrentIndex(p.periodicita == PeriodicitaValore::Mensile ? 1 : 0);
    txtSentenza_->setTesto(p.sentenza.isValid() ? gfFormattaData(p.sentenza) : QString());
    aggiornaVisibilita();
}

// Overwrites the nature data of p and leaves its other members alone. The defaults come first, so
// a change of nature cannot leave old values behind: after typing a damage and then choosing
// Denaro, the hidden field still holds its text, but p gets an empty danno and an invalid
// sentenza.
void RiquadroNatura::leggi(Pratica& p) const
{
    p.natura = natura();
    // The box may still be ticked from an earlier choice of Lavoro, hence the test on the nature
    // as well.
    p.dipendentePubblico = p.natura == NaturaPratica::Lavoro && chkPubblico_->isChecked();
    p.danno = DannoPratica{};
    p.periodicita = PeriodicitaValore::Annuale;
    p.sentenza = QDate();
    if (p.natura != NaturaPratica::Valore)
        return;
    // An unreadable amount is stored as 0 and not reported here.
    if (!gfLeggiEsatto(txtDanno_->Testo(), p.danno.importo))
        p.danno.importo = 0;
    p.danno.valoriAl = gfNormalizzaData(txtValoriAl_->Testo());
    p.danno.dataFatto = gfNormalizzaData(txtDataFatto_->Testo());
    p.periodicita = cmbInteressi_->currentIndex() == 1 ? PeriodicitaValore::Mensile : PeriodicitaValore::Annuale;
    p.sentenza = gfNormalizzaData(txtSentenza_->Testo());
}

// Nothing is judged here: a missing month goes on as an invalid date and an unreadable amount as
// 0. gfEspandiCreditiPeriodici accepts or refuses the run, and its text in errore is what the user
// sees.
bool RiquadroNatura::creditiPeriodici(QVector<MovimentoPratica>& crediti)
{
    CreditiPeriodici c;
    c.dalMese = mese(txtDalMese_);
    c.alMese = mese(txtAlMese_);
    if (!gfLeggiEsatto(txtImportoPeriodico_->Testo(), c.importo))
        c.importo = 0;
    c.giorno = spnGiorno_->value();
    c.tredicesima = chkTredicesima_->isChecked();
    c.descrizione = txtDescrizionePeriodica_->text();
    QString errore;
    if (!gfEspandiCreditiPeriodici(c, crediti, errore)) {
        gfDisplayMessage(1002, 0, vbCritical, errore);
        return false;
    }
    return true;
}
