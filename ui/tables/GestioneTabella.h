#pragma once
// The management control of a maintained table: toolbar, edit area and list, in a browse
// state (list in use, edit form showing the current record) or an edit state (list and
// toolbar frozen, edit form open). The common handling of the list's operations is here;
// each table adds its own rules by overriding the operation handlers.

#include "ui/tables/SyncViewManager.h"

#include <QVector>
#include <QWidget>
#include <cstdint>

class Qel_ToolBar;
class Qel_Griglia;
class ControlloreModifica;

class GestioneTabella : public QWidget {
    Q_OBJECT
public:
    ~GestioneTabella() override;

    void setHelp_Context(int32_t contesto);
    // Enables or disables the whole control.
    void setAbilita(bool valore);
    bool StatoModifica() const { return statoModifica_; }
    // Loads the list.
    virtual void RefreshView() = 0;
    // Loads the current record into the edit form.
    void RefreshViewDettaglio();
    // Outside editing: reads the list again, makes the record `corrente` current when it is
    // still there (else the first) and loads it into the edit form.
    void Ricarica(int32_t corrente);
    int32_t idCorrente() const { return idCorrente_; }
    // Unregisters the list and drops what the parts hold; also run on destruction.
    void Reset();

    Qel_ToolBar* toolBar() const { return toolBar_; }
    Qel_Griglia* lista() const { return lista_; }
    ControlloreModifica* controllore() const { return controllore_; }

signals:
    void Esci();

protected:
    GestioneTabella(int32_t tipoSincronia, QWidget* parent);
    // Construction, once the derived control has made its controller and set the list's
    // columns: attaches the parts, registers the list and enters the browse state.
    void completa(ControlloreModifica* controllore, int stileToolbar, bool caricaLista);

    void setIdCorrente(int32_t id) { idCorrente_ = id; }
    bool inizializzazione() const { return inizializzazione_; }

    // Browse (false) or edit (true).
    void entraStato(bool modifica);
    // Raised after every change of state, for the halves that report it.
    virtual void statoCambiato(bool /*modifica*/) {}

    // The list's operations; the base gives the common behaviour.
    virtual void suNuovo();
    virtual void suModifica(const QVector<int32_t>& chiavi);
    virtual void suElimina(const QVector<int32_t>& chiavi);
    virtual void suGetPosizione(const QVector<int32_t>& chiavi);
    virtual void suStampa(const QVector<int32_t>& /*chiavi*/) {}
    virtual void suGenera(const QVector<int32_t>& /*chiavi*/) {}

    // Asks 1012 and deletes the record through the table's record class; on success the
    // lists of this kind are read again, on failure the user is told why (1015 or 1016).
    void eliminaConConferma(int32_t id);
    // Deletes one record; false with the record class's error number.
    virtual bool eliminaRecord(int32_t id, int32_t& numeroErrore) = 0;

    // Focus to the list, which reports its current row.
    void fuocoAllaLista();

private:
    void suAnnullaControllore();

    Qel_ToolBar* toolBar_ = nullptr;
    Qel_Griglia* lista_ = nullptr;
    ControlloreModifica* controllore_ = nullptr;
    LinkViewObject link_;
    int32_t tipoSincronia_;
    int32_t idCorrente_ = 0;
    bool statoModifica_ = false;
    bool inizializzazione_ = true;
    bool registrato_ = false;
};
