/*
 * Runs the dialog in which case files are listed, edited, calculated, printed and exported.
 * mostraPratica writes a Pratica into the controls and praticaDaiCampi reads one back; salva and
 * calcola both start from that reading, after the grid has committed its open cell. Edits reach
 * segnaModificata, which marks the case as changed and drops the figures. A successful calcola
 * keeps the case it used and its result, and the print and the CSV work from that pair, not from
 * the controls. Opening, duplicating and closing first go through lasciaPratica, which may save or
 * call the step off.
 */
#include "ui/pratiche/FormPratiche.h"

#include "comune/Helpers.h"
#include "comune/Messaggi.h"
#include "comune/Presentatore.h"
#include "dati/ArchivioPratiche.h"
#include "fieldctl/Qel_TextBox.h"
#include "help/ArgomentiGuida.h"
#include "print/ChiusuraReport.h"
#include "print/EsportazioneCsv.h"
#include "print/FormStampa.h"
#include "print/StampaPratica.h"
#include "print/TabellaPratica.h"
#include "records/CacheTassoInteresse.h"
#include "records/TipiTassoPratica.h"
#include "ui/controls/AdattaSchermo.h"
#include "ui/pratiche/CampiPratica.h"
#include "ui/pratiche/GrigliaMovimenti.h"
#include "ui/pratiche/RiquadroNatura.h"
#include "ui/tables/GuidaFinestra.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Item data of the rate list: the SceltaTassoPratica of an entry, read instead of its position
// because the number of archive entries varies.
constexpr int kRuoloScelta = Qt::UserRole;
// Id of the archive rate type; the entries of other choices carry 0.
constexpr int kRuoloTipo = Qt::UserRole + 1;
constexpr int kDecimali = 2;

// In the order of the money-debt figures. mostraRisultato renames the first four for the other
// natures, so positions 4 and 5 must mean the same for all of them.
const char* const kTotali[6] = {"Capitale residuo", "Interessi maturati", "Interessi pagati", "Interessi residui",
                                "Totale dovuto", "Eccedenza"};

