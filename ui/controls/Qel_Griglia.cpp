/*
 * Loads the rows of one SQL query into a table model, lays out the columns and turns what the user
 * does on the grid into signals. Captions, alignments, formats and widths are only stored by their
 * setters, so they must be set before RefreshView, which applies them. Keys, double-clicks, focus
 * and row changes become operation codes, and ControlloTipoOperazione checks the switch for a
 * code, has leggiChiavi read the current row and emits the signal. The flag cercando_ is shared by
 * loading, searching and sorting: while it is true, row moves made by the code are not reported as
 * user moves.
 */
#include "ui/controls/Qel_Griglia.h"

#include "comune/Helpers.h"
#include "comune/Presentatore.h"
#include "archive/CampiDB.h"
#include "ui/controls/CodiciOperazione.h"
#include "ui/controls/FormatoGriglia.h"
#include "ui/controls/ModelloGriglia.h"
#include "ui/controls/UnitaTwip.h"

#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTableView>
#include <QVBoxLayout>
#include <functional>

namespace Op = CodiceOperazione;

namespace {
// Caps both the widths a host asks for and the automatic growth of text columns in RefreshView.
constexpr int16_t kLarghezzaMassima = 5000;   // twips
}

// Order matters here: setModel gives the view a new selection model, so the currentChanged
// connection further down has to come after it.
Qel_Griglia::Qel_Griglia(QWidget* parent) : QWidget(parent)
{
    frameGriglia_ = new QFrame(this);
    frameGriglia_->setObjectName(QStringLiteral("frameGriglia"));
    frameGriglia_->setFrameShape(QFrame::NoFrame);
    grigliaDati_ = new QTableView(frameGriglia_);
    grigliaDati_->setObjectName(QStringLiteral("GrigliaDati"));
    modello_ = new ModelloGriglia(this);
    grigliaDati_->setModel(modello_);
    grigliaDati_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grigliaDati_->setSelectionMode(QAbstractItemView::SingleSelection);
    grigliaDati_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view's own sorting stays off because header clicks go to ordinaPerColonna, which also
    // keeps campoOrdinamento_ and the current row in step.
    grigliaDati_->setSortingEnabled(false);
    grigliaDati_->setAlternatingRowColors(true);
    grigliaDati_->setFrameShape(QFrame::NoFrame);
    grigliaDati_->verticalHeader()->setDefaultSectionSize(gfTwipInPixel(285));
    grigliaDati_->verticalHeader()->setFixedWidth(gfTwipInPixel(240));
    grigliaDati_->horizontalHeader()->setSectionsClickable(true);
    grigliaDati_->horizontalHeader()->setHighlightSections(false);
    // The filter lets eventFilter see keys and focus changes before the table handles them.
    grigliaDati_->installEventFilter(this);
    grigliaDati_->viewport()->installEventFilter(this);

    auto* interno = new QVBoxLayout(frameGriglia_);
    interno->setContentsMargins(0, 0, 0, 0);
    interno->addWidget(grigliaDati_);
    auto* esterno = new QVBoxLayout(this);
    esterno->setContentsMargins(0, 0, 0, 0);
    esterno->addWidget(frameGriglia_);
    // Giving focus to this widget hands it to the table, where the key handling is.
    setFocusProxy(grigliaDati_);

    // The switches are indexed by letter, 'A' being 0, so 'C' is slot 2. Letters not listed here,
    // such as 'D', start switched off.
    ctrl_.fill(false);
    for (char c : {'C', 'E', 'G', 'H', 'M', 'N', 'P', 'S', 'T', 'V'})
        ctrl_[static_cast<size_t>(c - 'A')] = true;
    // Function keys use their own number as index, which is why the arrays have 13 slots and slot
    // 0 stays unused.
    tastiF_[1] = true;
    descrizioniF_[1] = QStringLiteral("HELP");
    tastiF_[4] = true;
    descrizioniF_[4] = QStringLiteral("Esci");

    connect(grigliaDati_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int campo) {
        if (!cercando_)
            ordinaPerColonna(campo);
    });
    // A double-click does the same as Enter in codiceTasto: modify when that switch is on,
    // otherwise select. Change the two together.
    connect(grigliaDati_, &QTableView::doubleClicked, this, [this] {
        if (!cercando_)
            operazione(AbilitaCTRL_M() ? Op::Modifica : Op::Seleziona);
    });
    // Reports each row or cell change as a position, except while the code itself is moving the
    // row.
    connect(grigliaDati_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (!cercando_)
            operazione(Op::Posizione);
    });
}

