#pragma once
// The list in which the user picks the interest rate type of a conventional-interest
// calculation. Entries come from the rate-type cache; typing the beginning of a
// description completes it. Every change of the chosen type publishes its flags through
// the cache and is reported by GetIDSelezionato.

#include <QWidget>
#include <cstdint>

class QComboBox;

class ctrlSelezionaTassoInteresse : public QWidget {
    Q_OBJECT
public:
    explicit ctrlSelezionaTassoInteresse(QWidget* parent = nullptr);
    ~ctrlSelezionaTassoInteresse() override;

    // Fills the list from the cache the first time, or always when forced.
    void RefreshView(bool forza);

    int32_t ID_TassoInteresse() const { return idTassoInteresse_; }
    // Chooses the entry of that type; an ID not in the list changes nothing.
    void setID_TassoInteresse(int32_t id);

    // The description shown in the list.
    QString TassoInteresse() const;
    void setAbilitato(bool abilitato);
    void setHelp_Context(int contesto);

    QComboBox* cmbTassoInteresse() const { return cmbTassoInteresse_; }

signals:
    void GetIDSelezionato(int32_t ID);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void sceltaVoce();
    void testoDigitato(const QString& testo);
    void riallineaTesto();

    QComboBox* cmbTassoInteresse_ = nullptr;
    int32_t idTassoInteresse_ = 0;
    bool riempito_ = false;
    bool ultimoTastoCancella_ = false;
};