// Inside a QDialog a push button is autoDefault unless told otherwise, and Enter pressed in a
// field could then trigger it.
QPushButton* pulsante(const QString& testo, const QString& nome, QWidget* genitore)
{
    auto* b = new QPushButton(testo, genitore);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

FormPratiche::FormPratiche(QWidget* genitore) : QDialog(genitore)
{
    setObjectName(QStringLiteral("FormPratiche"));
    setWindowTitle(QStringLiteral("Pratiche"));
    gfTastoGuida(this, ContestiGuida::kPratiche);
    // Cancelling the Qt dialog gives an empty path, which esportaCsv takes as a cancelled export.
    chiediFileCsv = [](QWidget* w) {
        return QFileDialog::getSaveFileName(w, QStringLiteral("Esporta il dettaglio in CSV"), QString(),
                                            QStringLiteral("File CSV (*.csv)"));
    };
    // The order matters. caricaTassi fires the rate list's signal and so reaches pulisciRisultato,
    // which needs the labels and buttons built by costruisci; nuova then sets the rate from a
    // filled list and clears the changed mark left by the loading.
    costruisci();
    caricaTassi();
    caricaElenco();
    nuova();
    gfDimensionaNelloSchermo(this, QSize(1180, 760));
}

FormPratiche::~FormPratiche() = default;

void FormPratiche::costruisci()
{
    auto* principale = new QHBoxLayout(this);
    auto* divisore = new QSplitter;
    gfAreaScorrevole(divisore, principale);

    // The saved case files.
    auto* sinistra = new QWidget(divisore);
    auto* colonnaElenco = new QVBoxLayout(sinistra);
    colonnaElenco->setContentsMargins(0, 0, 0, 0);
    colonnaElenco->addWidget(new QLabel(QStringLiteral("Pratiche salvate"), sinistra));
    lstPratiche_ = new QListWidget(sinistra);
    lstPratiche_->setObjectName(QStringLiteral("lstPratiche"));
    colonnaElenco->addWidget(lstPratiche_, 1);
    auto* comandiElenco = new QGridLayout;
    auto* cmdNuova = pulsante(QStringLiteral("Nuova"), QStringLiteral("cmdNuova"), sinistra);
    auto* cmdApri = pulsante(QStringLiteral("Apri"), QStringLiteral("cmdApri"), sinistra);
    auto* cmdDuplica = pulsante(QStringLiteral("Duplica"), QStringLiteral("cmdDuplica"), sinistra);
    auto* cmdElimina = pulsante(QStringLiteral("Elimina"), QStringLiteral("cmdElimina"), sinistra);
    comandiElenco->addWidget(cmdNuova, 0, 0);
    comandiElenco->addWidget(cmdApri, 0, 1);
    comandiElenco->addWidget(cmdDuplica, 1, 0);
    comandiElenco->addWidget(cmdElimina, 1, 1);
    colonnaElenco->addLayout(comandiElenco);
    // nuova() itself does not ask, so the question about unsaved changes is put here.
    connect(cmdNuova, &QPushButton::clicked, this, [this] {
        if (lasciaPratica())
            nuova();
    });
    connect(cmdApri, &QPushButton::clicked, this, [this] { apri(lstPratiche_->currentRow()); });
    connect(lstPratiche_, &QListWidget::itemDoubleClicked, this, [this] { apri(lstPratiche_->currentRow()); });
    connect(cmdDuplica, &QPushButton::clicked, this, &FormPratiche::duplica);
    connect(cmdElimina, &QPushButton::clicked, this, &FormPratiche::elimina);

    // The open case file.
    auto* destra = new QWidget(divisore);
    auto* colonna = new QVBoxLayout(destra);
    colonna->setContentsMargins(0, 0, 0, 0);
    auto* dati = new QFormLayout;
    txtNome_ = new QLineEdit(destra);
    txtNome_->setObjectName(QStringLiteral("txtNome"));
    txtNome_->setMaxLength(100);
    txtNote_ = new QPlainTextEdit(destra);
    txtNote_->setObjectName(QStringLiteral("txtNote"));
    txtNote_->setFixedHeight(48);
    dati->addRow(QStringLiteral("Nome"), txtNome_);
    dati->addRow(QStringLiteral("Note"), txtNote_);
    colonna->addLayout(dati);
    // What the case file claims comes first: it decides which fields follow.
    natura_ = new RiquadroNatura(destra);
    colonna->addWidget(natura_);
    connect(natura_, &RiquadroNatura::modificata, this, &FormPratiche::segnaModificata);
    // The open cell is committed first because movimenti() reads the stored cells, not the editor.
    // imposta() emits no signal, so the change is marked by hand. griglia_ is created further
    // down; the lambda reads the member when it runs.
    connect(natura_, &RiquadroNatura::aggiungiCrediti, this, [this](const QVector<MovimentoPratica>& crediti) {
        griglia_->confermaModifica();
        griglia_->imposta(griglia_->movimenti() + crediti);
        segnaModificata();
    });

    auto* riquadroMovimenti = new QGroupBox(QStringLiteral("Movimenti"), destra);
    auto* colonnaMovimenti = new QVBoxLayout(riquadroMovimenti);
    griglia_ = new GrigliaMovimenti(riquadroMovimenti);
    colonnaMovimenti->addWidget(griglia_);
    auto* comandiMovimenti = new QHBoxLayout;
    auto* cmdCredito = pulsante(QStringLiteral("Aggiungi credito"), QStringLiteral("cmdAggiungiCredito"), riquadroMovimenti);
    auto* cmdAcconto = pulsante(QStringLiteral("Aggiungi acconto"), QStringLiteral("cmdAggiungiAcconto"), riquadroMovimenti);
    auto* cmdTogli = pulsante(QStringLiteral("Elimina movimento"), QStringLiteral("cmdEliminaMovimento"), riquadroMovimenti);
    comandiMovimenti->addWidget(cmdCredito);
    comandiMovimenti->addWidget(cmdAcconto);
    comandiMovimenti->addWidget(cmdTogli);
    comandiMovimenti->addStretch();
    colonnaMovimenti->addLayout(comandiMovimenti);
    colonna->addWidget(riquadroMovimenti, 2);
    connect(cmdCredito, &QPushButton::clicked, this, [this] { griglia_->aggiungi(TipoMovimento::Credito); });
    connect(cmdAcconto, &QPushButton::clicked, this, [this] { griglia_->aggiungi(TipoMovimento::Acconto); });
    connect(cmdTogli, &QPushButton::clicked, griglia_, &GrigliaMovimenti::eliminaSelezionato);
    connect(griglia_, &GrigliaMovimenti::modificata, this, &FormPratiche::segnaModificata);

    auto* riquadroOpzioni = new QGroupBox(QStringLiteral("Opzioni"), destra);
    auto* opzioni = new QGridLayout(riquadroOpzioni);
    cmbTasso_ = new QComboBox(riquadroOpzioni);
    cmbTasso_->setObjectName(QStringLiteral("cmbTasso"));
    txtTassoFisso_ = new Qel_TextBox(riquadroOpzioni);
    txtTassoFisso_->setObjectName(QStringLiteral("txtTassoFisso"));
    txtTassoFisso_->setMascheraInput(QelTextBox::Valuta);
    txtTassoFisso_->setMaxDecimale(4);
    txtTassoFisso_->setMaxLunghezza(7);
    txtTassoFisso_->setFixedWidth(90);
    txtDomanda_ = gfCampoDataPratica(riquadroOpzioni, QStringLiteral("txtDomandaGiudiziale"));
    cmbImputazione_ = new QComboBox(riquadroOpzioni);
    cmbImputazione_->setObjectName(QStringLiteral("cmbImputazione"));
    // The order fixes the index: 0 is interest first, 1 is capital first. mostraPratica and
    // praticaDaiCampi rely on it.
    cmbImputazione_->addItem(gfTestoImputazione(ImputazionePagamenti::InteressiPrima));
    cmbImputazione_->addItem(gfTestoImputazione(ImputazionePagamenti::CapitalePrima));
    txtAl_ = gfCampoDataPratica(riquadroOpzioni, QStringLiteral("txtCalcoloAl"));
    chkBisestili_ = new QCheckBox(QStringLiteral("Anni bisestili di 366 giorni"), riquadroOpzioni);
    chkBisestili_->setObjectName(QStringLiteral("chkBisestili366"));
    opzioni->addWidget(new QLabel(QStringLiteral("Tasso"), riquadroOpzioni), 0, 0);
    opzioni->addWidget(cmbTasso_, 0, 1, 1, 3);
    opzioni->addWidget(new QLabel(QStringLiteral("Tasso fisso %"), riquadroOpzioni), 0, 4);
    opzioni->addWidget(txtTassoFisso_, 0, 5);
    opzioni->addWidget(new QLabel(QStringLiteral("Domanda giudiziale"), riquadroOpzioni), 1, 0);
    opzioni->addWidget(txtDomanda_, 1, 1);
    opzioni->addWidget(new QLabel(QStringLiteral("Imputazione"), riquadroOpzioni), 1, 2);
    opzioni->addWidget(cmbImputazione_, 1, 3);
    opzioni->addWidget(new QLabel(QStringLiteral("Calcolo al"), riquadroOpzioni), 1, 4);
    opzioni->addWidget(txtAl_, 1, 5);
    opzioni->addWidget(chkBisestili_, 2, 1, 1, 3);
    opzioni->setColumnStretch(3, 1);
    colonna->addWidget(riquadroOpzioni);
    // The fixed rate can be typed only while the Fisso entry is chosen. The test uses the item
    // data, since that entry comes after a varying number of archive types.
    connect(cmbTasso_, &QComboBox::currentIndexChanged, this, [this] {
        txtTassoFisso_->setAbilitato(static_cast<SceltaTassoPratica>(cmbTasso_->currentData(kRuoloScelta).toInt())
                                     == SceltaTassoPratica::Fisso);
        segnaModificata();
    });
    // Connected after the two addItem calls: the first item added becomes current and signals it,
    // and segnaModificata would then use result labels and buttons that do not exist yet.
    connect(cmbImputazione_, &QComboBox::currentIndexChanged, this, &FormPratiche::segnaModificata);
    connect(chkBisestili_, &QCheckBox::toggled, this, &FormPratiche::segnaModificata);
    connect(txtNome_, &QLineEdit::textEdited, this, &FormPratiche::segnaModificata);
    connect(txtNote_, &QPlainTextEdit::textChanged, this, &FormPratiche::segnaModificata);
    for (Qel_TextBox* campo : {txtTassoFisso_, txtDomanda_, txtAl_})
        connect(campo, &Qel_TextBox::valueChanged, this, &FormPratiche::segnaModificata);

    auto* comandi = new QHBoxLayout;
    auto* cmdSalva = pulsante(QStringLiteral("Salva"), QStringLiteral("cmdSalva"), destra);
    auto* cmdCalcola = pulsante(QStringLiteral("Calcola"), QStringLiteral("cmdCalcola"), destra);
    cmdStampa_ = pulsante(QStringLiteral("Stampa"), QStringLiteral("cmdStampa"), destra);
    cmdCsv_ = pulsante(QStringLiteral("Esporta CSV"), QStringLiteral("cmdEsportaCsv"), destra);
    auto* cmdChiudi = pulsante(QStringLiteral("Chiudi"), QStringLiteral("cmdChiudi"), destra);
    for (QPushButton* b : {cmdSalva, cmdCalcola, cmdStampa_, cmdCsv_})
        comandi->addWidget(b);
    comandi->addStretch();
    comandi->addWidget(cmdChiudi);
    colonna->addLayout(comandi);
    connect(cmdSalva, &QPushButton::clicked, this, &FormPratiche::salva);
    connect(cmdCalcola, &QPushButton::clicked, this, &FormPratiche::calcola);
    connect(cmdStampa_, &QPushButton::clicked, this, &FormPratiche::stampa);
    connect(cmdCsv_, &QPushButton::clicked, this, &FormPratiche::esportaCsv);
    // close() passes through closeEvent, where unsaved changes are asked about.
    connect(cmdChiudi, &QPushButton::clicked, this, &QDialog::close);

    auto* riquadroRisultati = new QGroupBox(QStringLiteral("Risultati"), destra);
    auto* risultati = new QVBoxLayout(riquadroRisultati);
    auto* totali = new QGridLayout;
    // Three name and figure pairs per row. For i = 4 the row is 4 / 3 = 1 and the columns are (4 %
    // 3) * 2 = 2 for the name and 3 for the figure.
    for (int i = 0; i < 6; ++i) {
        lblNomiTotali_[i] = new QLabel(QString::fromUtf8(kTotali[i]), riquadroRisultati);
        totali->addWidget(lblNomiTotali_[i], i / 3, (i % 3) * 2);
        lblTotali_[i] = new QLabel(riquadroRisultati);
        lblTotali_[i]->setObjectName(QStringLiteral("lblTotale%1").arg(i));
        lblTotali_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lblTotali_[i]->setMinimumWidth(120);
        lblTotali_[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        totali->addWidget(lblTotali_[i], i / 3, (i % 3) * 2 + 1);
    }
    // A second pointer to the fifth figure, the total due, which stays at index 4 for every
    // nature.
    lblTotale_ = lblTotali_[4];
    QFont grassetto = lblTotale_->font();
    grassetto.setBold(true);
    lblTotale_->setFont(grassetto);
    risultati->addLayout(totali);
    lblAvvisi_ = new QLabel(riquadroRisultati);
    lblAvvisi_->setObjectName(QStringLiteral("lblAvvisi"));
    lblAvvisi_->setWordWrap(true);
    lblAvvisi_->setStyleSheet(QStringLiteral("color: #8b0000;"));
    risultati->addWidget(lblAvvisi_);
    tblDettaglio_ = new QTableWidget(riquadroRisultati);
    tblDettaglio_->setObjectName(QStringLiteral("tblDettaglio"));
    tblDettaglio_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblDettaglio_->verticalHeader()->setVisible(false);
    risultati->addWidget(tblDettaglio_, 1);
    colonna->addWidget(riquadroRisultati, 3);

    divisore->setStretchFactor(0, 1);
    divisore->setStretchFactor(1, 4);
    // Wide enough for a name and its " (copia)"; a longer name shows whole in its tooltip.
    lstPratiche_->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("Causa Rossi c/ Bianchi (copia)")));
    divisore->setChildrenCollapsible(false);
}