Qel_Griglia::~Qel_Griglia() = default;

// The test looks at the first two letters only, in either case: "IDCliente" is a key, but so would
// be a field called "Idoneo". A field that must be visible therefore needs a name or alias with
// another beginning.
bool Qel_Griglia::campoChiave(const QString& nome)
{
    return nome.startsWith(QLatin1String("ID"), Qt::CaseInsensitive);
}

// The description is filled in even when the key is switched off; for a number outside 1 to 12 it
// is left untouched.
bool Qel_Griglia::AbilitaF(int n, QString* descrizione) const
{
    if (n < 1 || n > 12)
        return false;
    if (descrizione)
        *descrizione = descrizioniF_[static_cast<size_t>(n)];
    return tastiF_[static_cast<size_t>(n)];
}

void Qel_Griglia::setAbilitaF(int n, const QString& descrizione, bool valore)
{
    if (n < 1 || n > 12)
        return;
    descrizioniF_[static_cast<size_t>(n)] = descrizione;
    tastiF_[static_cast<size_t>(n)] = valore;
}

// The frame shape of the table is the only record of this setting, so there is no separate flag to
// keep aligned.
bool Qel_Griglia::BorderStyle() const
{
    return grigliaDati_->frameShape() != QFrame::NoFrame;
}

void Qel_Griglia::setBorderStyle(bool singola)
{
    grigliaDati_->setFrameShape(singola ? QFrame::StyledPanel : QFrame::NoFrame);
}

void Qel_Griglia::setHelp_Context(int32_t contesto)
{
    helpContext_ = contesto;
    grigliaDati_->setProperty("HelpContextID", contesto);
}

// Entries follow the query's field order with key fields included, here and in the three setters
// below. Nothing changes on screen until the next RefreshView, which also cuts or pads the stored
// lists to the number of fields.
void Qel_Griglia::ImpostaTestata(const QVariantList& intestazioni)
{
    intestazioni_ = intestazioni;
}

void Qel_Griglia::ImpostaAllineamento(const QVector<int16_t>& allineamenti)
{
    allineamenti_ = allineamenti;
}

void Qel_Griglia::ImpostaFormato(const QVector<int32_t>& formati)
{
    formati_ = formati;
}

void Qel_Griglia::ImpostaLarghezza(const QVector<int16_t>& larghezze)
{
    larghezze_ = larghezze;
    // Only the upper limit is enforced. Zero and negative widths pass through, and RefreshView
    // takes them as "leave the column's width alone".
    for (int16_t& l : larghezze_)
        if (l > kLarghezzaMassima)
            l = kLarghezzaMassima;
}

int Qel_Griglia::rigaCorrente() const
{
    const QModelIndex i = grigliaDati_->currentIndex();
    return i.isValid() ? i.row() : -1;
}

int Qel_Griglia::numeroRighe() const
{
    return modello_->rowCount();
}

QString Qel_Griglia::FormatoColonna(int campo) const
{
    return modello_->formato(campo);
}

// Counts visible columns from 0 and returns the field index behind the one asked for. With fields
// ID, Nome, IDZona, Nota and the two keys hidden, column 1 gives field 3. The result is -1 when
// there are not that many visible columns.
int Qel_Griglia::campoColonnaVisibile(int colonna) const
{
    int visibili = -1;
    for (int c = 0; c < modello_->columnCount(); ++c)
        if (!grigliaDati_->isColumnHidden(c) && ++visibili == colonna)
            return c;
    return -1;
}

