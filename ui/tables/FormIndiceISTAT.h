#pragma once
// "Inserimento Nuovo Indice ISTAT Costo Vita": the value of the month after the last one
// stored; "Correzione Indice ISTAT Costo Vita": a stored month's value. Closing it with
// something typed and not saved asks first.

#include <QDialog>
#include <cstdint>
#include <memory>

class ctrlIndicePercentualeForm;
class IndicePercentualeFormView;

class FormIndiceISTAT : public QDialog {
    Q_OBJECT
public:
    explicit FormIndiceISTAT(QWidget* parent = nullptr);
    ~FormIndiceISTAT() override;

    // Proposes the next period in the edit form.
    void RefreshView();
    // Opens the window on the stored month `id`, to correct its value; false (the user told)
    // when it cannot be read.
    bool ImpostaCorrezione(int32_t id);
    ctrlIndicePercentualeForm* ctrlIndiceISTATForm() const { return form_; }

    void done(int risultato) override;

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void suUpdate();
    // False when the user, asked 1011, keeps the window open.
    bool confermaAbbandono();

    ctrlIndicePercentualeForm* form_ = nullptr;
    std::unique_ptr<IndicePercentualeFormView> vista_;
    bool chiusuraPropria_ = false;
    bool correzione_ = false;
};
