/*
 * Shows the coefficients of one index kind in a grid and applies the rules on which rows may be
 * changed. The kind must be set with setID_IndiceTipologia() before RefreshView(), because it
 * selects the query filter, the toolbar style, the printed title and the refusals. The handlers
 * run their own checks first and pass permitted requests on to GestioneTabella. Deleting and
 * printing share one record object, created on first use.
 */
#include "ui/tables/ctrlIndiceRaccordoGest.h"

#include "comune/Messaggi.h"
#include "comune/Presentatore.h"
#include "print/TabelleRiferimento.h"
#include "comune/StatoProcesso.h"
#include "records/clsIndiceRaccordo.h"
#include "ui/controls/FormatoGriglia.h"
#include "ui/controls/Qel_Griglia.h"
#include "ui/controls/Qel_ToolBar.h"
#include "ui/tables/StampaTabella.h"
#include "ui/tables/ctrlIndiceRaccordo.h"

#include <QApplication>

namespace {
constexpr int kStileCostoVita = 7;
constexpr int kStileScalaMobile = 3;
}

ctrlIndiceRaccordoGest::ctrlIndiceRaccordoGest(QWidget* parent)
    : GestioneTabella(TipoSincronia::IndiceRaccordo, parent)
{
    Qel_Griglia* l = lista();
    l->setObjectName(QStringLiteral("ctrlListaIndiceRaccordo"));
    toolBar()->setObjectName(QStringLiteral("ToolBarIndiceRaccordo"));
    using G = Qel_Griglia;
    namespace F = FormatoGriglia;
    // The four lists below are parallel and follow the column order of the SELECT in
    // RefreshView(). The id column has width 0, so it is loaded but not seen.
    l->ImpostaTestata({"ID", "Decorrenza", "Coefficiente", "Automatico"});
    l->ImpostaLarghezza({0, 2500, 2000, 2000});
    l->ImpostaAllineamento({G::AllineaSinistra, G::AllineaDestra, G::AllineaDestra, G::AllineaCentro});
    l->ImpostaFormato({F::PerTipo, F::Data, F::Decimale, F::SiNo});
    l->setDecimali(4);
    controlloreRaccordo_ = new ctrlIndiceRaccordo(this);
    controlloreRaccordo_->setObjectName(QStringLiteral("ctrlIndiceRaccordo"));
    completa(controlloreRaccordo_, kStileCostoVita, true);
}

// Defined here because the header only forward-declares clsIndiceRaccordo, and unique_ptr needs
// the complete type to destroy it.
ctrlIndiceRaccordoGest::~ctrlIndiceRaccordoGest() = default;

clsIndiceRaccordo& ctrlIndiceRaccordoGest::record()
{
    if (!record_)
        record_ = std::make_unique<clsIndiceRaccordo>();
    return *record_;
}

void ctrlIndiceRaccordoGest::setID_IndiceTipologia(int32_t tipo)
{
    tipologia_ = tipo;
    switch (tipo) {
    case 1: testoTipologia_ = QStringLiteral("Indici Raccordo Costo Vita"); break;
    case 2: testoTipologia_ = QStringLiteral("Indici Raccordo Scala Mobile"); break;
    default: testoTipologia_ = QStringLiteral("Errore dati"); break;
    }
}

void ctrlIndiceRaccordoGest::RefreshView()
{
    if (tipologia_ == 0)
        return;
    lista()->setStringaConnessione(gStato().gsConnessioneArchivio);
    // CostoVita and ScalaMobile are used directly as conditions, so each kind lists the rows where
    // its own column is true, oldest start date first.
    lista()->setStringaSQL(QStringLiteral("SELECT ID_IndiceRaccordo, Decorrenza, Coefficiente, Automatico"
                                          " FROM IndiceRaccordo "
                                          " WHERE ") +
                           (tipologia_ == 1 ? QStringLiteral(" CostoVita") : QStringLiteral(" ScalaMobile")) +
                           QStringLiteral(" ORDER BY Decorrenza"));
    lista()->RefreshView(false);
    toolBar()->setCommandStyle(tipologia_ == 2 ? kStileScalaMobile : kStileCostoVita);
}

bool ctrlIndiceRaccordoGest::rifiutaAutomatico()
{
    // Column 3, counting from 0, is Automatico in the SELECT; moving the columns there means
    // changing this index too.
    if (!lista()->ElementoLista(3).toBool())
        return false;
    gfDisplayMessage(1002, 1226, vbCritical);
    return true;
}

void ctrlIndiceRaccordoGest::suNuovo()
{
    // The kind is tested before the row, so for kind 2 a change is refused with this message even
    // when the row is also automatic.
    if (tipologia_ == 2) {
        gfDisplayMessage(1002, 1213, vbCritical);
        return;
    }
    GestioneTabella::suNuovo();
}

void ctrlIndiceRaccordoGest::suModifica(const QVector<int32_t>& chiavi)
{
    if (tipologia_ == 2) {
        gfDisplayMessage(1002, 1212, vbCritical);
        return;
    }
    if (rifiutaAutomatico())
        return;
    GestioneTabella::suModifica(chiavi);
}

void ctrlIndiceRaccordoGest::suElimina(const QVector<int32_t>& chiavi)
{
    if (rifiutaAutomatico())
        return;
    GestioneTabella::suElimina(chiavi);
}

bool ctrlIndiceRaccordoGest::eliminaRecord(int32_t id, int32_t& numeroErrore)
{
    record().setID_IndiceRaccordo(id);
    const bool ok = record().DeleteIndiceRaccordo();
    // The error number is read from the same record object that ran the delete, before anything
    // else can use it.
    numeroErrore = record().NumeroErrore();
    return ok;
}

void ctrlIndiceRaccordoGest::suStampa(const QVector<int32_t>&)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool pronto = record().InserisciPerStampa(tipologia_);
    // Restored before either outcome is shown, so the message does not appear under a wait cursor;
    // Qt stacks override cursors, so each set needs its own restore.
    QApplication::restoreOverrideCursor();
    if (!pronto) {
        gfDisplayMessage(1000, 1029, vbCritical);
        return;
    }
    // For kind 1 the window title becomes "Stampa Indici Raccordo Costo Vita". The lambda reads
    // testoTipologia_ through this, so the control must still exist when it runs.
    gfStampaTabella(window(), QStringLiteral("Stampa ") + testoTipologia_, QStringLiteral("rptIndiceRaccordo.rpt"),
                    testoTipologia_, [this](TabellaEsportazione& t) { return gfTabellaRaccordiDaStampa(testoTipologia_, t); });
}
