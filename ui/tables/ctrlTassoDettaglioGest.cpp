/*
 * Lists the periods of one rate type and keeps the edit form on the selected period. The
 * three-argument RefreshView() is the entry point: it stores the type, loads the list and opens
 * the first period. The stored type then serves the later reloads, new periods and deletions. The
 * legal-rate flag is passed to the edit controller for saving, and here it makes a deletion
 * request a reload of the legal rates.
 */
#include "ui/tables/ctrlTassoDettaglioGest.h"

#include "comune/StatoProcesso.h"
#include "records/clsTassoDettaglio.h"
#include "ui/controls/FormatoGriglia.h"
#include "ui/controls/Qel_Griglia.h"
#include "ui/controls/Qel_ToolBar.h"
#include "ui/tables/ctrlTassoDettaglio.h"

namespace {
constexpr int kStileToolbar = 4;
}

ctrlTassoDettaglioGest::ctrlTassoDettaglioGest(QWidget* parent)
    : GestioneTabella(TipoSincronia::TassoDettaglio, parent)
{
    Qel_Griglia* l = lista();
    l->setObjectName(QStringLiteral("ctrlListaTassoDettaglio"));
    toolBar()->setObjectName(QStringLiteral("ToolBarTassoDettaglio"));
    using G = Qel_Griglia;
    namespace F = FormatoGriglia;
    l->ImpostaTestata({"ID_TassoDettaglio", "Decorrenza", "Tasso"});
    l->ImpostaLarghezza({0, 2000, 2500});
    l->ImpostaAllineamento({G::AllineaSinistra, G::AllineaDestra, G::AllineaDestra});
    l->ImpostaFormato({F::PerTipo, F::Data, F::Decimale});
    l->setDecimali(4);
    controlloreDettaglio_ = new ctrlTassoDettaglio(this);
    controlloreDettaglio_->setObjectName(QStringLiteral("ctrlTassoDettaglio"));
    // The list is loaded when a rate type is chosen.
    completa(controlloreDettaglio_, kStileToolbar, false);
}

// Kept in the source file, where clsTassoDettaglio is complete, as the unique_ptr member requires.
ctrlTassoDettaglioGest::~ctrlTassoDettaglioGest() = default;

clsTassoDettaglio& ctrlTassoDettaglioGest::record()
{
    if (!record_)
        record_ = std::make_unique<clsTassoDettaglio>();
    return *record_;
}

void ctrlTassoDettaglioGest::RefreshView()
{
    lista()->setStringaConnessione(gStato().gsConnessioneArchivio);
    lista()->setStringaSQL(QStringLiteral("SELECT ID_TassoDettaglio,"
                                          " Decorrenza,"
                                          " Tasso"
                                          " FROM TassoDettaglio"
                                          " WHERE ID_TassoInteresse = ?"
                                          " ORDER BY Decorrenza;"));
    // Fills the single ? of the query, so it must change together with the WHERE clause.
    lista()->setParametriSQL({idTassoInteresse_});
    lista()->RefreshView(false);
}

void ctrlTassoDettaglioGest::RefreshView(int32_t ID_TassoInteresse, bool Automatico, bool TassoLegale)
{
    // Stored before the reload, because RefreshView() takes its query parameter from this field.
    idTassoInteresse_ = ID_TassoInteresse;
    automatico_ = Automatico;
    tassoLegale_ = TassoLegale;
    RefreshView();
    // The query sorts by start date, so row 0 is the earliest period; an empty list gives id 0.
    setIDTassoDettaglio(lista()->NoRecord() ? 0 : lista()->ID_Array(0));
    controlloreDettaglio_->setTassoLegale(tassoLegale_);
    RefreshViewDettaglio();
}

void ctrlTassoDettaglioGest::statoCambiato(bool modifica)
{
    emit Stato(modifica, IDTassoDettaglio());
}

void ctrlTassoDettaglioGest::suNuovo()
{
    // Id 0 drops the selected period before the detail is refreshed, so the new entry does not
    // start out tied to an existing row.
    setIDTassoDettaglio(0);
    RefreshViewDettaglio();
    entraStato(true);
    // Gives the new period its owner; with type 0 the form's controllaCampi() refuses to confirm.
    controlloreDettaglio_->setID_TassoInteresse(idTassoInteresse_);
    controlloreDettaglio_->setTipoApertura(ControlloreModifica::AperturaNuovo);
}

void ctrlTassoDettaglioGest::suGetPosizione(const QVector<int32_t>& chiavi)
{
    // value(0) returns 0 instead of failing when no key is passed.
    setIDTassoDettaglio(chiavi.value(0));
    controlloreDettaglio_->setTassoLegale(tassoLegale_);
    RefreshViewDettaglio();
}

bool ctrlTassoDettaglioGest::eliminaRecord(int32_t id, int32_t& numeroErrore)
{
    // Raised before the delete is tried, so the reload is requested whatever the result.
    if (tassoLegale_)
        gStato().gbRicaricaTassiLegali = true;
    record().setID_TassoDettaglio(id);
    const bool ok = record().DeleteTassoDettaglio();
    numeroErrore = record().NumeroErrore();
    return ok;
}