// Fills the rate list: three standing choices, then the archive types that pass the filter, then
// the fixed rate. The item data tells the entries apart.
void FormPratiche::caricaTassi()
{
    cmbTasso_->clear();
    const auto voce = [this](const QString& testo, SceltaTassoPratica s, int32_t id = 0) {
        cmbTasso_->addItem(testo);
        cmbTasso_->setItemData(cmbTasso_->count() - 1, static_cast<int>(s), kRuoloScelta);
        cmbTasso_->setItemData(cmbTasso_->count() - 1, id, kRuoloTipo);
    };
    Pratica p;
    for (SceltaTassoPratica s : {SceltaTassoPratica::Legale, SceltaTassoPratica::Moratori, SceltaTassoPratica::MoratoriFino2012}) {
        p.tasso = s;
        voce(gfTestoSceltaTasso(p), s);
    }
    // The other rate types of the archive, as conventional rates; the late-payment and the
    // fixed types have entries of their own.
    CacheTassoInteresse& cache = CacheTassoInteresse::istanza();
    cache.Refresh();
    for (const CacheTassoInteresse::Voce& v : cache.voci())
        if (!v.tassoFisso && !v.interessiMoratori)
            voce(v.descrizione, SceltaTassoPratica::TipoArchivio, v.id);
    voce(QStringLiteral("Tasso fisso"), SceltaTassoPratica::Fisso);
}