// Measures the text as displayed, so the column's format must already be set. It goes through
// every row, and the cost grows with the result; the heading is not measured. Two average
// characters are added as margin.
int Qel_Griglia::larghezzaContenuto(int campo) const
{
    const QFontMetrics metrica = grigliaDati_->fontMetrics();
    int larghezza = 0;
    for (int r = 0; r < modello_->rowCount(); ++r)
        larghezza = qMax(larghezza, metrica.horizontalAdvance(modello_->index(r, campo).data().toString()));
    return larghezza + 2 * metrica.averageCharWidth();
}

// Rows out of range are ignored, so asking for row 0 of an empty grid does nothing. The current
// column is kept if it is visible, otherwise the first visible one is taken, and column 0 only
// when all are hidden. Unless cercando_ is set, the change of current cell emits GetPosizione.
void Qel_Griglia::impostaRigaCorrente(int riga)
{
    if (riga < 0 || riga >= modello_->rowCount())
        return;
    int colonna = grigliaDati_->currentIndex().isValid() ? grigliaDati_->currentIndex().column() : -1;
    if (colonna < 0 || grigliaDati_->isColumnHidden(colonna))
        colonna = campoColonnaVisibile(0);
    if (colonna < 0)
        colonna = 0;
    grigliaDati_->setCurrentIndex(modello_->index(riga, colonna));
    grigliaDati_->scrollTo(grigliaDati_->currentIndex());
}

// Each run ends in one report: GetNoRecord(-1) when the query cannot be opened, GetNoRecord(0)
// when it has no rows, or GetPosizione for the first row. An empty result still returns true.
bool Qel_Griglia::RefreshView(bool fromSync)
{
    Q_UNUSED(fromSync);   // every refresh reads through the shared connection
    campoOrdinamento_.clear();
    auto rs = db_.OpenRecordset(stringaSQL_, parametriSQL_);
    if (!rs || !rs->aperto()) {
        // The earlier value is put back rather than false, so a caller that was already
        // suppressing reports keeps doing so.
        const bool precedente = cercando_;
        cercando_ = true;
        modello_->svuota();
        cercando_ = precedente;
        noRecord_ = true;
        emit GetNoRecord(-1);
        return false;
    }

    cercando_ = true;   // the reload moves the current row: report it once, at the end
    noRecord_ = rs->RecordCount() == 0;
    const int n = rs->numeroCampi();
    // Makes the four lists exactly as long as the field list, so the loop below can index them
    // freely. Missing entries become an empty caption, left alignment, format 0 and width 0;
    // surplus ones are lost for later refreshes too.
    intestazioni_.resize(n);
    allineamenti_.resize(n);
    formati_.resize(n);
    larghezze_.resize(n);
    grigliaDati_->setSelectionMode(multiSelezione_ ? QAbstractItemView::ExtendedSelection
                                                   : QAbstractItemView::SingleSelection);
    // Sincronia searches this field, so the query has to put the record's identifier first.
    primoCampo_ = n > 0 ? rs->nomeCampo(0) : QString();
    // The model must be loaded before the loop, which asks it for field names and types.
    modello_->carica(*rs);

    campiNascosti_ = 0;
    for (int i = 0; i < n; ++i) {
        modello_->impostaIntestazione(i, intestazioni_[i].toString());
        // The format goes in before the width is worked out, because larghezzaContenuto measures
        // the formatted text.
        modello_->impostaFormato(i, gfFormatoColonna(formati_[i], modello_->tipoCampo(i), decimali_));
        const bool chiave = campoChiave(modello_->nomeCampo(i));
        grigliaDati_->setColumnHidden(i, chiave);
        // A hidden key column needs no width or alignment, but its caption and format have been
        // set above.
        if (chiave) {
            ++campiNascosti_;
            continue;
        }
        if (larghezze_[i] > 0)
            grigliaDati_->setColumnWidth(i, gfTwipInPixel(larghezze_[i]));
        // The widths were set for a smaller screen font: a text column grows, within the
        // width limit, until its longest value can be read.
        if (modello_->tipoCampo(i) == TipoCampo::Testo) {
            // The longest value decides, up to the pixel equivalent of 5000 twips, and the column
            // is only ever widened here, not narrowed.
            const int leggibile = qMin(larghezzaContenuto(i), gfTwipInPixel(kLarghezzaMassima));
            if (leggibile > grigliaDati_->columnWidth(i))
                grigliaDati_->setColumnWidth(i, leggibile);
        }
        // Any value other than right or centre, including the 0 of a padded entry, means left.
        Qt::Alignment a = Qt::AlignLeft;
        if (allineamenti_[i] == AllineaDestra)
            a = Qt::AlignRight;
        else if (allineamenti_[i] == AllineaCentro)
            a = Qt::AlignHCenter;
        modello_->impostaAllineamento(i, a | Qt::AlignVCenter);
    }

    // Takes the text after the first "ORDER BY " as the current order: a query ending in "ORDER BY
    // Nome;" gives "Nome". A query without that clause leaves the order empty, as cleared at the
    // start.
    static const QRegularExpression ordine(QStringLiteral("ORDER BY "), QRegularExpression::CaseInsensitiveOption);
    const auto m = ordine.match(stringaSQL_);
    if (m.hasMatch()) {
        campoOrdinamento_ = stringaSQL_.mid(m.capturedEnd()).trimmed();
        if (campoOrdinamento_.endsWith(QLatin1Char(';')))
            campoOrdinamento_.chop(1);
        campoOrdinamento_ = campoOrdinamento_.trimmed();
    }

    // The first row is selected while reports are still off; the explicit Posizione below then
    // reports it once.
    if (!noRecord_)
        impostaRigaCorrente(0);
    cercando_ = false;
    if (noRecord_)
        emit GetNoRecord(0);
    else
        operazione(Op::Posizione);
    return true;
}

