#pragma once
// The read-only year-by-month table of an index series, with the check that tells the
// host which value may be deleted.

#include "ui/tables/clsGrigliaIndice.h"

#include <QWidget>
#include <cstdint>
#include <memory>

class QTableWidget;

class ctrlGrigliaIndice : public QWidget {
    Q_OBJECT
public:
    explicit ctrlGrigliaIndice(QWidget* parent = nullptr);
    ~ctrlGrigliaIndice() override;

    int32_t ID_IndiceTipologia() const { return tipologia_; }
    void setID_IndiceTipologia(int32_t tipo) { tipologia_ = tipo; }
    void setHelp_Context(int32_t contesto);

    // Loads the table; the first value cell becomes current.
    void RefreshView();
    // Raises Elimina when the value in the current cell may be deleted; otherwise tells the
    // user why and answers false.
    bool ControlloElimina();
    // The month of the current cell (year * 12 + month - 1), -1 when it holds no value.
    int MeseCorrente();
    // The row of the current cell's value; 0 when it holds none.
    int32_t IdCorrente() const;
    // Makes the month's cell current and shows it; false when its year has no row.
    bool MostraMese(int numero);
    void Reset();

    QTableWidget* gridIndice() const { return griglia_; }

signals:
    void Elimina(int32_t ID);

private:
    void scegliCellaCorrente();

    QTableWidget* griglia_ = nullptr;
    std::unique_ptr<clsGrigliaIndice> modello_;
    int32_t tipologia_ = 0;
};
