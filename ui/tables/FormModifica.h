#pragma once
// What every edit form of the maintenance screens shares: the "&Conferma" and "&Annulla"
// buttons, the record of whether the user typed anything, enabling and locking all fields
// at once, and the help topic of its fields.

#include <QWidget>
#include <cstdint>

class QPushButton;

class FormModifica : public QWidget {
    Q_OBJECT
public:
    explicit FormModifica(QWidget* parent = nullptr);

    bool CampiModificati() const { return campiModificati_; }
    void setCampiModificati(bool v) { campiModificati_ = v; }

    // Enables labels, frames, buttons and check boxes, and unlocks the formatted fields, or
    // the reverse.
    void AbilitaControllo(bool valore);
    Q_INVOKABLE void setHelp_Context(int32_t contesto);

    QPushButton* cmdConferma() const { return cmdConferma_; }
    QPushButton* cmdAnnulla() const { return cmdAnnulla_; }

signals:
    void Annulla();
    void Conferma();

protected:
    // Checks the fields; on a fault tells the user, puts the focus on the field, false.
    virtual bool controllaCampi() { return true; }
    // The field that takes the focus when the form gets it.
    virtual QWidget* primoCampo() const = 0;
    // Watches the keys typed in every field placed so far (call after building the fields).
    void osservaTasti();

    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;

private:
    QPushButton* cmdConferma_ = nullptr;
    QPushButton* cmdAnnulla_ = nullptr;
    bool campiModificati_ = false;
};
