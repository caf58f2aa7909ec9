#pragma once
// "Utilità > Aggiornamento indici ISTAT": how current the archive is, and the updates from
// ISTAT's SDMX service and the ECB's data API, each on its own button, with the report of
// what was added, left alone or not used. The legal rate has no such source: when this
// year's is missing, the window says so and opens the rate maintenance.

#include "comune/Impostazioni.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
struct EsitoAggiornamentoSerie;

class frmAggiornamentoIndici : public QDialog {
    Q_OBJECT
public:
    explicit frmAggiornamentoIndici(const Impostazioni& impostazioni, QWidget* parent = nullptr);

    QPlainTextEdit* rapporto() const { return txtRapporto_; }
    QPushButton* bottoneIstat() const { return cmdIstat_; }
    QPushButton* bottoneBce() const { return cmdBce_; }
    QLabel* statoIndici() const { return lblIndici_; }

private:
    void aggiornaStato();
    void mostraEsito(const EsitoAggiornamentoSerie& esito, const QString& cosa);

    Impostazioni impostazioni_;
    QLabel* lblIndici_ = nullptr;
    QLabel* lblBce_ = nullptr;
    QLabel* lblLegale_ = nullptr;
    QPushButton* cmdTassi_ = nullptr;
    QPushButton* cmdIstat_ = nullptr;
    QPushButton* cmdBce_ = nullptr;
    QPlainTextEdit* txtRapporto_ = nullptr;
};

void ApriAggiornamentoIndici(QWidget* padre, const Impostazioni& impostazioni);
