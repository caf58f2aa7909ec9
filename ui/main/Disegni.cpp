/*
 * Paints the program's icons and splash pictures with QPainter, afresh on each call and with
 * nothing cached. The icons and the hourglass start from telaTrasparente, so whatever is not drawn
 * stays see-through, while the splash strip covers its whole area with a gradient. disegnaMoneta
 * serves both the program icon and the strip and takes its proportions from the rectangle it is
 * given. In each picture later shapes cover earlier ones, so the order of the drawing calls
 * matters.
 */
#include "ui/main/Disegni.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

const QColor kBlu(0x1f, 0x4e, 0x8c);
const QColor kBluChiaro(0x6f, 0x9f, 0xd8);
const QColor kOro(0xd9, 0xa4, 0x1e);
const QColor kOroScuro(0x9a, 0x6b, 0x08);

QPixmap telaTrasparente(int lato)
{
    QPixmap p(lato, lato);
    // A new pixmap has undefined contents, so it must be filled before anything is painted on it.
    p.fill(Qt::transparent);
    return p;
}

// A coin with the euro sign: the program's emblem.
void disegnaMoneta(QPainter& g, const QRectF& r)
{
    // The light spot sits a sixth of the size up and left of the centre, which makes the coin look
    // lit from that side.
    QRadialGradient sfumatura(r.center() - QPointF(r.width() / 6, r.height() / 6), r.width() / 1.6);
    sfumatura.setColorAt(0, QColor(0xff, 0xe0, 0x8a));
    sfumatura.setColorAt(1, kOro);
    // The rim never gets thinner than one pixel: in the 16-pixel icon the coin is 9.6 wide, and a
    // 24th of that would be only 0.4.
    g.setPen(QPen(kOroScuro, qMax(1.0, r.width() / 24)));
    g.setBrush(sfumatura);
    g.drawEllipse(r);
    g.setBrush(Qt::NoBrush);
    g.drawEllipse(r.adjusted(r.width() / 9, r.height() / 9, -r.width() / 9, -r.height() / 9));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(qRound(r.height() * 0.5));
    g.setFont(f);
    g.setPen(kOroScuro);
    g.drawText(r, Qt::AlignCenter, QStringLiteral("€"));
}

}  // namespace

QIcon gfIconaProgramma()
{
    QIcon icona;
    // Each size is drawn on its own instead of being scaled from one picture, so the minimum line
    // widths hold at every size.
    for (int lato : {16, 32, 48, 64}) {
        QPixmap p = telaTrasparente(lato);
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing);
        // A rising bar chart behind the coin: revaluation.
        g.setPen(Qt::NoPen);
        g.setBrush(kBlu);
        const double b = lato / 8.0;
        for (int i = 0; i < 3; ++i) {
            // At size 32 the bars are 4 wide, start 6 apart and are 11.2, 17.6 and 24 high. The y
            // axis points down, so the top is the size less the height.
            const double h = lato * (0.35 + 0.2 * i);
            g.drawRect(QRectF(lato * 0.05 + i * (b + lato / 16.0), lato - h, b, h));
        }
        disegnaMoneta(g, QRectF(lato * 0.38, lato * 0.38, lato * 0.6, lato * 0.6));
        g.end();
        icona.addPixmap(p);
    }
    return icona;
}

