#pragma once
// The year-by-month table of one index series: one row per year that has values, one
// column per month, each value as "5,30 %"; and the check of which value may be deleted
// (only the latest cost-of-living value, and only when typed by hand).

#include "archive/DBConnectionMaster.h"

#include <QString>
#include <cstdint>

class QTableWidget;

class clsGrigliaIndice {
public:
    void setGridIndice(QTableWidget* griglia) { griglia_ = griglia; }
    int32_t ID_IndiceTipologia() const { return tipologia_; }
    void setID_IndiceTipologia(int32_t tipo) { tipologia_ = tipo; }
    bool NoRecord() const { return noRecord_; }
    void setNoRecord(bool v) { noRecord_ = v; }

    // Fills the grid; with no kind set only the headers.
    void Carica();

    // The cell chosen for a delete (table row, month column).
    void setRigaPiano(int32_t riga) { riga_ = riga; }
    void setColPiano(int32_t colonna) { colonna_ = colonna; }
    // True, with ID_IndicePercentuale set, when the chosen cell holds the latest
    // cost-of-living value and that value was not written by the automatic update;
    // otherwise false with the reason in MotivoRifiuto.
    bool ControlloElimina();
    QString MotivoRifiuto() const { return motivoRifiuto_; }
    // The month of the chosen cell (year * 12 + month - 1), or -1 when the cell holds no value.
    int MeseScelto() const;
    int32_t ID_IndicePercentuale() const { return idIndicePercentuale_; }

    // The text of a value in the table.
    static QString testoValore(double percentuale);

private:
    QTableWidget* griglia_ = nullptr;
    DBConnectionMaster db_;
    int32_t tipologia_ = 0;
    bool noRecord_ = true;
    int32_t riga_ = 0;
    int32_t colonna_ = 0;
    int32_t idIndicePercentuale_ = 0;
    QString motivoRifiuto_;
};