// The result tells whether the reload worked, not whether the id was found. When it is missing,
// Ricerca shows its message and this still returns true.
bool Qel_Griglia::Sincronia(int32_t id)
{
    if (!RefreshView(true))
        return false;
    if (id > 0)
        Ricerca(QString::number(id), primoCampo_, false);
    return true;
}

namespace {

// "1.234,56" → "1234.56": from the right, the first separator is the decimal point and every
// further one is dropped. Empty when the text is not a number.
QString normalizzaDecimale(const QString& testo)
{
    static const QRegularExpression numero(QStringLiteral("^[+-]?[0-9.,]*[0-9][0-9.,]*$"));
    const QString t = testo.trimmed();
    if (!numero.match(t).hasMatch())
        return QString();
    QString r;
    bool puntoTrovato = false;
    // Going from the right makes the last separator the decimal one: "1.234.567" becomes
    // "1234.567", and a lone "1.234" stays 1.234 rather than 1234.
    for (qsizetype i = t.size() - 1; i >= 0; --i) {
        const QChar c = t.at(i);
        if (c == QLatin1Char(',') || c == QLatin1Char('.')) {
            if (!puntoTrovato) {
                r.prepend(QLatin1Char('.'));
                puntoTrovato = true;
            }
            continue;
        }
        r.prepend(c);
    }
    return r;
}

}  // namespace

