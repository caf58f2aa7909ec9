#pragma once
// The moving "in progress" picture: a small turning arc. It keeps turning while the update
// waits for the server, because that wait lets timers run.

#include <QTimer>
#include <QWidget>

class IndicatoreAttivita : public QWidget {
    Q_OBJECT
public:
    explicit IndicatoreAttivita(QWidget* padre = nullptr);
    QSize sizeHint() const override { return {16, 16}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override { timer_.start(); }
    void hideEvent(QHideEvent*) override { timer_.stop(); }

private:
    QTimer timer_;
    int angolo_ = 0;
};
