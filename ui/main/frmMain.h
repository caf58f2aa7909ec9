#pragma once
// The calculation window, the program's only permanent window. The user picks one of four
// modes in the side panel, types the dates and the capital, chooses the options of the mode,
// runs the calculation with "Calcola" and reads the results.
//
// The menu bar carries every command of the window. The commands whose windows live
// elsewhere (printer setup, update, browser, maintenance tables, help) are reachable through
// the accessors below; they stay disabled until their owner connects them
// (`collegaMenu`).

#include "comune/Impostazioni.h"
#include "engine/CodiciCalcolo.h"
#include "print/StampaCalcolo.h"

#include <QDate>
#include <QMainWindow>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class BusinessRoulesManager;
struct ListaOpzioni;
class PannelloModi;
class Qel_TextBox;
class ctrlSelezionaTassoInteresse;
class TabellaDettaglio;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QToolButton;

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(const Impostazioni& impostazioni, QWidget* parent = nullptr);
    ~frmMain() override;

    // --- Commands ---
    // A click on mode button i.
    void sceltaModo(int modo);
    // Currency switch: true euro, false lire. Converts the amounts on screen once.
    void impostaValuta(bool euro);
    // Checks the inputs, fills the request, runs it and shows the results. A quiet run is
    // one the user did not ask for (leaving the capital): it shows no message, asks no
    // question and moves no focus; when it would have needed to, it leaves no figures.
    void eseguiCalcolo(bool silenzioso);
    // The "Stampa" icon: prints the last calculation through the print window.
    void stampaCalcolo();
    // Opens the browser window on an address (the "Internet" icon, the manual update).
    void ApriInternet(const QString& varIndirizzoWEB);
    // After the interest rate window has closed: reloads the rate-type selector when rate
    // types changed, and selects the fixed-rate type again.
    void aggiornaSelettoreTassi();
    // Clears the results; without force only when there are results to clear.
    void pulisciRisultati(bool forza);
    // Warnings of the last calculation shown under its results (periods without a rate in
    // force, a rate carried past its last period); they are printed with the figures.
    void mostraAvvertimenti(const QStringList& avvertimenti);

    // --- Menu commands, for the modules that own their windows ---
    QAction* mnuPratiche() const { return mnuPratiche_; }
    QAction* mnuImpostaStampante() const { return mnuImpostaStampante_; }
    QAction* mnuEsci() const { return mnuEsci_; }
    QAction* mnuEuro() const { return mnuEuro_; }
    QAction* mnuLire() const { return mnuLire_; }
    QAction* mnuAggiornamentoAutomatico() const { return mnuAggiornamentoAutomatico_; }
    QAction* mnuAggiornamentoManuale() const { return mnuAggiornamentoManuale_; }
    QAction* mnuIndiciCostoVita() const { return mnuIndiciCostoVita_; }
    QAction* mnuIndiciScalaMobile() const { return mnuIndiciScalaMobile_; }
    QAction* mnuRaccordoCostoVita() const { return mnuRaccordoCostoVita_; }
    QAction* mnuRaccordoScalaMobile() const { return mnuRaccordoScalaMobile_; }
    QAction* mnuTassoInteresse() const { return mnuTassoInteresse_; }
    QAction* mnuGuida() const { return mnuGuida_; }
    QAction* mnuInformazioni() const { return mnuInformazioni_; }
    // Enables a menu command and runs `comando` when it is chosen.
    static void collegaMenu(QAction* voce, std::function<void()> comando);

    // --- State read by the print and by tests ---
    const Impostazioni& impostazioni() const { return impostazioni_; }
    int modo() const { return modo_; }
    bool euro() const { return euro_; }
    bool risultatiValidi() const { return risultatiValidi_; }
    bool devalutazione() const { return devalutazione_; }
    int32_t tassoSelezionato() const { return idTassoSelezionato_; }
    QDate dataDecorrenza() const { return dataDecorrenza_; }
    QDate dataScadenza() const { return dataScadenza_; }
    // Month and year of the index months, e.g. "Marzo 1998", possibly prefixed "(*) " / "(**) ".
    QString tagIndiceDecorrenza() const { return tagIndiceDecorrenza_; }
    QString tagIndiceScadenza() const { return tagIndiceScadenza_; }
    // The notes of the last revaluation, prefixed "(*) " and "(**) "; empty when none.
    QString notaIndiceMinimo() const { return notaIndiceMinimo_; }
    QString notaIndiceMassimo() const { return notaIndiceMassimo_; }
    bool datiPieDiPagina() const { return datiPieDiPagina_; }
    void setDatiPieDiPagina(bool v) { datiPieDiPagina_ = v; }
    QString titoloReport() const { return titoloReport_; }
    void setTitoloReport(const QString& v) { titoloReport_ = v; }
    // The calculation request; created by the first calculation (null before).
    BusinessRoulesManager* motore() const { return motore_.get(); }
    // The text of the selected entry of an option list, by the list's name.
    QString testoLista(const QString& nomeLista) const;
    ctrlSelezionaTassoInteresse* selettoreTassi() const { return ctrlSelezionaTassoInteresse_; }
    // Text of the further-damage warning (the report's "Dicitura").
    QString testoNonMaggiorDanno() const;
    // What the print of the last calculation states beside its figures, taken when they
    // were computed.
    const DatiStampaCalcolo& datiStampa() const { return datiStampa_; }
    // The fixed rate of Interesse Convenzionale: an entry of the list or any rate typed.
    double tassoFissoScelto() const;

    // The status-bar panel of the last ISTAT index month, read again from the archive
    // (frmMainStatoDati.cpp); shown as a warning when the month is old.
    void aggiornaStatoIndici();
    QLabel* pannelloIndici() const { return pnlIndici_; }

