/*
 * Runs index calculations, one kind per tab, and shows, prints or exports the outcome. calcola
 * picks the method for the current tab; that method checks the fields, calls the engine and fills
 * a TabellaEsportazione, which is stored in risultati_ under the tab's index. Screen, print and
 * CSV all read that stored table through tabella(), so they agree with each other. Editing a tab's
 * data empties its slot, and changing tab shows the other slot. Failures travel back as text in
 * errore and end in rifiuta, which shows them.
 */
#include "ui/main/FormCalcoliIstat.h"

#include "comune/Helpers.h"
#include "comune/LetturaMese.h"
#include "comune/Presentatore.h"
#include "engine/BusinessRoulesManager.h"
#include "dati/FonteDatiArchivio.h"
#include "fieldctl/SelezioneAlClic.h"
#include "help/ArgomentiGuida.h"
#include "print/EsportazioneCsv.h"
#include "print/StampaTabellaEsportazione.h"
#include "print/TabelleCalcoliIstat.h"
#include "ui/main/Disegni.h"
#include "ui/tables/GuidaFinestra.h"
#include "ui/tables/StampaTabella.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString kTitolo = QStringLiteral("Calcoli ISTAT");
const QString kNessunoDaEsportare = QStringLiteral("Nessun risultato da esportare: eseguire prima il calcolo.");

QLineEdit* campo(const QString& nome, const QString& suggerimento, QWidget* genitore)
{
    auto* c = new QLineEdit(genitore);
    c->setObjectName(nome);
    c->setPlaceholderText(suggerimento);
    c->setMaximumWidth(160);
    QelTextBox::SelezioneAlClic::installa(c);
    return c;
}

QDate mese(const QLineEdit* c)
{
    return gfLeggiMese(c->text());
}

QDate giorno(const QString& testo)
{
    return gfNormalizzaData(testo.trimmed());
}

// A positive amount with at most two decimals, up to the engine's maximum.
bool importo(const QString& testo, Esatto& valore)
{
    // Takes plain digits or groups of three split by dots, then at most two decimals after a
    // comma: 1.234,56 and 1234,5 pass, 1.23 and 12,345 do not.
    static const QRegularExpression forma(QStringLiteral("^(\\d{1,3}(\\.\\d{3})+|\\d+)(,\\d{1,2})?$"));
    Esatto v;
    // The pattern lets 0,00 through, so the sign is tested as well. The pattern comes first
    // because it alone limits the decimals.
    if (!forma.match(testo.trimmed()).hasMatch() || !gfLeggiEsatto(testo.trimmed(), v) || sgn(v) <= 0
        || v > BusinessRoulesManager::importoMassimo())
        return false;
    // Written only after every test has passed; on failure the caller's value is left as it was.
    valore = v;
    return true;
}

// The reason a field cannot be read, for the message.
bool campoErrato(QString& errore, const QString& testo)
{
    // Returns false in every case, so a caller can set the message and fail in a single return
    // statement.
    errore = testo;
    return false;
}

}  // namespace

