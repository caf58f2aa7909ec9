/*
 * Lists the rate types that are not fixed and handles selecting, changing, deleting, copying and
 * printing them. Selecting a row stores its id and two flags, then announces them through
 * Selezione; statoCambiato() sends the same stored values when the edit state changes. Automatic
 * types cannot be changed or deleted here, but copying and printing make no such test. One lazily
 * created record object does the database work, so each operation sets the id it needs first.
 */
#include "ui/tables/ctrlTassoInteresseGest.h"

#include "comune/Messaggi.h"
#include "comune/Presentatore.h"
#include "print/TabelleRiferimento.h"
#include "comune/StatoProcesso.h"
#include "records/clsTassoInteresse.h"
#include "ui/controls/FormatoGriglia.h"
#include "ui/controls/Qel_Griglia.h"
#include "ui/controls/Qel_ToolBar.h"
#include "ui/tables/StampaTabella.h"
#include "ui/tables/ctrlTassoInteresse.h"

#include <QApplication>
#include <QCursor>

namespace {
constexpr int kStileToolbar = 5;
}

ctrlTassoInteresseGest::ctrlTassoInteresseGest(QWidget* parent)
    : GestioneTabella(TipoSincronia::TassoInteresse, parent)
{
    Qel_Griglia* l = lista();
    l->setObjectName(QStringLiteral("ctrlListaTassoInteresse"));
    toolBar()->setObjectName(QStringLiteral("ToolBarTassoInteresse"));
    using G = Qel_Griglia;
    // Header, widths, alignment and formats are parallel lists in the order of the SELECT in
    // RefreshView(). Other methods read cells by these positions: 1 description, 2 automatic, 3
    // legal rate.
    l->ImpostaTestata({"ID", "Descrizione", "Automatico", "Tasso Legale", "Tasso Sconto", "Prime Rate ABI"});
    l->ImpostaLarghezza({0, 3000, 1200, 1200, 1200, 1200});
    l->ImpostaAllineamento({G::AllineaSinistra, G::AllineaSinistra, G::AllineaCentro, G::AllineaCentro,
                            G::AllineaCentro, G::AllineaCentro});
    namespace F = FormatoGriglia;
    l->ImpostaFormato({F::PerTipo, F::PerTipo, F::SiNo, F::SiNo, F::SiNo, F::SiNo});
    controlloreTasso_ = new ctrlTassoInteresse(this);
    controlloreTasso_->setObjectName(QStringLiteral("ctrlTassoInteresse"));
    completa(controlloreTasso_, kStileToolbar, true);
}

// The record class is complete only in this source file, and destroying the unique_ptr needs it.
ctrlTassoInteresseGest::~ctrlTassoInteresseGest() = default;

clsTassoInteresse& ctrlTassoInteresseGest::record()
{
    if (!record_)
        record_ = std::make_unique<clsTassoInteresse>();
    return *record_;
}

void ctrlTassoInteresseGest::RefreshView()
{
    lista()->setStringaConnessione(gStato().gsConnessioneArchivio);
    // Fixed types are filtered out in the query itself, so they cannot be selected, copied or
    // deleted from this list.
    lista()->setStringaSQL(QStringLiteral("SELECT ID_TassoInteresse, Descrizione, Automatico, TassoLegale, TassoSconto, PrimeRate "
                                          " FROM TassoInteresse "
                                          " WHERE NOT TassoFisso"
                                          " ORDER BY Descrizione"));
    lista()->RefreshView(false);
}

void ctrlTassoInteresseGest::statoCambiato(bool modifica)
{
    emit Stato(modifica, ID_TassoInteresse(), automatico_, tassoLegale_);
}

bool ctrlTassoInteresseGest::rifiutaAutomatico()
{
    // Tests the list's current row, not a key passed in by the caller.
    if (!lista()->ElementoLista(2).toBool())
        return false;
    gfDisplayMessage(1002, 1211, vbCritical);
    return true;
}

void ctrlTassoInteresseGest::suGetPosizione(const QVector<int32_t>& chiavi)
{
    setID_TassoInteresse(chiavi.value(0));
    // Both flags are stored before the signal goes out, because statoCambiato() sends them later
    // without reading the list again.
    automatico_ = lista()->ElementoLista(2).toBool();
    tassoLegale_ = lista()->ElementoLista(3).toBool();
    RefreshViewDettaglio();
    // Sent last, when id, flags and detail already belong to the new row. These are the three
    // values, in the same order, that the three-argument ctrlTassoDettaglioGest::RefreshView()
    // takes.
    emit Selezione(ID_TassoInteresse(), automatico_, tassoLegale_);
}

void ctrlTassoInteresseGest::suModifica(const QVector<int32_t>& chiavi)
{
    if (rifiutaAutomatico())
        return;
    GestioneTabella::suModifica(chiavi);
}

void ctrlTassoInteresseGest::suElimina(const QVector<int32_t>& chiavi)
{
    if (rifiutaAutomatico())
        return;
    // Goes straight to the confirmed delete instead of through the base handler; with no key the
    // id passed is 0.
    eliminaConConferma(chiavi.value(0));
    fuocoAllaLista();
}

bool ctrlTassoInteresseGest::eliminaRecord(int32_t id, int32_t& numeroErrore)
{
    record().setID_TassoInteresse(id);
    const bool ok = record().DeleteTassoInteresse();
    // Must follow the delete on the same record object, since that object holds the error.
    numeroErrore = record().NumeroErrore();
    return ok;
}

void ctrlTassoInteresseGest::suGenera(const QVector<int32_t>& chiavi)
{
    if (gfDisplayMessage(1000, 1018, vbYesNoQuestion) != vbYes) {
        fuocoAllaLista();
        return;
    }
    // The description comes from the current row and the id from the keys, so both must refer to
    // the same type.
    const QString descrizione = lista()->ElementoLista(1).toString();
    // The reference is kept because the id and the error number are read back from this same
    // object after the copy.
    clsTassoInteresse& r = record();
    r.setID_TassoInteresse(chiavi.value(0));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool copiato = r.GeneraDaTassoEsistente(descrizione);
    QApplication::restoreOverrideCursor();
    if (copiato) {
        // Uses the id the record holds after the copy, and reports it as a rate type change so
        // that views can be synchronised.
        SyncViewManager::istanza().SyncWithDB(r.ID_TassoInteresse(), TipoSincronia::TassoInteresse);
    } else if (r.NumeroErrore() == RecordRiferimento::kErroreEsecuzione) {
        // This error number gets its own message about copying the periods; the other failures
        // share the general one below.
        gfDisplayMessage(1002, 0, vbCritical, QStringLiteral("Errore nella copia dei periodi del Tasso selezionato."));
    } else {
        gfDisplayMessage(1002, 0, vbCritical, QStringLiteral("Impossibile generare la copia del Tasso selezionato."));
    }
    fuocoAllaLista();
}

void ctrlTassoInteresseGest::suStampa(const QVector<int32_t>& chiavi)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The shared record may still hold the id of an earlier delete or copy, so it is set again
    // before the print data is prepared.
    record().setID_TassoInteresse(chiavi.value(0));
    const bool pronto = record().InserisciPerStampa();
    // Ends the wait cursor on both paths, before the error message or the print step.
    QApplication::restoreOverrideCursor();
    if (!pronto) {
        gfDisplayMessage(1000, 1029, vbCritical);
        return;
    }
    gfStampaTabella(window(), QStringLiteral("Stampa Tassi"), QStringLiteral("rptTassoInteresse.rpt"), QString(),
                    gfTabellaTassiDaStampa);
    fuocoAllaLista();
}