protected:
    void closeEvent(QCloseEvent* evento) override;
    // Back from any other window (maintenance, updates): the indices may have changed.
    void changeEvent(QEvent* evento) override;

private:
    // Building the window (frmMain.cpp)
    void costruisciPannelloDati(QWidget* area);
    void costruisciBarraStato();
    void costruisciMenu();           // frmMainMenu.cpp
    void caricamento();
    void sfondoBianco();
    void riempiLista(QComboBox* lista, const ListaOpzioni& opzioni);

    // Window behaviour (frmMain.cpp)
    void disponiModo();
    void impostaDidascalieRisultati();
    std::array<QComboBox*, 3> listeCondivise() const;
    std::array<int, 3> opzioniCondivise() const;
    void regolaRivalutazioneParziale();
    void regolaTassoImposto();
    void regolaTipoTasso();
    void tassoScelto(int32_t id);
    void apriCalendario(int indice);
    void aggiornaOrologio();
    void mostraRegimeTasso();
    QString descrizioneTassoApplicato() const;
    void ricordaGeometria() const;
    void ripristinaGeometria();
    void mostraStato(const QString& testo);

    // Running a calculation (frmMainCalcolo.cpp)
    bool controlliInput(bool silenzioso);
    void riempiRichiesta();
    void mostraRisultati();
    double valoreCampo(const Qel_TextBox* campo) const;
    static void scriviValore(Qel_TextBox* campo, double valore);
    void quietoSuCapitale();
    void quietoSuCapitaleFinale();
    void fotografaOpzioni();

    Impostazioni impostazioni_;

    // State
    int modo_ = kSchedaRivalutazione;  // the calculation mode, as the request's Scheda
    bool euro_ = false;
    QDate dataDecorrenza_;
    QDate dataScadenza_;
    uint8_t meseDecorrenza_ = 0;
    int16_t annoDecorrenza_ = 0;
    uint8_t meseScadenza_ = 0;
    int16_t annoScadenza_ = 0;
    bool devalutazione_ = false;
    int32_t idTassoSelezionato_ = 0;
    bool risultatiValidi_ = false;
    bool calcoloInCorso_ = false;
    QString notaIndiceMinimo_;
    QString notaIndiceMassimo_;
    QString tagIndiceDecorrenza_;
    QString tagIndiceScadenza_;
    bool datiPieDiPagina_ = false;
    QString titoloReport_;
    std::unique_ptr<BusinessRoulesManager> motore_;
    DatiStampaCalcolo datiStampa_;
    // Per mode, the entries of the lists several modes show (year length, anatocism,
    // further damage), as last chosen in that mode.
    std::array<std::array<int, 3>, 4> opzioniModo_{};

    // Side panel
    PannelloModi* pannello_ = nullptr;

    // Data panel
    Qel_TextBox* cntDecorrenza_ = nullptr;
    Qel_TextBox* cntScadenza_ = nullptr;
    Qel_TextBox* cntCapitale_ = nullptr;
    Qel_TextBox* cntTassoImposto_ = nullptr;
    Qel_TextBox* cntCapitaleFinale_ = nullptr;
    std::array<Qel_TextBox*, 8> cntRisultato_{};
    std::array<QLabel*, 5> lblSimboloValuta_{};
    std::array<QLabel*, 7> lblRisultato_{};
    std::array<QToolButton*, 2> cmdDatario_{};
    QLabel* lblNote_ = nullptr;
    QLabel* lblNonMaggiorDanno_ = nullptr;
    QLabel* lblAvvertimenti_ = nullptr;
    QLabel* lblRegimeTasso_ = nullptr;
    TabellaDettaglio* tblDettaglio_ = nullptr;
    QComboBox* cmbIndiceRivalutazione_ = nullptr;
    QComboBox* cmbRivalutazioneInteresse_ = nullptr;
    QComboBox* cmbCalcoloRivalutazioneParziale_ = nullptr;
    QComboBox* cmbDurataAnno_ = nullptr;
    QComboBox* cmbAnatocismo_ = nullptr;
    QComboBox* cmbMaggiorDanno_ = nullptr;
    QComboBox* cmbTassoInteresse_ = nullptr;
    std::array<QRadioButton*, 2> optRivalutazioneInteresse_{};
    QCheckBox* chkCalcoloRivalutazioneParziale_ = nullptr;
    QCheckBox* chkTransazionePost2012_ = nullptr;
    ctrlSelezionaTassoInteresse* ctrlSelezionaTassoInteresse_ = nullptr;

    QWidget* frameIndiceRivalutazione_ = nullptr;
    QWidget* frameRivalutazioneInteresse_ = nullptr;
    QWidget* frameRivalutazioneParziale_ = nullptr;
    QWidget* frameDurataAnno_ = nullptr;
    QWidget* frameAnatocismo_ = nullptr;
    QWidget* frameMaggiorDanno_ = nullptr;
    QWidget* frameTassoInteresse_ = nullptr;
    QWidget* frameCapitaleFinale_ = nullptr;
    QWidget* frameRisultato_ = nullptr;
    QWidget* frameDettaglio_ = nullptr;

    // Status bar
    QLabel* pnlStato_ = nullptr;
    QLabel* pnlValuta_ = nullptr;
    QLabel* pnlData_ = nullptr;
    QLabel* pnlIndici_ = nullptr;
    QLabel* pnlOra_ = nullptr;

    // Menu
    QAction* mnuPratiche_ = nullptr;
    QAction* mnuImpostaStampante_ = nullptr;
    QAction* mnuEsci_ = nullptr;
    QAction* mnuEuro_ = nullptr;
    QAction* mnuLire_ = nullptr;
    QAction* mnuAggiornamentoAutomatico_ = nullptr;
    QAction* mnuAggiornamentoManuale_ = nullptr;
    QAction* mnuIndiciCostoVita_ = nullptr;
    QAction* mnuIndiciScalaMobile_ = nullptr;
    QAction* mnuRaccordoCostoVita_ = nullptr;
    QAction* mnuRaccordoScalaMobile_ = nullptr;
    QAction* mnuTassoInteresse_ = nullptr;
    QAction* mnuGuida_ = nullptr;
    std::array<QAction*, 4> mnuModo_{};
    QAction* mnuInformazioni_ = nullptr;
};
