#pragma once
// The part of the "Pratiche" window that depends on what the case file claims: "Natura",
// then for labour credits "Dipendente pubblico" and the helper that adds a run of monthly
// credits ("Crediti periodici"), for a debt of value the damage, "Valori al", "Data del
// fatto", the interest period and "Sentenza al". Only the fields of the chosen nature show.

#include "engine/Pratica.h"

#include <QGroupBox>

class Qel_TextBox;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QWidget;

class RiquadroNatura : public QGroupBox {
    Q_OBJECT
public:
    explicit RiquadroNatura(QWidget* genitore = nullptr);

    void mostra(const Pratica& p);
    // The nature and its fields into the pratica; the fields of the other natures left empty.
    void leggi(Pratica& p) const;
    NaturaPratica natura() const;

    // The run of monthly credits of the helper; false with the reason shown.
    bool creditiPeriodici(QVector<MovimentoPratica>& crediti);

    QComboBox* listaNatura() const { return cmbNatura_; }
    QCheckBox* casellaPubblico() const { return chkPubblico_; }
    QLineEdit* campoDalMese() const { return txtDalMese_; }
    QLineEdit* campoAlMese() const { return txtAlMese_; }
    Qel_TextBox* campoImportoPeriodico() const { return txtImportoPeriodico_; }
    QSpinBox* campoGiorno() const { return spnGiorno_; }
    QCheckBox* casellaTredicesima() const { return chkTredicesima_; }
    Qel_TextBox* campoDanno() const { return txtDanno_; }
    Qel_TextBox* campoValoriAl() const { return txtValoriAl_; }
    Qel_TextBox* campoDataFatto() const { return txtDataFatto_; }
    QComboBox* listaInteressi() const { return cmbInteressi_; }
    Qel_TextBox* campoSentenza() const { return txtSentenza_; }

signals:
    void modificata();
    // "Aggiungi crediti" pressed with a valid run.
    void aggiungiCrediti(const QVector<MovimentoPratica>& crediti);

private:
    void aggiornaVisibilita();

    QComboBox* cmbNatura_ = nullptr;
    QWidget* lavoro_ = nullptr;
    QWidget* valore_ = nullptr;
    QCheckBox* chkPubblico_ = nullptr;
    QLineEdit* txtDalMese_ = nullptr;
    QLineEdit* txtAlMese_ = nullptr;
    Qel_TextBox* txtImportoPeriodico_ = nullptr;
    QSpinBox* spnGiorno_ = nullptr;
    QCheckBox* chkTredicesima_ = nullptr;
    QLineEdit* txtDescrizionePeriodica_ = nullptr;
    Qel_TextBox* txtDanno_ = nullptr;
    Qel_TextBox* txtValoriAl_ = nullptr;
    Qel_TextBox* txtDataFatto_ = nullptr;
    QComboBox* cmbInteressi_ = nullptr;
    Qel_TextBox* txtSentenza_ = nullptr;
};
