#pragma once
// "Visualizzazione Indici ISTAT …": the monthly values of one index, a year a row, and on a
// second tab their chart with the base changes marked. For the
// cost-of-living index the next month's value can be added, a stored month corrected
// (Modifica or a double click) and the latest typed value deleted; both can be printed.

#include "ui/tables/FinestraManutenzione.h"

#include <QString>
#include <cstdint>

class GraficoIndici;
class QTabWidget;
class Qel_ToolBar;
class ctrlGrigliaIndice;

class FormGrigliaIndici : public FinestraManutenzione {
    Q_OBJECT
public:
    explicit FormGrigliaIndici(QWidget* parent = nullptr);
    ~FormGrigliaIndici() override;

    int32_t ID_Tipologia() const { return tipologia_; }
    // 1 cost of living, 2 scale index: toolbar, caption and table follow.
    void setID_Tipologia(int32_t tipo);
    void RefreshView();

    Qel_ToolBar* toolBar() const { return toolBar_; }
    ctrlGrigliaIndice* grigliaIndice() const { return griglia_; }
    QTabWidget* schede() const { return schede_; }
    GraficoIndici* grafico() const { return grafico_; }

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void ricarica() override;
    void showEvent(QShowEvent* evento) override;

private:
    void nuovo();
    // The month of the current cell, in the correction window.
    void correggi();
    // After an insert or a delete: the newest month in view and current, where the change was.
    void mostraUltimoIndice();
    void elimina(int32_t id);
    void stampa();
    // The chart is drawn when its tab is shown, and again after each change of the series.
    void aggiornaGrafico();

    Qel_ToolBar* toolBar_ = nullptr;
    ctrlGrigliaIndice* griglia_ = nullptr;
    QTabWidget* schede_ = nullptr;
    GraficoIndici* grafico_ = nullptr;
    bool graficoDaAggiornare_ = true;
    int32_t tipologia_ = 0;
    QString testoTipologia_;
};
