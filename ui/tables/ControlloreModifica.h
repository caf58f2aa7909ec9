#pragma once
// The edit controller of a maintained table: knows whether a new or an existing record is
// being edited, asks before saving or dropping what was typed, saves through the form
// view, and tells its management control when editing ends.

#include <QWidget>
#include <cstdint>

class FormModifica;

// The message of a failed save: another desk's change at the same time (1251), the archive's
// rights (1253), or `generico`.
int gfMessaggioScritturaNonRiuscita(int generico);

class ControlloreModifica : public QWidget {
    Q_OBJECT
public:
    // How the edit form was opened.
    static constexpr int32_t AperturaModifica = 1;
    static constexpr int32_t AperturaNuovo = 2;

    void setHelp_Context(int32_t contesto);
    // Passed to the edit form's AbilitaControllo.
    void setAbilitato(bool valore);
    int32_t TipoApertura() const { return tipoApertura_; }
    void setTipoApertura(int32_t tipo) { tipoApertura_ = tipo; }
    // Remembers the record and loads it into the edit form (0 clears the form).
    void RefreshView(int32_t id);
    // Attaches the edit form to its form view.
    virtual void ImpostaControllo() = 0;
    // Drops the form view.
    virtual void Reset() = 0;

    FormModifica* form() const { return form_; }

signals:
    void Annulla();   // editing ended without saving
    void Conferma();  // editing ended after a save, or after the user declined to save

protected:
    explicit ControlloreModifica(QWidget* parent = nullptr);
    // Places the edit form inside the controller and listens to its buttons.
    void impostaForm(FormModifica* form);
    virtual void caricaVista(int32_t id) = 0;
    virtual bool salvaVista(bool nuovo, int32_t id) = 0;

    void focusInEvent(QFocusEvent* evento) override;

private:
    void suAnnulla();
    void suConferma();

    FormModifica* form_ = nullptr;
    int32_t id_ = 0;
    int32_t tipoApertura_ = 0;
};