QPixmap gfStrisciaSplash(const QSize& dimensione)
{
    QPixmap p(dimensione);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fondo(0, 0, 0, dimensione.height());
    fondo.setColorAt(0, kBlu);
    fondo.setColorAt(1, QColor(0x0b, 0x24, 0x48));
    g.fillRect(p.rect(), fondo);
    // A column of coins growing towards the top, then the chart line.
    const double w = dimensione.width();
    const double h = dimensione.height();
    g.setPen(QPen(kBluChiaro, 2));
    QPainterPath linea;
    linea.moveTo(w * 0.1, h * 0.9);
    // Odd points are lifted by 3% of the height and even ones lowered by as much, which gives the
    // zigzag: the first three lie at 0.78, 0.75 and 0.60 of the height.
    for (int i = 1; i <= 8; ++i)
        linea.lineTo(w * (0.1 + 0.1 * i), h * (0.9 - 0.09 * i - 0.03 * ((i % 2) ? 1 : -1)));
    g.drawPath(linea);
    const double lato = w * 0.32;
    // Each coin sits 0.28 of its width above the last but is 0.45 tall, so they overlap. Drawing
    // from the bottom up puts every coin on top of the one below it.
    for (int i = 0; i < 5; ++i)
        disegnaMoneta(g, QRectF(w * 0.34, h * 0.78 - i * lato * 0.28, lato, lato * 0.45));
    // Both sides are taken from the width, which keeps this coin round whatever the height of the
    // strip.
    disegnaMoneta(g, QRectF(w * 0.2, h * 0.08, w * 0.6, w * 0.6));
    return p;
}

QPixmap gfFotogrammaSplash(int numero)
{
    if (numero < 1 || numero > 3)
        return {};
    const int lato = 40;
    QPixmap p = telaTrasparente(lato);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // The origin moves to the centre first, so the glass and its sand turn about the neck: 0, 45
    // and 90 degrees for the three frames.
    g.translate(lato / 2.0, lato / 2.0);
    g.rotate(45.0 * (numero - 1));
    const QPolygonF vetro({QPointF(-11, -16), QPointF(11, -16), QPointF(0, 0), QPointF(11, 16), QPointF(-11, 16), QPointF(0, 0)});
    g.setPen(QPen(kBlu, 1.5));
    g.setBrush(QColor(0xe8, 0xf0, 0xfa));
    g.drawPolygon(vetro);
    // Sand: most on top in the first frame, most below in the last.
    g.setPen(Qt::NoPen);
    g.setBrush(kOro);
    // The upper level runs 12, 8, 4 and the lower 4, 8, 12, so the two always add up to 16.
    const double sopra = 12.0 - 4.0 * (numero - 1);
    const double sotto = 4.0 + 4.0 * (numero - 1);
    g.drawPolygon(QPolygonF({QPointF(-sopra * 0.7, -sopra), QPointF(sopra * 0.7, -sopra), QPointF(0, 0)}));
    g.drawPolygon(QPolygonF({QPointF(0, 16 - sotto), QPointF(sotto * 0.7, 16), QPointF(-sotto * 0.7, 16)}));
    g.setPen(QPen(kBlu, 3));
    g.drawLine(QPointF(-13, -17), QPointF(13, -17));
    g.drawLine(QPointF(-13, 17), QPointF(13, 17));
    return p;
}

QPixmap gfIconaCalcola()
{
    const int lato = 36;
    QPixmap p = telaTrasparente(lato);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.5));
    g.setBrush(QColor(0xe6, 0xe6, 0xe6));
    g.drawRoundedRect(QRectF(6, 2, 24, 32), 3, 3);
    g.setBrush(QColor(0x9f, 0xd4, 0x9f));
    g.drawRect(QRectF(9, 5, 18, 7));
    g.setBrush(kBlu);
    g.setPen(Qt::NoPen);
    // The keys span x from 9 to 27, exactly the width of the display above them.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            g.drawRect(QRectF(9 + c * 6.5, 15 + r * 6, 5, 4.5));
    return p;
}

QPixmap gfIconaStampa()
{
    const int lato = 36;
    QPixmap p = telaTrasparente(lato);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.5));
    g.setBrush(Qt::white);
    g.drawRect(QRectF(10, 3, 16, 12));
    g.setBrush(QColor(0xb8, 0xb8, 0xb8));
    // The body hides the lower end of the sheet behind it; the printed page is drawn afterwards so
    // that it comes out in front.
    g.drawRoundedRect(QRectF(3, 13, 30, 13), 2, 2);
    g.setBrush(Qt::white);
    g.drawRect(QRectF(9, 22, 18, 11));
    g.setPen(QPen(QColor(0x70, 0x70, 0x70), 1));
    g.drawLine(QPointF(12, 26), QPointF(24, 26));
    g.drawLine(QPointF(12, 29), QPointF(22, 29));
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0x3c, 0xb3, 0x4a));
    g.drawEllipse(QPointF(28, 17), 1.5, 1.5);
    return p;
}

