#pragma once
// The linking coefficients of one index: those typed by the user for the cost-of-living
// index can be added, changed and deleted; automatic ones and the scale index's ones can
// only be viewed and printed.

#include "ui/tables/GestioneTabella.h"

#include <QString>
#include <memory>

class ctrlIndiceRaccordo;
class clsIndiceRaccordo;

class ctrlIndiceRaccordoGest : public GestioneTabella {
    Q_OBJECT
public:
    explicit ctrlIndiceRaccordoGest(QWidget* parent = nullptr);
    ~ctrlIndiceRaccordoGest() override;

    // 1 cost of living, 2 scale index, 0 not set.
    int32_t ID_IndiceTipologia() const { return tipologia_; }
    void setID_IndiceTipologia(int32_t tipo);
    QString testoTipologia() const { return testoTipologia_; }
    int32_t ID_IndiceRaccordo() const { return idCorrente(); }
    void setID_IndiceRaccordo(int32_t id) { setIdCorrente(id); }

    // Loads the list of the kind and sets the toolbar for it; nothing without a kind.
    void RefreshView() override;

protected:
    void suNuovo() override;
    void suModifica(const QVector<int32_t>& chiavi) override;
    void suElimina(const QVector<int32_t>& chiavi) override;
    void suStampa(const QVector<int32_t>& chiavi) override;
    bool eliminaRecord(int32_t id, int32_t& numeroErrore) override;

private:
    // True (after message 1211) when the current row is an automatic coefficient.
    bool rifiutaAutomatico();
    clsIndiceRaccordo& record();

    ctrlIndiceRaccordo* controlloreRaccordo_ = nullptr;
    std::unique_ptr<clsIndiceRaccordo> record_;
    int32_t tipologia_ = 0;
    QString testoTipologia_;
};