// Reloads the list and makes the case with the id selezionare current; an id that is not found
// selects nothing. The list is cleared before the read, so a failed read leaves it empty.
void FormPratiche::caricaElenco(int32_t selezionare)
{
    QVector<VocePratica> voci;
    QString errore;
    lstPratiche_->clear();
    if (!ArchivioPratiche().elenco(voci, errore)) {
        gfDisplayMessage(1002, 0, vbCritical, errore);
        return;
    }
    for (const VocePratica& v : voci) {
        auto* riga = new QListWidgetItem(v.nome, lstPratiche_);
        riga->setData(Qt::UserRole, v.id);
        riga->setToolTip(QStringLiteral("%1\n%2 movimenti%3")
                             .arg(v.nome)
                             .arg(v.movimenti)
                             .arg(v.calcoloAl.isValid() ? QStringLiteral(", calcolo al ") + gfFormattaData(v.calcoloAl)
                                                        : QString()));
        if (v.id == selezionare)
            lstPratiche_->setCurrentItem(riga);
    }
}

// Loads a case into the controls, the reverse of praticaDaiCampi; a field added to one belongs in
// the other too.
void FormPratiche::mostraPratica(const Pratica& p, bool bisestili)
{
    // Setting the controls fires their change signals; while this is true segnaModificata ignores
    // them, so a case just loaded does not count as changed.
    caricamento_ = true;
    id_ = p.id;
    txtNome_->setText(p.nome);
    txtNote_->setPlainText(p.note);
    griglia_->imposta(p.movimenti);
    // Finds the entry of the saved rate. The archive types share the choice TipoArchivio, so those
    // have to match on the type id as well.
    int posizione = 0;
    for (int i = 0; i < cmbTasso_->count(); ++i) {
        const auto s = static_cast<SceltaTassoPratica>(cmbTasso_->itemData(i, kRuoloScelta).toInt());
        if (s == p.tasso && (s != SceltaTassoPratica::TipoArchivio || cmbTasso_->itemData(i, kRuoloTipo).toInt() == p.idTassoInteresse))
            posizione = i;
    }
    cmbTasso_->setCurrentIndex(posizione);
    // setCurrentIndex signals only when the index changes, so the state of the field is set here
    // as well.
    txtTassoFisso_->setAbilitato(p.tasso == SceltaTassoPratica::Fisso);
    txtTassoFisso_->setTesto(p.tasso == SceltaTassoPratica::Fisso ? gfFormattaEsatto(p.tassoFisso, 4, false) : QString());
    txtDomanda_->setTesto(p.domandaGiudiziale.isValid() ? gfFormattaData(p.domandaGiudiziale) : QString());
    cmbImputazione_->setCurrentIndex(p.imputazione == ImputazionePagamenti::CapitalePrima ? 1 : 0);
    txtAl_->setTesto(p.calcoloAl.isValid() ? gfFormattaData(p.calcoloAl) : QString());
    chkBisestili_->setChecked(bisestili);
    natura_->mostra(p);
    // The mark is reset after the last control is set, and the old figures are cleared directly,
    // because segnaModificata returned early during the loading.
    caricamento_ = false;
    modificata_ = false;
    pulisciRisultato();
}

