#pragma once
// The splash window of start-up: publisher lines, title, version, a turning picture and a
// status line that walks through five texts, one per status tick. On the third tick it
// upgrades an archive that lacks the newest print columns. Closes itself on the sixth tick.

#include <QDialog>
#include <QTimer>
#include <array>

class QLabel;

class FormSplash : public QDialog {
    Q_OBJECT
public:
    // The splash covers only the start-up checks (and an archive upgrade, which holds the
    // third tick for as long as it takes): six short ticks, about 0,7 s, are its minimum.
    // Escape closes it at once.
    static constexpr int kPeriodoImmagineMs = 150;
    static constexpr int kPeriodoStatoMs = 120;

    explicit FormSplash(const QString& indirizzoWeb, int periodoImmagineMs = kPeriodoImmagineMs,
                        int periodoStatoMs = kPeriodoStatoMs, QWidget* parent = nullptr);

    QString testoStato() const;
    const std::array<QString, 5>& testiStato() const { return testi_; }
    bool timerImmagineAttivo() const { return timerImmagine_.isActive(); }

    // One tick of the status timer. Ending the process on a failed upgrade goes through the
    // presenter from here.
    void passoStato();

signals:
    void statoMostrato(const QString& testo);

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void passoImmagine();
    void fermaTimer();

    std::array<QString, 5> testi_;
    int contatoreImmagine_ = 0;
    int passo_ = 0;
    bool avviato_ = false;
    QTimer timerImmagine_;
    QTimer timerStato_;
    QLabel* lblStato_ = nullptr;
    QLabel* picAnimazione_ = nullptr;
};
