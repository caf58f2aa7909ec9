/*
 * Draws a three-quarter arc whose start angle moves at each timer tick.
 */
#include "update/IndicatoreAttivita.h"

#include <QPainter>

IndicatoreAttivita::IndicatoreAttivita(QWidget* padre) : QWidget(padre)
{
    setFixedSize(sizeHint());
    timer_.setInterval(80);
    connect(&timer_, &QTimer::timeout, this, [this] {
        // Twelve steps of 30 degrees make a turn, about 960 ms.
        angolo_ = (angolo_ + 30) % 360;
        update();
    });
}

void IndicatoreAttivita::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 192), 2.5, Qt::SolidLine, Qt::RoundCap));
    const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -2);
    // drawArc takes sixteenths of a degree, counterclockwise; the minus makes the arc turn
    // clockwise.
    p.drawArc(r, -angolo_ * 16, 270 * 16);
}