// Collects the controls into a new Pratica with the id of the open case. It does not see a grid
// cell still being edited, so salva and calcola call confermaModifica first.
Pratica FormPratiche::praticaDaiCampi() const
{
    Pratica p;
    p.id = id_;
    p.nome = txtNome_->text().trimmed();
    p.note = txtNote_->toPlainText();
    p.movimenti = griglia_->movimenti();
    p.tasso = static_cast<SceltaTassoPratica>(cmbTasso_->currentData(kRuoloScelta).toInt());
    if (p.tasso == SceltaTassoPratica::TipoArchivio) {
        p.idTassoInteresse = cmbTasso_->currentData(kRuoloTipo).toInt();
        p.descrizioneTipo = cmbTasso_->currentText();
    }
    if (p.tasso == SceltaTassoPratica::Fisso)
        gfLeggiEsatto(txtTassoFisso_->Testo(), p.tassoFisso);
    p.domandaGiudiziale = gfNormalizzaData(txtDomanda_->Testo());
    p.imputazione = cmbImputazione_->currentIndex() == 1 ? ImputazionePagamenti::CapitalePrima : ImputazionePagamenti::InteressiPrima;
    p.calcoloAl = gfNormalizzaData(txtAl_->Testo());
    natura_->leggi(p);
    return p;
}

