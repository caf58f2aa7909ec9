#pragma once
// "Pratiche": the case files saved in the archive (new, open, duplicate, delete), the
// movements of the open one in an editable grid, its options, "Calcola" with the results and
// the detail, the print of the "Prospetto di calcolo" and the CSV export of the detail.
// The window reads its controls into a Pratica, hands it to the core and shows what comes back.

#include "engine/CalcoloPratica.h"

#include <QDialog>
#include <functional>

class GrigliaMovimenti;
class RiquadroNatura;
class Qel_TextBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

class FormPratiche : public QDialog {
    Q_OBJECT
public:
    explicit FormPratiche(QWidget* genitore = nullptr);
    ~FormPratiche() override;

    // --- Commands (the buttons) ---
    void nuova();
    // Opens the pratica of the list's row; asks first about unsaved changes.
    bool apri(int riga);
    bool salva();
    void duplica();
    void elimina();
    bool calcola();
    void stampa();
    bool esportaCsv();

    // The file the CSV goes to; replaceable (tests). Empty: cancelled.
    std::function<QString(QWidget*)> chiediFileCsv;

    // --- State, for tests ---
    Pratica praticaDaiCampi() const;
    bool anniBisestili366() const;
    const RisultatoPratica& risultato() const { return risultato_; }
    bool risultatiValidi() const { return risultatiValidi_; }
    bool modificata() const { return modificata_; }
    GrigliaMovimenti* griglia() const { return griglia_; }
    QListWidget* elenco() const { return lstPratiche_; }
    QLineEdit* campoNome() const { return txtNome_; }
    Qel_TextBox* campoCalcoloAl() const { return txtAl_; }
    Qel_TextBox* campoDomanda() const { return txtDomanda_; }
    Qel_TextBox* campoTassoFisso() const { return txtTassoFisso_; }
    QComboBox* listaTasso() const { return cmbTasso_; }
    QComboBox* listaImputazione() const { return cmbImputazione_; }
    QCheckBox* casellaBisestili() const { return chkBisestili_; }
    QTableWidget* dettaglio() const { return tblDettaglio_; }
    QLabel* risultatoTotale() const { return lblTotale_; }
    RiquadroNatura* riquadroNatura() const { return natura_; }
    // The name and the figure of the totals shown, as on screen.
    QStringList totaliMostrati() const;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void costruisci();
    void caricaTassi();
    void caricaElenco(int32_t selezionare = 0);
    void mostraPratica(const Pratica& p, bool bisestili);
    void mostraRisultato();
    void pulisciRisultato();
    void segnaModificata();
    // Unsaved changes: Yes saves, No drops them, Cancel keeps the window as it is.
    bool lasciaPratica();
    // The list's row, or none after saying that one must be chosen.
    QListWidgetItem* voceScelta(int riga);

    int32_t id_ = 0;
    bool modificata_ = false;
    bool caricamento_ = false;
    bool risultatiValidi_ = false;
    Pratica calcolata_;
    RisultatoPratica risultato_;

    QListWidget* lstPratiche_ = nullptr;
    QLineEdit* txtNome_ = nullptr;
    QPlainTextEdit* txtNote_ = nullptr;
    GrigliaMovimenti* griglia_ = nullptr;
    QComboBox* cmbTasso_ = nullptr;
    Qel_TextBox* txtTassoFisso_ = nullptr;
    Qel_TextBox* txtDomanda_ = nullptr;
    QComboBox* cmbImputazione_ = nullptr;
    Qel_TextBox* txtAl_ = nullptr;
    QCheckBox* chkBisestili_ = nullptr;
    QLabel* lblTotali_[6] = {};
    QLabel* lblNomiTotali_[6] = {};
    RiquadroNatura* natura_ = nullptr;
    QLabel* lblTotale_ = nullptr;
    QLabel* lblAvvisi_ = nullptr;
    QTableWidget* tblDettaglio_ = nullptr;
    QPushButton* cmdStampa_ = nullptr;
    QPushButton* cmdCsv_ = nullptr;
};

// Opens the window modally (menu "File > Pratiche").
void ApriPratiche(QWidget* genitore);
