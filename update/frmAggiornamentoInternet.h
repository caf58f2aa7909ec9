#pragma once
// The window "Aggiornamento Automatico da Internet": seven status rows and two buttons.
// "Conferma" runs the update once; the window only shows its progress and its outcome.

#include "update/AggiornamentoTassi.h"

#include <QDialog>
#include <array>

class QGridLayout;
class QLabel;
class QPushButton;
class IndicatoreAttivita;

class frmAggiornamentoInternet : public QDialog, public OsservatoreAggiornamento {
    Q_OBJECT
public:
    static constexpr int kRighe = 7;

    frmAggiornamentoInternet(const QUrl& indirizzo, int timeoutMs, QWidget* padre = nullptr);

    // The progress at row n (-1 to 7): rows before n done, row n current, rows after plain.
    void mostraAvanzamento(int riga) override;
    void segnaErrore() override;
    void aggiornamentoRiuscito() override;

    int rigaCorrente() const { return rigaCorrente_; }
    const AggiornamentoTassi& aggiornamento() const { return aggiornamento_; }

public slots:
    void conferma();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void reject() override;

private:
    void spostaInCorso(int riga);
    void ripristinaCursore();
    void ridisegna();

    AggiornamentoTassi aggiornamento_;
    int16_t rigaCorrente_ = -1;
    bool occupato_ = false;
    bool cursoreAttesa_ = false;

    QGridLayout* griglia_ = nullptr;
    std::array<QLabel*, kRighe> lblStato_{};
    std::array<QLabel*, kRighe> imgFatto_{};
    std::array<QLabel*, kRighe> lblOK_{};
    IndicatoreAttivita* imgInCorso_ = nullptr;
    QLabel* lblInCorso_ = nullptr;
    QLabel* imgErrore_ = nullptr;
    QPushButton* cmdConferma_ = nullptr;
    QPushButton* cmdAnnulla_ = nullptr;
};