QStringList FormPratiche::totaliMostrati() const
{
    QStringList t;
    for (int i = 0; i < 6; ++i)
        t << lblNomiTotali_[i]->text() + QLatin1Char(' ') + lblTotali_[i]->text();
    return t;
}

// Passed next to the Pratica, not inside it: PraticaSalvata and RichiestaPratica each hold this
// option beside the case.
bool FormPratiche::anniBisestili366() const
{
    return chkBisestili_->isChecked();
}

// The change signals of the controls end here. The figures are cleared along with the marking
// because they no longer match what is shown.
void FormPratiche::segnaModificata()
{
    if (caricamento_)
        return;
    modificata_ = true;
    pulisciRisultato();
}

// Also disables print and export, which mostraRisultato enables again. calcolata_ is left as it
// is; risultatiValidi_ tells whether it may be used.
void FormPratiche::pulisciRisultato()
{
    // Figures always belong to what the window shows: any change clears them.
    risultatiValidi_ = false;
    risultato_ = RisultatoPratica{};
    for (QLabel* l : lblTotali_)
        l->clear();
    lblAvvisi_->clear();
    tblDettaglio_->clear();
    tblDettaglio_->setRowCount(0);
    tblDettaglio_->setColumnCount(0);
    cmdStampa_->setEnabled(false);
    cmdCsv_->setEnabled(false);
}

// Shows an empty case dated today, whose id replaces that of the case open before. Unsaved changes
// are dropped without asking: callers deal with them first.
void FormPratiche::nuova()
{
    Pratica p;
    p.calcoloAl = QDate::currentDate();
    mostraPratica(p, false);
    lstPratiche_->setCurrentRow(-1);
}

// True means that the caller may go on. Cancel gives false, and so does a save that fails. After
// No the changed mark stays set until another case is loaded, so if that loading fails the changes
// still count as unsaved.
bool FormPratiche::lasciaPratica()
{
    if (!modificata_)
        return true;
    const int risposta = gfDisplayMessage(1003, 0, vbYesNoCancelQuestion,
                                          QStringLiteral("Salvare le modifiche alla pratica \"%1\"?").arg(txtNome_->text().trimmed()));
    if (risposta == vbCancel)
        return false;
    return risposta == vbNo || salva();
}

// item() gives null for -1 and for other rows out of range, so passing currentRow() with no
// current row ends in the message.
QListWidgetItem* FormPratiche::voceScelta(int riga)
{
    QListWidgetItem* voce = lstPratiche_->item(riga);
    if (!voce)
        gfDisplayMessage(1003, 0, vbInformation, QStringLiteral("Selezionare una pratica dall'elenco."));
    return voce;
}

bool FormPratiche::apri(int riga)
{
    QListWidgetItem* voce = voceScelta(riga);
    if (!voce)
        return false;
    // The id is read before lasciaPratica, which may save and so rebuild the list, deleting the
    // item voce points to.
    const int32_t id = voce->data(Qt::UserRole).toInt();
    if (!lasciaPratica())
        return false;
    PraticaSalvata letta;
    QString errore;
    if (!ArchivioPratiche().leggi(id, letta, errore)) {
        gfDisplayMessage(1002, 0, vbCritical, errore);
        caricaElenco();
        return false;
    }
    mostraPratica(letta.pratica, letta.anniBisestili366);
    // Saving inside lasciaPratica makes the former case current in the list, so the opened one is
    // selected again by its id.
    caricaElenco(id);
    return true;
}