FormCalcoliIstat::FormCalcoliIstat(QWidget* parent, FonteDati* fonte) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCalcoliIstat"));
    setWindowTitle(kTitolo);
    gfTastoGuida(this, ContestiGuida::kCalcoliIstat);
    setWindowIcon(gfIconaProgramma());
    // Without a source the dialog creates one on the archive and owns it. A source passed in is
    // only pointed to and must outlive the dialog.
    if (!fonte) {
        fonteArchivio_ = std::make_unique<FonteDatiArchivio>();
        fonte = fonteArchivio_.get();
    }
    fonte_ = fonte;

    schede_ = new QTabWidget(this);
    schede_->setObjectName(QStringLiteral("tabCalcoliIstat"));
    // The order of the tabs is their index, which selects the slot in risultati_ and the case in
    // calcola. Moving a tab means changing the kScheda constants too.
    schede_->addTab(schedaTfr(), QStringLiteral("TFR"));
    schede_->addTab(schedaCanone(), QStringLiteral("Canone di locazione"));
    schede_->addTab(schedaAssegno(), QStringLiteral("Assegno di mantenimento"));
    schede_->addTab(schedaCoefficienti(), QStringLiteral("Coefficienti"));
    // Must follow the addTab calls, since sorvegliaDati finds each page by its index and watches
    // the fields that exist at that moment.
    for (int i = 0; i < schede_->count(); ++i)
        sorvegliaDati(i);

    lblRiepilogo_ = new QLabel(this);
    lblRiepilogo_->setObjectName(QStringLiteral("lblRiepilogo"));
    lblRiepilogo_->setWordWrap(true);
    lblRiepilogo_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    tblRisultati_ = new QTableWidget(this);
    tblRisultati_->setObjectName(QStringLiteral("tblRisultati"));
    tblRisultati_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblRisultati_->verticalHeader()->hide();
    tblRisultati_->setAlternatingRowColors(true);

    auto* pulsanti = new QDialogButtonBox(this);
    auto* cmdCalcola = pulsanti->addButton(QStringLiteral("&Calcola"), QDialogButtonBox::ActionRole);
    cmdCalcola->setObjectName(QStringLiteral("cmdCalcola"));
    // Enter in a field starts the calculation.
    cmdCalcola->setDefault(true);
    auto* cmdStampa = pulsanti->addButton(QStringLiteral("&Stampa"), QDialogButtonBox::ActionRole);
    cmdStampa->setObjectName(QStringLiteral("cmdStampa"));
    auto* cmdEsporta = pulsanti->addButton(QStringLiteral("&Esporta CSV..."), QDialogButtonBox::ActionRole);
    cmdEsporta->setObjectName(QStringLiteral("cmdEsportaCsv"));
    auto* cmdChiudi = pulsanti->addButton(QStringLiteral("C&hiudi"), QDialogButtonBox::RejectRole);
    cmdChiudi->setObjectName(QStringLiteral("cmdChiudi"));
    connect(cmdCalcola, &QPushButton::clicked, this, [this] { calcola(); });
    connect(cmdStampa, &QPushButton::clicked, this, [this] { stampa(); });
    connect(cmdEsporta, &QPushButton::clicked, this, [this] {
        // Checked before the file dialog opens, so the user is not asked for a name when there is
        // nothing to write. esportaCsv repeats the test for callers that come with a path of their
        // own.
        if (tabella().righe.isEmpty()) {
            rifiuta(kNessunoDaEsportare);
            return;
        }
        const QString cartella = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        const QString percorso = QFileDialog::getSaveFileName(this, QStringLiteral("Esporta CSV"),
                                                              cartella + QLatin1Char('/') + tabella().titolo + QStringLiteral(".csv"),
                                                              QStringLiteral("File CSV (*.csv)"));
        if (!percorso.isEmpty())
            esportaCsv(percorso);
    });
    connect(pulsanti, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Connected only now because adding the first tab already emits currentChanged, and
    // mostraRisultato needs the label and the table created above.
    connect(schede_, &QTabWidget::currentChanged, this, [this] { mostraRisultato(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(schede_);
    layout->addWidget(lblRiepilogo_);
    layout->addWidget(tblRisultati_, 1);
    layout->addWidget(pulsanti);
    resize(900, 640);
    // Filling the fields fires their change signals, which do nothing here because no tab has a
    // result yet.
    proponiMesi();
}

// Defined in this file, where FonteDatiArchivio is a complete type and can be deleted by its smart
// pointer.
FormCalcoliIstat::~FormCalcoliIstat() = default;

QWidget* FormCalcoliIstat::schedaTfr()
{
    auto* w = new QWidget(this);
    auto* f = new QFormLayout(w);
    cmbTipoTfr_ = new QComboBox(w);
    cmbTipoTfr_->setObjectName(QStringLiteral("cmbTipoTfr"));
    cmbTipoTfr_->addItems({QStringLiteral("Coefficiente del mese"), QStringLiteral("Coefficienti dell'anno"),
                           QStringLiteral("Rivalutazione del fondo")});
    txtMeseTfr_ = campo(QStringLiteral("txtMeseTfr"), QStringLiteral("mm/aaaa"), w);
    txtAnnoTfr_ = campo(QStringLiteral("txtAnnoTfr"), QStringLiteral("aaaa"), w);
    txtFondo_ = campo(QStringLiteral("txtFondo"), QStringLiteral("1.234,56"), w);
    txtAlTfr_ = campo(QStringLiteral("txtAlTfr"), QStringLiteral("gg/mm/aaaa"), w);
    // Four rows fix the limit of advances per calculation; calcolaTfr reads as many rows as the
    // table has.
    tblAnticipi_ = new QTableWidget(4, 2, w);
    tblAnticipi_->setObjectName(QStringLiteral("tblAnticipi"));
    tblAnticipi_->setHorizontalHeaderLabels({QStringLiteral("Data (gg/mm/aaaa)"), QStringLiteral("Importo")});
    tblAnticipi_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    tblAnticipi_->setMaximumHeight(130);
    f->addRow(QStringLiteral("Calcolo"), cmbTipoTfr_);
    f->addRow(QStringLiteral("Mese"), txtMeseTfr_);
    f->addRow(QStringLiteral("Anno"), txtAnnoTfr_);
    f->addRow(QStringLiteral("Fondo al 31/12 dell'anno precedente"), txtFondo_);
    f->addRow(QStringLiteral("Data di riferimento (cessazione o 31/12)"), txtAlTfr_);
    f->addRow(QStringLiteral("Anticipi pagati nell'anno"), tblAnticipi_);
    // Shows only the rows that the chosen calculation reads. The numbers are positions in
    // cmbTipoTfr_, and calcolaTfr branches on the same ones.
    const auto abilita = [this, f](int tipo) {
        f->setRowVisible(txtMeseTfr_, tipo == 0);
        f->setRowVisible(txtAnnoTfr_, tipo == 1);
        for (QWidget* c : {static_cast<QWidget*>(txtFondo_), static_cast<QWidget*>(txtAlTfr_), static_cast<QWidget*>(tblAnticipi_)})
            f->setRowVisible(c, tipo == 2);
    };
    connect(cmbTipoTfr_, &QComboBox::currentIndexChanged, this, abilita);
    // The combo already stands on its first entry when the signal is connected, so the first
    // arrangement has to be made by hand.
    abilita(0);
    return w;
}

QWidget* FormCalcoliIstat::schedaCanone()
{
    auto* w = new QWidget(this);
    auto* f = new QFormLayout(w);
    txtCanone_ = campo(QStringLiteral("txtCanone"), QStringLiteral("1.234,56"), w);
    txtMeseCanone_ = campo(QStringLiteral("txtMeseCanone"), QStringLiteral("mm/aaaa"), w);
    cmbQuotaCanone_ = new QComboBox(w);
    cmbQuotaCanone_->setObjectName(QStringLiteral("cmbQuotaCanone"));
    // calcolaCanone reads the choice by position, 0 for 75% and otherwise 100%, so the order must
    // not change.
    cmbQuotaCanone_->addItems({QStringLiteral("75%"), QStringLiteral("100%")});
    chkBiennale_ = new QCheckBox(QStringLiteral("Aggiornamento biennale"), w);
    chkBiennale_->setObjectName(QStringLiteral("chkBiennale"));
    txtRichiesta_ = campo(QStringLiteral("txtRichiesta"), QStringLiteral("gg/mm/aaaa"), w);
    f->addRow(QStringLiteral("Canone"), txtCanone_);
    f->addRow(QStringLiteral("Mese dell'aggiornamento"), txtMeseCanone_);
    f->addRow(QStringLiteral("Quota della variazione"), cmbQuotaCanone_);
    f->addRow(QString(), chkBiennale_);
    f->addRow(QStringLiteral("Data della richiesta (solo se tardiva)"), txtRichiesta_);
    return w;
}

QWidget* FormCalcoliIstat::schedaAssegno()
{
    auto* w = new QWidget(this);
    auto* f = new QFormLayout(w);
    txtImportoAssegno_ = campo(QStringLiteral("txtImportoAssegno"), QStringLiteral("1.234,56"), w);
    txtDalAssegno_ = campo(QStringLiteral("txtDalAssegno"), QStringLiteral("mm/aaaa"), w);
    txtAlAssegno_ = campo(QStringLiteral("txtAlAssegno"), QStringLiteral("mm/aaaa"), w);
    txtQuotaAssegno_ = campo(QStringLiteral("txtQuotaAssegno"), QStringLiteral("100"), w);
    txtQuotaAssegno_->setText(QStringLiteral("100"));
    f->addRow(QStringLiteral("Assegno mensile del provvedimento"), txtImportoAssegno_);
    f->addRow(QStringLiteral("Mese del provvedimento"), txtDalAssegno_);
    f->addRow(QStringLiteral("Fino al mese"), txtAlAssegno_);
    f->addRow(QStringLiteral("Quota della variazione (%)"), txtQuotaAssegno_);
    return w;
}

QWidget* FormCalcoliIstat::schedaCoefficienti()
{
    auto* w = new QWidget(this);
    auto* f = new QFormLayout(w);
    txtAlCoefficienti_ = campo(QStringLiteral("txtAlCoefficienti"), QStringLiteral("mm/aaaa"), w);
    chkAnnuali_ = new QCheckBox(QStringLiteral("Dalle medie annue"), w);
    chkAnnuali_->setObjectName(QStringLiteral("chkAnnuali"));
    txtDalCoefficienti_ = campo(QStringLiteral("txtDalCoefficienti"), QStringLiteral("mm/aaaa (vuoto: tutti)"), w);
    f->addRow(QStringLiteral("Rivalutare al mese"), txtAlCoefficienti_);
    f->addRow(QString(), chkAnnuali_);
    f->addRow(QStringLiteral("Dal mese"), txtDalCoefficienti_);
    // Annual coefficients take no starting month, so its row disappears while the box is ticked.
    // The text stays in the field and comes back with it.
    connect(chkAnnuali_, &QCheckBox::toggled, this, [f, this](bool annuali) { f->setRowVisible(txtDalCoefficienti_, !annuali); });
    return w;
}

void FormCalcoliIstat::proponiMesi()
{
    IndiciFoi indici(*fonte_);
    QDate primo, ultimo;
    QString errore;
    // If the limits cannot be read the fields stay empty and no message appears; the dialog still
    // opens.
    if (!indici.limiti(primo, ultimo, errore))
        return;
    // Written as mm/aaaa, the form the fields ask for: January 2026 becomes 01/2026.
    const QString m = ultimo.toString(QStringLiteral("MM/yyyy"));
    for (QLineEdit* c : {txtMeseTfr_, txtMeseCanone_, txtAlAssegno_, txtAlCoefficienti_})
        c->setText(m);
    txtAnnoTfr_->setText(QString::number(ultimo.year()));
}

bool FormCalcoliIstat::rifiuta(const QString& testo)
{
    // Shows the message and returns false, so callers can report and fail in one statement.
    gPresentatore().mostraMessaggio(kTitolo, testo, vbExclamation);
    return false;
}

// A result stands only for the data it was computed from: any change to the data of a tab
// takes its result off the screen, out of the print and out of the export.
void FormCalcoliIstat::sorvegliaDati(int scheda)
{
    QWidget* w = schede_->widget(scheda);
    const auto scarta = [this, scheda] {
        auto& risultato = risultati_[static_cast<size_t>(scheda)];
        // Nothing to discard. This also spares a redraw at every keystroke once the result has
        // gone.
        if (risultato.righe.isEmpty() && risultato.note.isEmpty())
            return;
        risultato = TabellaEsportazione();
        // A tab that is not on screen loses its result silently; the display belongs to the
        // current one.
        if (schede_->currentIndex() == scheda)
            mostraRisultato();
    };
    // The search goes through the whole page, so a field added to a tab is watched with no further
    // code, as long as it is one of the four widget kinds handled here.
    for (QLineEdit* c : w->findChildren<QLineEdit*>())
        connect(c, &QLineEdit::textChanged, this, scarta);
    for (QComboBox* c : w->findChildren<QComboBox*>())
        connect(c, &QComboBox::currentIndexChanged, this, scarta);
    for (QCheckBox* c : w->findChildren<QCheckBox*>())
        connect(c, &QCheckBox::toggled, this, scarta);
    // Cell editors exist only during editing, so the table's own signal stands in for them.
    for (QTableWidget* c : w->findChildren<QTableWidget*>())
        connect(c, &QTableWidget::itemChanged, this, scarta);
}

// A reference to the live slot, not a copy: its contents change with the next calculation or edit
// on that tab, and another call after a change of tab gives another slot.
const TabellaEsportazione& FormCalcoliIstat::tabella() const
{
    return risultati_[static_cast<size_t>(schede_->currentIndex())];
}

// The three kinds of calculation follow the combo's position. Fields are checked from top to
// bottom and the first bad one is reported; t is assigned only once the engine has succeeded.
bool FormCalcoliIstat::calcolaTfr(TabellaEsportazione& t, QString& errore)
{
    IndiciFoi indici(*fonte_);
    const int tipo = cmbTipoTfr_->currentIndex();
    if (tipo == 0) {
        const QDate m = mese(txtMeseTfr_);
        if (!m.isValid())
            return campoErrato(errore, QStringLiteral("Indicare il mese come mm/aaaa (es. 01/2026)."));
        CoefficienteTfr c;
        if (!gfCoefficienteTfr(indici, m, c, errore))
            return false;
        // One month is passed as a list of one, so a single coefficient and a whole year share the
        // same table builder.
        t = gfTabellaCoefficientiTfr(indici.fonte(), {c});
        return true;
    }
    if (tipo == 1) {
        bool ok = false;
        const int anno = txtAnnoTfr_->text().trimmed().toInt(&ok);
        QVector<CoefficienteTfr> tabella;
        // The year is tested by building its 1 January and having it normalised, so text that is a
        // number but gives no accepted date is refused as well.
        if (!ok || !gfNormalizzaData(QDate(anno, 1, 1)).isValid())
            return campoErrato(errore, QStringLiteral("Indicare l'anno con quattro cifre (es. 2026)."));
        if (!gfTabellaTfr(indici, anno, tabella, errore))
            return false;
        t = gfTabellaCoefficientiTfr(indici.fonte(), tabella);
        return true;
    }
    RichiestaTfr richiesta;
    if (!importo(txtFondo_->text(), richiesta.fondo))
        return campoErrato(errore, QStringLiteral("Indicare il fondo al 31/12 come importo maggiore di zero (es. 10.000,00)."));
    richiesta.al = giorno(txtAlTfr_->text());
    if (!richiesta.al.isValid())
        return campoErrato(errore, QStringLiteral("Indicare la data di riferimento come gg/mm/aaaa."));
    for (int r = 0; r < tblAnticipi_->rowCount(); ++r) {
        // A cell that was never filled has no item at all, so the pointer is tested before its
        // text is read.
        const QString data = tblAnticipi_->item(r, 0) ? tblAnticipi_->item(r, 0)->text().trimmed() : QString();
        const QString valore = tblAnticipi_->item(r, 1) ? tblAnticipi_->item(r, 1)->text().trimmed() : QString();
        // Wholly empty rows are skipped wherever they stand. A row with only a date or only an
        // amount goes on to the test below and is refused.
        if (data.isEmpty() && valore.isEmpty())
            continue;
        AnticipoTfr a;
        a.data = giorno(data);
        if (!a.data.isValid() || !importo(valore, a.importo))
            return campoErrato(errore, QStringLiteral("Anticipo alla riga %1 non valido: data gg/mm/aaaa e importo maggiore di zero.").arg(r + 1));
        richiesta.anticipi.push_back(a);
    }
    RisultatoTfr risultato;
    if (!gfRivalutaTfr(indici, richiesta, risultato, errore))
        return false;
    t = gfTabellaRivalutazioneTfr(indici.fonte(), richiesta, risultato);
    return true;
}

bool FormCalcoliIstat::calcolaCanone(TabellaEsportazione& t, QString& errore)
{
    RichiestaCanone richiesta;
    if (!importo(txtCanone_->text(), richiesta.canone))
        return campoErrato(errore, QStringLiteral("Indicare il canone come importo maggiore di zero (es. 1.000,00)."));
    richiesta.mese = mese(txtMeseCanone_);
    if (!richiesta.mese.isValid())
        return campoErrato(errore, QStringLiteral("Indicare il mese dell'aggiornamento come mm/aaaa."));
    // The share is an exact fraction, 3/4 or 1, so no binary rounding enters the calculation.
    richiesta.quota = cmbQuotaCanone_->currentIndex() == 0 ? gfFrazione(3, 4) : Esatto(1);
    richiesta.biennale = chkBiennale_->isChecked();
    // The request date is optional: left blank, the field of richiesta keeps its initial value.
    // Text that is present but is no date stops the calculation instead of being ignored.
    if (!txtRichiesta_->text().trimmed().isEmpty()) {
        richiesta.richiesta = giorno(txtRichiesta_->text());
        if (!richiesta.richiesta.isValid())
            return campoErrato(errore, QStringLiteral("Indicare la data della richiesta come gg/mm/aaaa, o lasciarla vuota."));
    }
    IndiciFoi indici(*fonte_);
    RisultatoCanone risultato;
    if (!gfAggiornaCanone(indici, richiesta, risultato, errore))
        return false;
    t = gfTabellaCanone(indici.fonte(), richiesta, risultato);
    return true;
}

bool FormCalcoliIstat::calcolaAssegno(TabellaEsportazione& t, QString& errore)
{
    RichiestaAssegno richiesta;
    if (!importo(txtImportoAssegno_->text(), richiesta.importo))
        return campoErrato(errore, QStringLiteral("Indicare l'assegno come importo maggiore di zero (es. 500,00)."));
    richiesta.dal = mese(txtDalAssegno_);
    richiesta.al = mese(txtAlAssegno_);
    if (!richiesta.dal.isValid() || !richiesta.al.isValid())
        return campoErrato(errore, QStringLiteral("Indicare il mese del provvedimento e il mese finale come mm/aaaa."));
    Esatto quota;
    // Above 0 and up to 100 inclusive. importo is not used here because it would apply the limits
    // meant for amounts of money.
    if (!gfLeggiEsatto(txtQuotaAssegno_->text().trimmed(), quota) || sgn(quota) <= 0 || quota > 100)
        return campoErrato(errore, QStringLiteral("Indicare la quota della variazione in percentuale, oltre 0 e fino a 100."));
    // From percentage to fraction: 75 becomes 75/100, the same scale calcolaCanone uses for its
    // share.
    richiesta.quota = quota / 100;
    IndiciFoi indici(*fonte_);
    RisultatoAssegno risultato;
    if (!gfAggiornaAssegno(indici, richiesta, risultato, errore))
        return false;
    t = gfTabellaAssegno(indici.fonte(), richiesta, risultato);
    return true;
}

bool FormCalcoliIstat::calcolaCoefficienti(TabellaEsportazione& t, QString& errore)
{
    const QDate al = mese(txtAlCoefficienti_);
    if (!al.isValid())
        return campoErrato(errore, QStringLiteral("Indicare il mese a cui rivalutare come mm/aaaa."));
    QDate dal;
    // The starting month is read only when it is in use, so bad text left in the hidden field
    // cannot block an annual calculation. Left empty, it goes to the engine as a null date.
    if (!chkAnnuali_->isChecked() && !txtDalCoefficienti_->text().trimmed().isEmpty()) {
        dal = mese(txtDalCoefficienti_);
        if (!dal.isValid())
            return campoErrato(errore, QStringLiteral("Indicare il mese iniziale come mm/aaaa, o lasciarlo vuoto."));
    }
    IndiciFoi indici(*fonte_);
    QVector<CoefficienteStorico> righe;
    const bool fatto = chkAnnuali_->isChecked() ? gfCoefficientiAnnuali(indici, al, righe, errore)
                                                : gfCoefficientiMensili(indici, dal, al, righe, errore);
    if (!fatto)
        return false;
    t = gfTabellaCoefficientiStorici(indici.fonte(), al, righe);
    return true;
}

bool FormCalcoliIstat::calcola()
{
    // The result is built in a local table, so a failed calculation leaves the stored one
    // untouched.
    TabellaEsportazione t;
    QString errore;
    bool fatto = false;
    switch (schede_->currentIndex()) {
    case kSchedaTfr: fatto = calcolaTfr(t, errore); break;
    case kSchedaCanone: fatto = calcolaCanone(t, errore); break;
    case kSchedaAssegno: fatto = calcolaAssegno(t, errore); break;
    default: fatto = calcolaCoefficienti(t, errore); break;
    }
    if (!fatto)
        return rifiuta(errore);
    // Stored before the redraw, because mostraRisultato reads the slot and not t.
    risultati_[static_cast<size_t>(schede_->currentIndex())] = std::move(t);
    mostraRisultato();
    return true;
}

// Also serves to wipe the screen: an empty slot gives an empty summary and a table with no rows or
// columns.
void FormCalcoliIstat::mostraRisultato()
{
    const TabellaEsportazione& t = tabella();
    QString riepilogo;
    // The label shows rich text, so names and values are escaped; a "<" in them would otherwise be
    // taken for markup.
    for (const auto& nota : t.note)
        riepilogo += QStringLiteral("<b>%1</b>: %2<br/>").arg(nota.first.toHtmlEscaped(), gfTestoCellaVideo(nota.second).toHtmlEscaped());
    lblRiepilogo_->setText(riepilogo);
    tblRisultati_->clear();
    // The columns must exist before the labels are set, since labels beyond the column count are
    // dropped.
    tblRisultati_->setColumnCount(static_cast<int>(t.intestazione.size()));
    tblRisultati_->setHorizontalHeaderLabels(t.intestazione);
    tblRisultati_->setRowCount(static_cast<int>(t.righe.size()));
    for (int r = 0; r < t.righe.size(); ++r)
        for (int c = 0; c < t.righe[r].size(); ++c) {
            const CellaEsportazione& cella = t.righe[r][c];
            auto* voce = new QTableWidgetItem(gfTestoCellaVideo(cella));
            // Text goes to the left and every other kind of cell to the right, so that figures
            // line up.
            voce->setTextAlignment(cella.tipo == CellaEsportazione::Tipo::Testo ? Qt::AlignLeft | Qt::AlignVCenter
                                                                                : Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the item and deletes it at the next clear.
            tblRisultati_->setItem(r, c, voce);
        }
    tblRisultati_->resizeColumnsToContents();
}

bool FormCalcoliIstat::stampa()
{
    const TabellaEsportazione& t = tabella();
    if (t.righe.isEmpty())
        return rifiuta(QStringLiteral("Nessun risultato da stampare: eseguire prima il calcolo."));
    QString errore;
    // The print data is filled first; if that fails the reason is shown and the print step is
    // never reached.
    if (!gfRiempiStampaTabella(t, errore))
        return rifiuta(errore);
    gfStampaTabella(this, QStringLiteral("Stampa ") + t.titolo, QStringLiteral("rptTabella.rpt"), t.titolo,
                    [&t](TabellaEsportazione& esportata) {
                        // Hands over the stored table itself, so an export made from the print
                        // step matches what is on screen.
                        esportata = t;
                        return true;
                    });
    return true;
}

// Writes to the given path without asking anything; choosing the file is left to the button's
// handler.
bool FormCalcoliIstat::esportaCsv(const QString& percorso)
{
    if (tabella().righe.isEmpty())
        return rifiuta(kNessunoDaEsportare);
    QString errore;
    if (!gfScriviCsv(tabella(), percorso, &errore))
        return rifiuta(errore);
    return true;
}
