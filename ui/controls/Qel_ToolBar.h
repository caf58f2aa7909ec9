#pragma once
// The row of command buttons at the top of every list-and-edit screen. A style decides which
// of the nine buttons are present; the present ones are packed from the left and the control
// is exactly as wide as they are. A press becomes an operation code that the toolbar either
// dispatches itself (raising its own signals) or hands to a manager, the list grid.

#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>

class QToolButton;
class GestoreOperazioni;

class Qel_ToolBar : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int StileBottoni READ CommandStyle WRITE setCommandStyle)

public:
    enum Bottone { BtnNuovo, BtnModifica, BtnElimina, BtnTrova, BtnSeleziona, BtnStampa, BtnEsci, BtnHelp, BtnGenera };
    static constexpr int kNumeroBottoni = 9;

    explicit Qel_ToolBar(QWidget* parent = nullptr);

    bool AbilitaNuovo() const { return abilitato(BtnNuovo); }
    void setAbilitaNuovo(bool v) { abilita(BtnNuovo, v); }
    bool AbilitaModifica() const { return abilitato(BtnModifica); }
    void setAbilitaModifica(bool v) { abilita(BtnModifica, v); }
    bool AbilitaElimina() const { return abilitato(BtnElimina); }
    void setAbilitaElimina(bool v) { abilita(BtnElimina, v); }
    bool AbilitaTrova() const { return abilitato(BtnTrova); }
    void setAbilitaTrova(bool v) { abilita(BtnTrova, v); }
    bool AbilitaSeleziona() const { return abilitato(BtnSeleziona); }
    void setAbilitaSeleziona(bool v) { abilita(BtnSeleziona, v); }
    bool AbilitaStampa() const { return abilitato(BtnStampa); }
    void setAbilitaStampa(bool v) { abilita(BtnStampa, v); }
    bool AbilitaEsci() const { return abilitato(BtnEsci); }
    void setAbilitaEsci(bool v) { abilita(BtnEsci, v); }
    bool AbilitaHelp() const { return abilitato(BtnHelp); }
    void setAbilitaHelp(bool v) { abilita(BtnHelp, v); }
    bool AbilitaGenera() const { return abilitato(BtnGenera); }
    void setAbilitaGenera(bool v) { abilita(BtnGenera, v); }

    int32_t CommandStyle() const { return stile_; }
    // Lays the toolbar out again for the style; unlisted styles are style 1.
    void setCommandStyle(int32_t stile);

    // The grid that takes the operations; also gives every button its help topic.
    void setObjManager(GestoreOperazioni* gestore);

    // False freezes the present buttons remembering which were enabled; true restores them.
    // A repeated value is ignored, so the first freeze's memory survives a second one.
    void AbilitaBottoni(bool abilita);

    // Performs the operation if its button is enabled, then sets codiceTasto to 0.
    void ControlloTipoOperazione(int16_t codice, int16_t& codiceTasto);

    void Reset() {}

    // Inspection for hosts and tests.
    QToolButton* cmdAction(int indice) const { return bottoni_.at(static_cast<size_t>(indice)); }
    bool presente(int indice) const { return presente_.at(static_cast<size_t>(indice)); }
    QString segnoAbilitazione(int indice) const { return segno_.at(static_cast<size_t>(indice)); }
    int larghezzaTotale() const { return larghezzaTotale_; }
    QSize sizeHint() const override;

signals:
    void Help();
    void Esci();
    void Nuovo();
    void Modifica();
    void Elimina();
    void Seleziona();   // declared for hosts, never raised
    void Genera();
    void Stampa();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    bool abilitato(int indice) const;
    void abilita(int indice, bool valore);
    void premuto(int indice);

    std::array<QToolButton*, kNumeroBottoni> bottoni_{};
    std::array<bool, kNumeroBottoni> presente_{};
    std::array<QString, kNumeroBottoni> segno_{};
    int32_t stile_ = 1;
    GestoreOperazioni* gestore_ = nullptr;
    int larghezzaTotale_ = 0;
    int altezzaFissa_ = 0;
    bool ultimaAbilitazione_ = true;
};
