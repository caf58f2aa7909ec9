#pragma once
// The choices of a print: the printer (shown, with "&Imposta" to change it), screen or
// printer, the number of copies, and the "&Stampa" / "&Annulla" buttons.

#include <QWidget>
#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class ctrlStampa : public QWidget {
    Q_OBJECT
public:
    explicit ctrlStampa(QWidget* parent = nullptr);

    // Copies for the printer; a value of 0 or less reads as 1 (and is stored so).
    int16_t NumeroCopie();
    void setNumeroCopie(int16_t n) { numeroCopie_ = n; }
    // 0 screen ("Video"), 1 printer ("Stampante").
    int16_t StampaSu() const { return stampaSu_; }
    // Shows the printer's name; reading it gives nothing back.
    void setNomeStampante(const QString& nome);
    QString NomeStampante() const { return QString(); }

    // The leading number of a text, rounded to an integer; 0 when it has none.
    static int16_t numeroIniziale(const QString& testo);

    QLabel* etichettaStampante() const { return lblStampante_; }
    QLineEdit* casellaCopie() const { return txtCopie_; }
    QRadioButton* opzioneVideo() const { return optVideo_; }
    QRadioButton* opzioneStampante() const { return optStampante_; }
    QPushButton* pulsanteStampa() const { return cmdStampa_; }
    QPushButton* pulsanteAnnulla() const { return cmdAnnulla_; }
    QPushButton* pulsanteImposta() const { return cmdImposta_; }

signals:
    void ConfermaStampa();
    void AnnullaStampa();
    void ImpostaStampante();

private:
    void sceltaDestinazione(int16_t indice);
    void stampa();

    int16_t numeroCopie_ = 1;
    int16_t stampaSu_ = 0;
    QLabel* lblStampante_;
    QPushButton* cmdImposta_;
    QRadioButton* optVideo_;
    QRadioButton* optStampante_;
    QLineEdit* txtCopie_;
    QPushButton* cmdStampa_;
    QPushButton* cmdAnnulla_;
};
