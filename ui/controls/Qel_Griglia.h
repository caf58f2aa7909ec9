#pragma once
// The list of the table maintenance screens: the rows of one query over the archive, key
// columns (fields named "ID…") hidden, each column formatted, sorted by a click on its
// header, a row found by value, and keys, double-clicks and toolbar operations turned into
// signals that carry the key values of the current row.

#include "archive/DBConnectionMaster.h"
#include "ui/controls/GestoreOperazioni.h"

#include <QString>
#include <QVariant>
#include <QVector>
#include <QWidget>
#include <array>
#include <cstdint>

class QFrame;
class QTableView;
class ModelloGriglia;

class Qel_Griglia : public QWidget, public GestoreOperazioni {
    Q_OBJECT

public:
    enum Allineamento : int16_t { AllineaSinistra = 0, AllineaDestra = 1, AllineaCentro = 2 };

    explicit Qel_Griglia(QWidget* parent = nullptr);
    ~Qel_Griglia() override;

    // The connection string is kept for the hosts; every list reads through the program's
    // one shared connection.
    QString StringaConnessione() const { return stringaConnessione_; }
    void setStringaConnessione(const QString& s) { stringaConnessione_ = s; }
    QString StringaSQL() const { return stringaSQL_; }
    void setStringaSQL(const QString& s) { stringaSQL_ = s; }
    // Values bound to the "?" of the query.
    void setParametriSQL(const QVariantList& p) { parametriSQL_ = p; }

    uint8_t Decimali() const { return decimali_; }
    void setDecimali(uint8_t d) { decimali_ = d > 10 ? 10 : d; }

    bool BorderStyle() const;
    void setBorderStyle(bool singola);

    void setHelp_Context(int32_t contesto);
    int32_t GetHelp_Context() const override { return helpContext_; }

    bool AbilitaCTRL_C() const { return ctrl_['C' - 'A']; }
    void setAbilitaCTRL_C(bool v) { ctrl_['C' - 'A'] = v; }
    bool AbilitaCTRL_D() const { return ctrl_['D' - 'A']; }
    void setAbilitaCTRL_D(bool v) { ctrl_['D' - 'A'] = v; }
    bool AbilitaCTRL_E() const { return ctrl_['E' - 'A']; }
    void setAbilitaCTRL_E(bool v) { ctrl_['E' - 'A'] = v; }
    bool AbilitaCTRL_G() const { return ctrl_['G' - 'A']; }
    void setAbilitaCTRL_G(bool v) { ctrl_['G' - 'A'] = v; }
    bool AbilitaCTRL_H() const { return ctrl_['H' - 'A']; }
    void setAbilitaCTRL_H(bool v) { ctrl_['H' - 'A'] = v; }
    bool AbilitaCTRL_M() const { return ctrl_['M' - 'A']; }
    void setAbilitaCTRL_M(bool v) { ctrl_['M' - 'A'] = v; }
    bool AbilitaCTRL_N() const { return ctrl_['N' - 'A']; }
    void setAbilitaCTRL_N(bool v) { ctrl_['N' - 'A'] = v; }
    bool AbilitaCTRL_P() const { return ctrl_['P' - 'A']; }
    void setAbilitaCTRL_P(bool v) { ctrl_['P' - 'A'] = v; }
    bool AbilitaCTRL_S() const { return ctrl_['S' - 'A']; }
    void setAbilitaCTRL_S(bool v) { ctrl_['S' - 'A'] = v; }
    bool AbilitaCTRL_T() const { return ctrl_['T' - 'A']; }
    void setAbilitaCTRL_T(bool v) { ctrl_['T' - 'A'] = v; }
    bool AbilitaCTRL_V() const { return ctrl_['V' - 'A']; }
    void setAbilitaCTRL_V(bool v) { ctrl_['V' - 'A'] = v; }
    // Function keys F1 to F12: the switch and its description.
    bool AbilitaF(int n, QString* descrizione = nullptr) const;
    void setAbilitaF(int n, const QString& descrizione, bool valore);

