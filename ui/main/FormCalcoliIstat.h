#pragma once
// "Calcoli ISTAT": the everyday calculations on the FOI index in one window with a tab each
// (TFR, Canone di locazione, Assegno di mantenimento, Coefficienti). The window reads its
// fields, asks the engine and shows the result table; the table is printed through the
// report engine and exported as CSV.

#include "print/TabellaEsportazione.h"

#include <QDialog>
#include <array>
#include <memory>

class FonteDati;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTableWidget;

class FormCalcoliIstat : public QDialog {
    Q_OBJECT
public:
    enum Scheda { kSchedaTfr = 0, kSchedaCanone, kSchedaAssegno, kSchedaCoefficienti };

    // `fonte` nullptr: the archive.
    explicit FormCalcoliIstat(QWidget* parent = nullptr, FonteDati* fonte = nullptr);
    ~FormCalcoliIstat() override;

    // The calculation of the current tab; false when refused (the message has been shown).
    bool calcola();
    // The result of the current tab to the print window; false when there is none or the
    // print table could not be filled (the message has been shown).
    bool stampa();
    // The result of the current tab to a CSV file.
    bool esportaCsv(const QString& percorso);
    const TabellaEsportazione& tabella() const;

private:
    QWidget* schedaTfr();
    QWidget* schedaCanone();
    QWidget* schedaAssegno();
    QWidget* schedaCoefficienti();
    void proponiMesi();
    void sorvegliaDati(int scheda);
    void mostraRisultato();
    bool rifiuta(const QString& testo);
    bool calcolaTfr(TabellaEsportazione& t, QString& errore);
    bool calcolaCanone(TabellaEsportazione& t, QString& errore);
    bool calcolaAssegno(TabellaEsportazione& t, QString& errore);
    bool calcolaCoefficienti(TabellaEsportazione& t, QString& errore);

    std::unique_ptr<FonteDati> fonteArchivio_;
    FonteDati* fonte_ = nullptr;
    std::array<TabellaEsportazione, 4> risultati_;

    QTabWidget* schede_ = nullptr;
    QLabel* lblRiepilogo_ = nullptr;
    QTableWidget* tblRisultati_ = nullptr;
    // TFR
    QComboBox* cmbTipoTfr_ = nullptr;
    QLineEdit* txtMeseTfr_ = nullptr;
    QLineEdit* txtAnnoTfr_ = nullptr;
    QLineEdit* txtFondo_ = nullptr;
    QLineEdit* txtAlTfr_ = nullptr;
    QTableWidget* tblAnticipi_ = nullptr;
    // Rent
    QLineEdit* txtCanone_ = nullptr;
    QLineEdit* txtMeseCanone_ = nullptr;
    QComboBox* cmbQuotaCanone_ = nullptr;
    QCheckBox* chkBiennale_ = nullptr;
    QLineEdit* txtRichiesta_ = nullptr;
    // Allowance
    QLineEdit* txtImportoAssegno_ = nullptr;
    QLineEdit* txtDalAssegno_ = nullptr;
    QLineEdit* txtAlAssegno_ = nullptr;
    QLineEdit* txtQuotaAssegno_ = nullptr;
    // Coefficients
    QLineEdit* txtAlCoefficienti_ = nullptr;
    QLineEdit* txtDalCoefficienti_ = nullptr;
    QCheckBox* chkAnnuali_ = nullptr;
};
