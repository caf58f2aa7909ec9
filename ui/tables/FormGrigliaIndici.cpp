/*
 * Shows the indices of one type as a table and as a chart, and routes the toolbar to entry,
 * correction, deletion and printing. setID_Tipologia must run before RefreshView, since it sets
 * the type and title that the grid and chart are loaded with. Changes made here lead back to
 * RefreshView, which reloads the grid and marks the chart as out of date; the chart is redrawn
 * only when its tab is in front. After the reload the selection is put back on a month or on the
 * last filled cell.
 */
#include "ui/tables/FormGrigliaIndici.h"

#include "comune/Helpers.h"
#include "comune/Messaggi.h"
#include "comune/Presentatore.h"
#include "print/TabelleRiferimento.h"
#include "records/clsIndicePercentuale.h"
#include "ui/controls/CodiciOperazione.h"
#include "ui/controls/Qel_ToolBar.h"
#include "ui/tables/FormIndiceISTAT.h"
#include "ui/tables/GraficoIndici.h"
#include "ui/tables/StampaTabella.h"
#include "ui/tables/ctrlGrigliaIndice.h"
#include "ui/tables/ctrlIndicePercentualeForm.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int kGuida = 800;
}

FormGrigliaIndici::FormGrigliaIndici(QWidget* parent) : FinestraManutenzione(kGuida, parent)
{
    setObjectName(QStringLiteral("FormGrigliaIndici"));
    setWindowTitle(QStringLiteral("Visualizzazione Indici"));
    toolBar_ = new Qel_ToolBar(this);
    toolBar_->setObjectName(QStringLiteral("ToolBarIndici"));
    schede_ = new QTabWidget(this);
    schede_->setObjectName(QStringLiteral("schedeIndici"));
    griglia_ = new ctrlGrigliaIndice(schede_);
    griglia_->setObjectName(QStringLiteral("ctrlGrigliaIndice"));
    grafico_ = new GraficoIndici(schede_);
    grafico_->setObjectName(QStringLiteral("graficoIndici"));
    schede_->addTab(griglia_, QStringLiteral("&Tabella"));
    schede_->addTab(grafico_, QStringLiteral("&Grafico"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(4, 4, 4, 4);
    l->addWidget(toolBar_, 0, Qt::AlignLeft);
    l->addWidget(schede_, 1);
    resize(900, 560);

    for (int i = 0; i < Qel_ToolBar::kNumeroBottoni; ++i)
        toolBar_->cmdAction(i)->setProperty("HelpContextID", kGuida);
    griglia_->setHelp_Context(kGuida);

    connect(toolBar_, &Qel_ToolBar::Help, this, [] { gfMostraGuida(kGuida); });
    // QDialog::reject goes through the virtual done, so the base class can still refuse to close.
    connect(toolBar_, &Qel_ToolBar::Esci, this, &QDialog::reject);
    connect(toolBar_, &Qel_ToolBar::Nuovo, this, &FormGrigliaIndici::nuovo);
    connect(toolBar_, &Qel_ToolBar::Modifica, this, &FormGrigliaIndici::correggi);
    connect(griglia_->gridIndice(), &QTableWidget::cellDoubleClicked, this, &FormGrigliaIndici::correggi);
    // Deletion takes two steps: the toolbar only asks the grid, and the grid's own Elimina signal
    // then brings the record id to elimina.
    connect(toolBar_, &Qel_ToolBar::Elimina, griglia_, &ctrlGrigliaIndice::ControlloElimina);
    connect(toolBar_, &Qel_ToolBar::Stampa, this, &FormGrigliaIndici::stampa);
    connect(griglia_, &ctrlGrigliaIndice::Elimina, this, &FormGrigliaIndici::elimina);
    // A chart left out of date while hidden is redrawn when its tab comes forward; going back and
    // forth without changes costs nothing.
    connect(schede_, &QTabWidget::currentChanged, this, [this] {
        if (schede_->currentWidget() == grafico_ && graficoDaAggiornare_)
            aggiornaGrafico();
    });
}

FormGrigliaIndici::~FormGrigliaIndici() = default;

void FormGrigliaIndici::setID_Tipologia(int32_t tipo)
{
    tipologia_ = tipo;
    // The chart still shows the previous type; it is redrawn by RefreshView or when its tab is
    // opened.
    graficoDaAggiornare_ = true;
    switch (tipo) {
    case 1:
        testoTipologia_ = QStringLiteral("Indici ISTAT Costo Vita");
        toolBar_->setCommandStyle(7);   // with Modifica: a stored month can be corrected
        break;
    case 2:
        testoTipologia_ = QStringLiteral("Indici ISTAT Scala Mobile");
        toolBar_->setCommandStyle(3);
        break;
    default:
        testoTipologia_ = QStringLiteral("Errore dati");
        break;
    }
    setWindowTitle(QStringLiteral("Visualizzazione ") + testoTipologia_);
    griglia_->setID_IndiceTipologia(tipo);
}

void FormGrigliaIndici::RefreshView()
{
    griglia_->RefreshView();
    // Set before the test below, because aggiornaGrafico clears it: with the table in front it
    // stays set until the user opens the chart.
    graficoDaAggiornare_ = true;
    if (schede_->currentWidget() == grafico_)
        aggiornaGrafico();
    // As wide as the thirteen columns, so that a whole year is seen at once.
    QTableWidget* t = griglia_->gridIndice();
    int larghezza = t->frameWidth() * 2 + t->verticalScrollBar()->sizeHint().width() + 2 * schede_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    for (int c = 0; c < t->columnCount(); ++c)
        larghezza += t->columnWidth(c);
    const int margini = layout()->contentsMargins().left() + layout()->contentsMargins().right();
    // The layout margins are 4 on each side, so a table width of 850 gives a window of 858, unless
    // the toolbar is wider than the table. The height is kept as it is.
    resize(qMax(larghezza + margini, toolBar_->width() + margini), height());
}

void FormGrigliaIndici::aggiornaGrafico()
{
    grafico_->aggiorna(tipologia_, testoTipologia_);
    graficoDaAggiornare_ = false;
}

// Entry exists only for type 1; for the others the call does nothing. The result of exec is not
// examined: the grid is reloaded however the window closed, and the last filled month is selected.
void FormGrigliaIndici::nuovo()
{
    if (tipologia_ != 1)
        return;
    FormIndiceISTAT finestra(this);
    finestra.ctrlIndiceISTATForm()->setPercentuale(0);
    finestra.RefreshView();
    finestra.exec();
    RefreshView();
    mostraUltimoIndice();
}

// Serves both the toolbar and a double click in the grid, so it repeats the type check itself. An
// id of 0 means that no stored month is selected.
void FormGrigliaIndici::correggi()
{
    if (tipologia_ != 1)
        return;
    const int32_t id = griglia_->IdCorrente();
    if (id == 0) {
        gfDisplayMessage(1002, 0, vbCritical, QStringLiteral("Selezionare nella tabella il mese da correggere."));
        return;
    }
    // Taken before the reload, so that the same month can be selected again afterwards.
    const int mese = griglia_->MeseCorrente();
    FormIndiceISTAT finestra(this);
    // When the record cannot be prepared for correction, nothing was changed and no reload is
    // needed.
    if (!finestra.ImpostaCorrezione(id))
        return;
    finestra.exec();
    RefreshView();
    griglia_->MostraMese(mese);
}

void FormGrigliaIndici::ricarica()
{
    // F5 shows what other desks saved, where the user was.
    const int mese = griglia_->MeseCorrente();
    RefreshView();
    // A negative value means no month was current, so there is no place to return to.
    if (mese >= 0)
        griglia_->MostraMese(mese);
}

// Selects the last filled cell of the last row. The search goes from column 12 down: if the row is
// filled up to column 5, columns 12 to 6 are skipped and 5 is selected. It stops at column 1 even
// when that is empty, so column 0 is not chosen. An empty table is left alone.
void FormGrigliaIndici::mostraUltimoIndice()
{
    QTableWidget* t = griglia_->gridIndice();
    const int riga = t->rowCount() - 1;
    if (riga < 0)
        return;
    int colonna = 12;
    while (colonna > 1 && (!t->item(riga, colonna) || t->item(riga, colonna)->text().isEmpty()))
        --colonna;
    t->setCurrentCell(riga, colonna);
    if (QTableWidgetItem* cella = t->item(riga, colonna))
        t->scrollToItem(cella, QAbstractItemView::PositionAtCenter);
}

// Only an explicit Yes deletes. After a failure the grid is not reloaded, and the message tells an
// execution error (1015) from other refusals (1016).
void FormGrigliaIndici::elimina(int32_t id)
{
    if (gfDisplayMessage(1012, 0, vbYesNoQuestion, QString()) != vbYes)
        return;
    clsIndicePercentuale indice;
    indice.setID_IndicePercentuale(id);
    if (indice.DeleteIndicePercentuale()) {
        RefreshView();
        mostraUltimoIndice();
        return;
    }
    gfDisplayMessage(1002, indice.NumeroErrore() == RecordRiferimento::kErroreEsecuzione ? 1015 : 1016, vbCritical);
}

void FormGrigliaIndici::stampa()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    clsIndicePercentuale indice;
    // The data for the print is prepared first, under the wait cursor; the cursor is restored
    // before the result is tested, so the error message does not appear with it. Printing starts
    // only if this succeeded.
    const bool pronto = indice.InserisciPerStampa(tipologia_);
    QApplication::restoreOverrideCursor();
    if (!pronto) {
        gfDisplayMessage(1000, 1029, vbCritical);
        return;
    }
    gfStampaTabella(this, QStringLiteral("Stampa del ") + windowTitle(), QStringLiteral("rptIndicePercentuale.rpt"),
                    testoTipologia_, [this](TabellaEsportazione& t) { return gfTabellaIndiciDaStampa(testoTipologia_, t); });
}

void FormGrigliaIndici::showEvent(QShowEvent* evento)
{
    FinestraManutenzione::showEvent(evento);
    griglia_->setFocus();
}

void FormGrigliaIndici::keyPressEvent(QKeyEvent* evento)
{
    // The table has no operations of its own: F4 reaches the toolbar as its button says.
    if (evento->key() == Qt::Key_F4) {
        int16_t tasto = CodiceOperazione::EsciF4;
        toolBar_->ControlloTipoOperazione(CodiceOperazione::EsciF4, tasto);
        return;
    }
    // The other keys keep the shared behaviour: F5 ends in ricarica above, and Esc does not close
    // the window.
    FinestraManutenzione::keyPressEvent(evento);
}