// Returns false, with the changed mark kept, when the archive refuses the case. Saving alone does
// not clear the figures, since the data they came from is the same.
bool FormPratiche::salva()
{
    griglia_->confermaModifica();
    PraticaSalvata p{praticaDaiCampi(), anniBisestili366()};
    QString errore;
    if (!ArchivioPratiche().salva(p, errore)) {
        gfDisplayMessage(1002, 0, vbCritical, errore);
        // The name was trimmed on reading, so one made of spaces counts as empty too.
        if (p.pratica.nome.isEmpty())
            txtNome_->setFocus();
        return false;
    }
    // The id is taken back from p after the save, so the next save from this window carries the
    // one the archive left there.
    id_ = p.pratica.id;
    modificata_ = false;
    caricaElenco(id_);
    return true;
}

// Copies the chosen case inside the archive and opens the copy. The copy is made from what is
// saved, so changes to the open case are settled first.
void FormPratiche::duplica()
{
    QListWidgetItem* voce = voceScelta(lstPratiche_->currentRow());
    if (!voce)
        return;
    if (!lasciaPratica())
        return;
    int32_t nuovoId = 0;
    QString errore;
    if (!ArchivioPratiche().duplica(voce->data(Qt::UserRole).toInt(), voce->text() + QStringLiteral(" (copia)"), nuovoId, errore)) {
        gfDisplayMessage(1002, 0, vbCritical, errore);
        return;
    }
    caricaElenco(nuovoId);
    // After a No the mark is still set, and apri would ask about the same changes again.
    modificata_ = false;
    apri(lstPratiche_->currentRow());
}

void FormPratiche::elimina()
{
    QListWidgetItem* voce = voceScelta(lstPratiche_->currentRow());
    if (!voce)
        return;
    const int32_t id = voce->data(Qt::UserRole).toInt();
    if (gfDisplayMessage(1003, 0, vbYesNoQuestion,
                         QStringLiteral("Eliminare la pratica \"%1\" con tutti i suoi movimenti?").arg(voce->text()))
        != vbYes)
        return;
    QString errore;
    if (!ArchivioPratiche().elimina(id, errore)) {
        gfDisplayMessage(1002, 0, vbCritical, errore);
        return;
    }
    // The open case was the one deleted, so its changes are dropped without asking and a blank
    // case takes its place. When another was deleted, the open one stays, edits included.
    if (id == id_) {
        modificata_ = false;
        nuova();
    }
    // id_ is read after nuova() may have changed it, so the list follows the case now in the
    // window.
    caricaElenco(id_);
}

// Calculates what the controls show; the case need not be saved. The old figures go first, so a
// failing return leaves the window without results.
bool FormPratiche::calcola()
{
    // A cell still in edit belongs to the calculation.
    griglia_->confermaModifica();
    pulisciRisultato();
    RichiestaPratica richiesta;
    richiesta.pratica = praticaDaiCampi();
    richiesta.anniBisestili366 = anniBisestili366();
    richiesta.decimali = kDecimali;
    const TipiTassoPratica tipi = gfTipiTassoPratica();
    richiesta.idMoratori = tipi.idMoratori;
    richiesta.idMoratoriFino2012 = tipi.idMoratoriFino2012;
    // An empty fixed rate is stopped here so that the message can lead straight to the field.
    if (richiesta.pratica.tasso == SceltaTassoPratica::Fisso && txtTassoFisso_->isEmpty()) {
        gfDisplayMessage(1000, 1105, vbCritical);
        txtTassoFisso_->SetFocusSeleziona();
        return false;
    }
    // Kept in a local until it has succeeded; then the case, the result and the flag are set
    // together, so that they describe the same calculation.
    const RisultatoPratica r = gfCalcolaPratica(richiesta);
    if (!r.esito.riuscito) {
        gfDisplayMessage(1002, 0, vbCritical, r.esito.testo);
        return false;
    }
    calcolata_ = richiesta.pratica;
    risultato_ = r;
    risultatiValidi_ = true;
    mostraRisultato();
    return true;
}