    bool AbilitaMultiSelezione() const { return multiSelezione_; }
    void setAbilitaMultiSelezione(bool v) { multiSelezione_ = v; }

    bool NoRecord() const { return noRecord_; }
    int32_t NumeroCampiNascosti() const { return campiNascosti_; }
    void setNumeroCampiNascosti(int32_t n) { campiNascosti_ = n; }
    QString CampoOrdinamento() const { return campoOrdinamento_; }

    // Key value `indice` of the current row; 0 without a current row.
    int32_t ID_Array(int indice);
    // Field `indice` (query order, keys included) of the current row; empty when none.
    QVariant ElementoLista(int indice) const;

    void ImpostaTestata(const QVariantList& intestazioni);
    void ImpostaAllineamento(const QVector<int16_t>& allineamenti);
    void ImpostaFormato(const QVector<int32_t>& formati);
    void ImpostaLarghezza(const QVector<int16_t>& larghezze);   // twips, at most 5000

    // Runs the query and lays the grid out; false (and GetNoRecord) on failure.
    bool RefreshView(bool fromSync = false);
    // Reads the rows again and, for id > 0, makes the row whose first field is id current.
    bool Sincronia(int32_t id);
    // Moves to the first row whose field starts with (text) or equals the value; tells the
    // user when none does. True only when a criterion could be applied.
    bool Ricerca(const QString& valore, const QString& nomeCampo, bool percentuale = false);

    void ControlloTipoOperazione(int16_t codice, int16_t& codiceTasto) override;

    QVariant SommaColonna(int indice) const;
    bool VediIDMultiSelezione(QVariantList& ids) const;
    void Reset();
    void RidimenzionaAltezzaGriglia() {}

    // Gives the grid the focus; the current row is reported as on any focus.
    void DaiFuoco();

    // Inspection for hosts and tests.
    int rigaCorrente() const;
    void impostaRigaCorrente(int riga);
    int numeroRighe() const;
    QString FormatoColonna(int campo) const;
    QTableView* GrigliaDati() const { return grigliaDati_; }
    // The field shown at a visible column, and back.
    int campoColonnaVisibile(int colonna) const;

signals:
    void Nuovo();
    void Modifica(const QVector<int32_t>& chiavi);
    void Elimina(const QVector<int32_t>& chiavi);
    void Genera(const QVector<int32_t>& chiavi);
    void Visualizza(const QVector<int32_t>& chiavi);
    void Seleziona(const QVector<int32_t>& chiavi);
    void Stampa(const QVector<int32_t>& chiavi);
    void Help();
    void Esci();
    void GetPosizione(const QVector<int32_t>& chiavi);
    void GetNoRecord(int32_t codice);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    static bool campoChiave(const QString& nome);
    // Refreshes the key values from the current row; false without a current row.
    bool leggiChiavi();
    void operazione(int16_t codice);
    void ordinaPerColonna(int campo);
    int16_t codiceTasto(const class QKeyEvent* evento) const;
    // Pixels needed by the longest value shown in the field's column.
    int larghezzaContenuto(int campo) const;

    QFrame* frameGriglia_ = nullptr;
    QTableView* grigliaDati_ = nullptr;
    ModelloGriglia* modello_ = nullptr;
    DBConnectionMaster db_;

    QString stringaConnessione_;
    QString stringaSQL_;
    QVariantList parametriSQL_;
    uint8_t decimali_ = 6;
    QVariantList intestazioni_;
    QVector<int16_t> allineamenti_;
    QVector<int32_t> formati_;
    QVector<int16_t> larghezze_;
    QVector<int32_t> chiavi_{0};
    bool noRecord_ = true;
    int32_t campiNascosti_ = 0;
    QString primoCampo_;
    QString campoOrdinamento_;
    bool cercando_ = false;
    int32_t helpContext_ = 0;
    std::array<bool, 26> ctrl_{};
    std::array<bool, 13> tastiF_{};
    std::array<QString, 13> descrizioniF_{};
    bool multiSelezione_ = false;
};