// Builds a comparison suited to the field's type, then tests the raw model values, not the
// formatted text, from the top row down. If the value cannot be read as that type, or the field is
// unknown, there is no comparison: the user gets the message and the result is false.
bool Qel_Griglia::Ricerca(const QString& valore, const QString& nomeCampo, bool percentuale)
{
    if (nomeCampo.isEmpty())
        return false;
    cercando_ = true;
    const int ricordata = rigaCorrente();
    const int campo = modello_->indiceCampo(nomeCampo);

    std::function<bool(const QVariant&)> criterio;
    if (campo >= 0) {
        switch (modello_->tipoCampo(campo)) {
        case TipoCampo::Intero: {
            bool ok = false;
            const qlonglong cercato = valore.trimmed().toLongLong(&ok);
            if (ok)
                criterio = [cercato](const QVariant& v) { return !v.isNull() && v.toLongLong() == cercato; };
            break;
        }
        case TipoCampo::Numero: {
            const QString normale = normalizzaDecimale(valore);
            bool ok = false;
            // With percentuale, the user types the percentage and the field holds the fraction:
            // "12,5" is read as 12.5 and compared as 0.125. The comparison is exact.
            double cercato = normale.toDouble(&ok);
            if (ok) {
                if (percentuale)
                    cercato /= 100.0;
                criterio = [cercato](const QVariant& v) { return !v.isNull() && v.toDouble() == cercato; };
            }
            break;
        }
        case TipoCampo::Data: {
            const QDate cercata = gfNormalizzaData(valore);
            // Requiring a valid date keeps unreadable input from matching rows whose date is
            // empty.
            if (cercata.isValid())
                criterio = [cercata](const QVariant& v) { return v.toDate() == cercata; };
            break;
        }
        case TipoCampo::Testo: {
            const QString inizio = valore;
            criterio = [inizio](const QVariant& v) {
                return !v.isNull() && v.toString().startsWith(inizio, Qt::CaseInsensitive);
            };
            break;
        }
        default: {
            const QString uguale = valore;
            criterio = [uguale](const QVariant& v) { return !v.isNull() && v.toString() == uguale; };
            break;
        }
        }
    }

    int trovata = -1;
    if (criterio) {
        // The jump to the top row is silent. The guard is then lowered so that moving from there
        // to a later match emits GetPosizione.
        impostaRigaCorrente(0);
        cercando_ = false;
        for (int r = 0; r < modello_->rowCount(); ++r)
            if (criterio(modello_->valore(r, campo))) {
                trovata = r;
                break;
            }
    }
    if (trovata >= 0) {
        impostaRigaCorrente(trovata);
    } else {
        cercando_ = false;
        gPresentatore().mostraMessaggio(QStringLiteral("Avviso."), QStringLiteral("Elemento ricercato è inesistente."),
                                        vbInformation);
        // Goes back to the row that was current before the search, if there was one.
        if (ricordata >= 0)
            impostaRigaCorrente(ricordata);
    }
    cercando_ = false;
    if (grigliaDati_->currentIndex().isValid())
        grigliaDati_->scrollTo(grigliaDati_->currentIndex());
    return static_cast<bool>(criterio);
}

// Collects the values of the key fields, in query order, into chiavi_, which the signals carry. A
// value that is not an integer counts as 0 instead of being skipped, so later keys keep their
// positions. The list always has at least one element, even without a current row or key fields.
bool Qel_Griglia::leggiChiavi()
{
    const int riga = rigaCorrente();
    if (riga < 0) {
        chiavi_ = {0};
        return false;
    }
    QVector<int32_t> chiavi;
    for (int i = 0; i < modello_->columnCount(); ++i) {
        if (!campoChiave(modello_->nomeCampo(i)))
            continue;
        bool ok = false;
        const qlonglong v = modello_->valore(riga, i).toLongLong(&ok);
        chiavi.push_back(ok ? static_cast<int32_t>(v) : 0);
    }
    if (chiavi.isEmpty())
        chiavi.push_back(0);
    chiavi_ = chiavi;
    return true;
}

// The index counts key fields only, unlike ElementoLista, which counts all fields. With IDA, Nome,
// IDB, ID_Array(1) is the value of IDB and ElementoLista(1) that of Nome. An index past the last
// key gives 0.
int32_t Qel_Griglia::ID_Array(int indice)
{
    if (!leggiChiavi())
        return 0;
    return chiavi_.value(indice, 0);
}

QVariant Qel_Griglia::ElementoLista(int indice) const
{
    const int riga = rigaCorrente();
    if (riga < 0 || indice < 0 || indice >= modello_->columnCount())
        return QVariant();
    return modello_->valore(riga, indice);
}