QPixmap gfIconaInternet()
{
    const int lato = 36;
    QPixmap p = telaTrasparente(lato);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QRectF globo(3, 3, 30, 30);
    QRadialGradient sfumatura(QPointF(13, 12), 22);
    sfumatura.setColorAt(0, kBluChiaro);
    sfumatura.setColorAt(1, kBlu);
    g.setPen(QPen(QColor(0x10, 0x30, 0x60), 1.5));
    g.setBrush(sfumatura);
    g.drawEllipse(globo);
    g.setBrush(Qt::NoBrush);
    g.setPen(QPen(QColor(0xdd, 0xea, 0xf8), 1));
    g.drawEllipse(QRectF(11, 3, 14, 30));
    g.drawLine(QPointF(18, 3), QPointF(18, 33));
    g.drawLine(QPointF(3, 18), QPointF(33, 18));
    // The two parallels are shorter than the equator so that their ends stay inside the circle.
    g.drawLine(QPointF(6, 10), QPointF(30, 10));
    g.drawLine(QPointF(6, 26), QPointF(30, 26));
    return p;
}

// A number outside 1 to 4 gives a blank transparent icon, not a null one.
QIcon gfIconaMenu(int numero)
{
    const int lato = 16;
    QPixmap p = telaTrasparente(lato);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    switch (numero) {
    case 1: {  // printer
        g.setPen(QPen(QColor(0x30, 0x30, 0x30), 1));
        g.setBrush(Qt::white);
        // Half-pixel coordinates put a one-pixel outline exactly on whole pixels, which keeps it
        // sharp despite antialiasing.
        g.drawRect(QRectF(4.5, 1.5, 7, 5));
        g.setBrush(QColor(0xa0, 0xa0, 0xa0));
        g.drawRect(QRectF(1.5, 6.5, 13, 6));
        g.setBrush(Qt::white);
        g.drawRect(QRectF(4.5, 10.5, 7, 4));
        break;
    }
    case 2: {  // exit: a door with an arrow
        g.setPen(QPen(QColor(0x60, 0x3a, 0x10), 1));
        g.setBrush(QColor(0xb0, 0x70, 0x30));
        g.drawRect(QRectF(2.5, 1.5, 7, 13));
        g.setPen(QPen(QColor(0xc0, 0x20, 0x20), 2));
        g.drawLine(QPointF(8, 8), QPointF(15, 8));
        g.drawLine(QPointF(12, 5), QPointF(15, 8));
        g.drawLine(QPointF(12, 11), QPointF(15, 8));
        break;
    }
    case 3:    // help
    case 4: {  // about
        g.setPen(Qt::NoPen);
        g.setBrush(numero == 3 ? QColor(0x2a, 0x7a, 0x2a) : kBlu);
        g.drawEllipse(QRectF(0.5, 0.5, 15, 15));
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setBold(true);
        f.setPixelSize(12);
        g.setFont(f);
        g.setPen(Qt::white);
        g.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, numero == 3 ? QStringLiteral("?") : QStringLiteral("i"));
        break;
    }
    default:
        break;
    }
    g.end();
    return QIcon(p);
}

QIcon gfIconaCalendario()
{
    const int lato = 16;
    QPixmap p = telaTrasparente(lato);
    QPainter g(&p);
    g.setPen(QPen(QColor(0x30, 0x30, 0x30), 1));
    g.setBrush(Qt::white);
    g.drawRect(QRectF(1.5, 2.5, 13, 12));
    g.fillRect(QRectF(2, 3, 12, 3), QColor(0xc0, 0x20, 0x20));
    g.setPen(QColor(0x50, 0x50, 0x50));
    // Three rows of four dots suggest the days.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            g.drawPoint(QPointF(3.5 + c * 3, 8 + r * 2.2));
    g.end();
    return QIcon(p);
}
