#pragma once
// Month and year chosen from two lists (no typing): the period of a new index value.

#include <QWidget>
#include <cstdint>

class QComboBox;
class QGridLayout;
class QLabel;

class ctrlSelezionaPeriodo : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int ImpostaCombo READ ImpostaCombo WRITE setImpostaCombo)
public:
    explicit ctrlSelezionaPeriodo(QWidget* parent = nullptr);

    int32_t Anno() const { return anno_; }
    // Chooses the year in its list; a year the list lacks leaves the list empty and is kept
    // only until the next choice.
    void setAnno(int32_t anno);
    // Adds a year outside the proposed ones to the list, in its place (a month corrected
    // years later).
    void aggiungiAnno(int32_t anno);
    uint8_t Mese() const { return mese_; }
    void setMese(uint8_t mese);
    // Year × 100 + month; only a non-zero 6-digit number is accepted.
    int32_t Periodo() const { return anno_ * 100 + mese_; }
    void setPeriodo(int32_t periodo);
    QString MeseDESCRIZIONE() const;
    bool Abilitato() const;
    void setAbilitato(bool valore);
    // 0: month list above the year list; 1: the year beside the month, on one line.
    int ImpostaCombo() const { return impostaCombo_; }
    void setImpostaCombo(int layout);
    void Puliscicampi();
    Q_INVOKABLE void setHelp_Context(int32_t contesto);

    QComboBox* cboMese() const { return cboMese_; }
    QComboBox* cboAnno() const { return cboAnno_; }

signals:
    // The user has chosen a month, and the year is 1900 or later.
    void CambioPeriodo();

private:
    void scelta();

    QComboBox* cboMese_ = nullptr;
    QComboBox* cboAnno_ = nullptr;
    QLabel* lblMese_ = nullptr;
    QLabel* lblAnno_ = nullptr;
    QGridLayout* griglia_ = nullptr;
    int32_t anno_ = 0;
    uint8_t mese_ = 0;
    int impostaCombo_ = 0;
    bool silenzio_ = false;
};