// Setting codiceTasto to 0 tells the caller that the key has been used up; otherwise it keeps its
// value and the key goes on to its normal handling. Nuovo and Esci need no current row, while the
// other signals are emitted only when there is one.
void Qel_Griglia::ControlloTipoOperazione(int16_t codice, int16_t& codiceTasto)
{
    // With its switch on, an operation swallows the key (codiceTasto = 0) whether or not
    // there was a row to raise it for.
    auto conRiga = [&](bool interruttore, auto segnale) {
        if (!interruttore)
            return;
        if (leggiChiavi())
            emit(this->*segnale)(chiavi_);
        codiceTasto = 0;
    };
    switch (codice) {
    case Op::Nuovo:
        if (AbilitaCTRL_N()) {
            emit Nuovo();
            codiceTasto = 0;
        }
        break;
    case Op::Modifica: conRiga(AbilitaCTRL_M(), &Qel_Griglia::Modifica); break;
    case Op::Elimina: conRiga(AbilitaCTRL_C(), &Qel_Griglia::Elimina); break;
    case Op::Genera: conRiga(AbilitaCTRL_G(), &Qel_Griglia::Genera); break;
    case Op::Visualizza: conRiga(AbilitaCTRL_V(), &Qel_Griglia::Visualizza); break;
    case Op::Seleziona: conRiga(AbilitaCTRL_S(), &Qel_Griglia::Seleziona); break;
    case Op::Stampa: conRiga(AbilitaCTRL_P(), &Qel_Griglia::Stampa); break;
    case Op::Help:
    case Op::HelpF1:
        if (AbilitaF(1)) {
            if (leggiChiavi())
                emit Help();
            codiceTasto = 0;
        }
        break;
    case Op::Esci:
    case Op::EsciF4:
        if (AbilitaF(4)) {
            emit Esci();
            codiceTasto = 0;
        }
        break;
    case Op::Trova:
        if (!noRecord_)
            grigliaDati_->setFocus();
        if (AbilitaCTRL_T())
            codiceTasto = 0;
        break;
    // Position reports have no switch and leave codiceTasto alone, since no key stands behind
    // them.
    case Op::Posizione:
        if (leggiChiavi())
            emit GetPosizione(chiavi_);
        break;
    default: break;
    }
}

// For operations that do not come from a key: the "used up" answer is dropped.
void Qel_Griglia::operazione(int16_t codice)
{
    int16_t tasto = codice;
    ControlloTipoOperazione(codice, tasto);
}

// Sorts the rows already in the model without running the query again. The direction comes from an
// exact comparison with the stored order: after "Nome ASC" a click gives "Nome DESC", and any
// other text, even plain "Nome", gives "Nome ASC".
void Qel_Griglia::ordinaPerColonna(int campo)
{
    const QString nome = modello_->nomeCampo(campo);
    if (nome.isEmpty())
        return;
    const bool discendente = campoOrdinamento_ == nome + QStringLiteral(" ASC");
    const int riga = rigaCorrente();
    // A persistent index follows its record through the sort, so the same record can be made
    // current at its new row. The guard keeps that move from being reported.
    QPersistentModelIndex corrente = riga >= 0 ? modello_->index(riga, 0) : QModelIndex();
    cercando_ = true;
    modello_->ordina(campo, discendente);
    campoOrdinamento_ = nome + (discendente ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    if (corrente.isValid())
        impostaRigaCorrente(corrente.row());
    cercando_ = false;
}

// Translates a key press into an operation code, or 0 when the key is not one of the grid's. It
// does not look at the switches, except to choose between modify and select for Enter.
int16_t Qel_Griglia::codiceTasto(const QKeyEvent* evento) const
{
    const int tasto = evento->key();
    // The keypad flag is removed so that it cannot spoil the exact modifier comparisons below.
    const Qt::KeyboardModifiers mod = evento->modifiers() & ~Qt::KeypadModifier;
    if (tasto == Qt::Key_Control)
        return 0;
    if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter)
        return AbilitaCTRL_M() ? Op::Modifica : Op::Seleziona;
    if (tasto == Qt::Key_F1)
        return Op::HelpF1;
    if (tasto == Qt::Key_F4)
        return Op::EsciF4;
    if (mod == Qt::ControlModifier && tasto == Qt::Key_S)
        return Op::Seleziona;
    if (mod == Qt::AltModifier) {
        switch (tasto) {
        case Qt::Key_C: case Qt::Key_E: case Qt::Key_H: case Qt::Key_M: case Qt::Key_N:
        case Qt::Key_P: case Qt::Key_S: case Qt::Key_T: case Qt::Key_V:
            return static_cast<int16_t>(tasto);   // Qt's letter keys are their ASCII capitals
        default: break;
        }
    }
    return 0;
}