void FormPratiche::mostraRisultato()
{
    const RisultatoPratica& x = risultato_;
    // Revaluing natures show what revalued; money debts what the interest left.
    const bool denaro = x.natura == NaturaPratica::Denaro;
    // The places match the captions. When the nature is not Denaro, accrued interest moves from
    // the second place to the third and the payments on account take the fourth.
    const Esatto valori[6] = {denaro ? x.capitaleResiduo : x.capitale, denaro ? x.interessiMaturati : x.rivalutazione,
                              denaro ? x.interessiPagati : x.interessiMaturati, denaro ? x.interessiResidui : x.acconti,
                              x.totaleDovuto, x.eccedenza};
    // Empty for money debts, so all six names come from kTotali. Otherwise it has four names, and
    // for i = 4 and 5 the test i < nomi.size() fails and "Totale dovuto" and "Eccedenza" are used.
    const QStringList nomi = denaro ? QStringList{}
                                    : QStringList{x.natura == NaturaPratica::Valore ? QStringLiteral("Capitale al fatto")
                                                                                    : QStringLiteral("Capitale"),
                                                  QStringLiteral("Rivalutazione"), QStringLiteral("Interessi maturati"),
                                                  QStringLiteral("Acconti")};
    for (int i = 0; i < 6; ++i) {
        lblNomiTotali_[i]->setText(i < nomi.size() ? nomi[i] : QString::fromUtf8(kTotali[i]));
        lblTotali_[i]->setText(QStringLiteral("€ ") + gfFormattaEsatto(valori[i], kDecimali));
    }
    lblAvvisi_->setText(risultato_.avvisi.join(QLatin1Char('\n')));

    // The detail on screen is the table the CSV export writes.
    const TabellaEsportazione tabella = gfTabellaPratica(calcolata_, risultato_, kDecimali);
    tblDettaglio_->setColumnCount(static_cast<int>(tabella.intestazione.size()));
    tblDettaglio_->setHorizontalHeaderLabels(tabella.intestazione);
    tblDettaglio_->setRowCount(static_cast<int>(tabella.righe.size()));
    for (int r = 0; r < tabella.righe.size(); ++r)
        for (int c = 0; c < tabella.righe[r].size(); ++c) {
            const CellaEsportazione& cella = tabella.righe[r][c];
            // Numbers are formatted with the cell's own decimals; the other kinds use the text
            // meant for the CSV. setItem hands the item over to the table.
            auto* item = new QTableWidgetItem(cella.tipo == CellaEsportazione::Tipo::Numero
                                                  ? gfFormattaEsatto(cella.numero, cella.decimali)
                                                  : cella.testoCsv());
            if (cella.tipo == CellaEsportazione::Tipo::Numero)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            tblDettaglio_->setItem(r, c, item);
        }
    tblDettaglio_->resizeColumnsToContents();
    cmdStampa_->setEnabled(true);
    cmdCsv_->setEnabled(true);
}

// Prints the last calculation, not the controls. The button is disabled without valid figures; the
// test serves direct calls of this public method.
void FormPratiche::stampa()
{
    if (!risultatiValidi_) {
        gfDisplayMessage(1029, 0, vbInformation);
        return;
    }
    QString errore;
    if (!gfInserisciStampaPratica(calcolata_, risultato_, kDecimali, errore)) {
        gfDisplayMessage(1000, 0, vbCritical, errore);
        return;
    }
    FormStampa finestra(this);
    // The same close as a calculation's report: currency, issue and the lines for signing.
    finestra.setObjCollFormule(gfFormuleChiusura(kDecimali, true));
    finestra.NomeReport({gfReportPratica(calcolata_.natura)});
    finestra.NomeCaption(QStringLiteral("Stampa Prospetto di calcolo"));
    finestra.exec();
}

// False covers a missing result, a cancelled choice of file and a failed write; the cancel alone
// gives no message.
bool FormPratiche::esportaCsv()
{
    if (!risultatiValidi_) {
        gfDisplayMessage(1029, 0, vbInformation);
        return false;
    }
    // An unset chiediFileCsv would throw when called, so it counts as a cancel.
    QString percorso = chiediFileCsv ? chiediFileCsv(this) : QString();
    if (percorso.isEmpty())
        return false;
    // "dettaglio" becomes "dettaglio.csv", while "dettaglio.CSV" is kept because the comparison
    // ignores case.
    if (!percorso.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
        percorso += QStringLiteral(".csv");
    QString errore;
    if (!gfScriviCsv(gfTabellaPratica(calcolata_, risultato_, kDecimali), percorso, &errore)) {
        gfDisplayMessage(1002, 0, vbCritical, errore);
        return false;
    }
    return true;
}

// Ignoring the event keeps the window open after a Cancel or a failed save.
void FormPratiche::closeEvent(QCloseEvent* evento)
{
    if (!lasciaPratica()) {
        evento->ignore();
        return;
    }
    QDialog::closeEvent(evento);
}

void ApriPratiche(QWidget* genitore)
{
    FormPratiche finestra(genitore);
    finestra.exec();
}