bool Qel_Griglia::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == grigliaDati_) {
        switch (evento->type()) {
        case QEvent::ShortcutOverride: {
            // The grid sees its keys before the window's accelerators (two lists on one
            // window share the toolbar letters).
            auto* k = static_cast<QKeyEvent*>(evento);
            // Accepting the override makes Qt deliver the key to the grid as an ordinary key
            // press, handled in the next case, instead of triggering a shortcut.
            if (codiceTasto(k) != 0) {
                evento->accept();
                return true;
            }
            break;
        }
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(evento);
            const int16_t codice = codiceTasto(k);
            if (codice == 0)
                break;
            int16_t tasto = codice;
            ControlloTipoOperazione(codice, tasto);
            // Ctrl+S is kept from the table even when selection is switched off; other keys with a
            // code go on to it if their operation did not use them.
            const bool ctrlS = k->modifiers() == Qt::ControlModifier && k->key() == Qt::Key_S;
            if (tasto == 0 || ctrlS)
                return true;
            break;
        }
        case QEvent::FocusIn:
            if (!cercando_)
                operazione(Op::Posizione);
            break;
        default: break;
        }
    }
    return QWidget::eventFilter(oggetto, evento);
}

void Qel_Griglia::DaiFuoco()
{
    if (!grigliaDati_->isEnabled())
        return;
    grigliaDati_->setFocus();
    grigliaDati_->viewport()->update();
    // Without an active window no focus event arrives: report the row anyway.
    if (!grigliaDati_->hasFocus() && !cercando_)
        operazione(Op::Posizione);
}

// Gives 0 without a current row, for a field that is not numeric, and for field 0, which is never
// summed. Values that do not convert to a number are left out of the total.
QVariant Qel_Griglia::SommaColonna(int indice) const
{
    if (rigaCorrente() < 0 || indice <= 0 || indice >= modello_->columnCount())
        return 0;
    const TipoCampo tipo = modello_->tipoCampo(indice);
    if (tipo != TipoCampo::Intero && tipo != TipoCampo::Numero)
        return 0;
    double somma = 0;
    for (int r = 0; r < modello_->rowCount(); ++r) {
        bool ok = false;
        const double v = modello_->valore(r, indice).toDouble(&ok);
        if (ok)
            somma += v;
    }
    return somma;
}

// Takes, for each selected row, the value of the first visible field, not of the hidden keys. With
// no selection it returns false and leaves ids as it was.
bool Qel_Griglia::VediIDMultiSelezione(QVariantList& ids) const
{
    const QModelIndexList righe = grigliaDati_->selectionModel()->selectedRows();
    if (righe.isEmpty())
        return false;
    const int campo = campoColonnaVisibile(0);
    ids.clear();
    for (const QModelIndex& r : righe)
        ids.push_back(modello_->valore(r.row(), campo));
    return true;
}

// Empties the grid without emitting GetPosizione for the current row that disappears.
void Qel_Griglia::Reset()
{
    cercando_ = true;
    modello_->svuota();
    cercando_ = false;
}
